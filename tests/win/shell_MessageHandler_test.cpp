// The main window's creation and closing sequences, the idle decision of the message loop,
// the scene window's mouse routing and the single-instance guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/AppGlobals.h"
#include "resources/Assets.h"
#include "shell/MessageHandler.h"
#include "shell/SingleInstance.h"
#include "shell/WindowProcs.h"
#include "tests/support/ShellRecorder.h"

namespace {

using Calls = std::vector<std::string>;
// Made-up handles that differ from each other, so that a handler can tell the main window from the
// scene without a real window behind either.
HWND const kMain = reinterpret_cast<HWND>(0x1234);
HWND const kScene = reinterpret_cast<HWND>(0x5678);

// Packs a point as a mouse message does, x in the low word and y in the high word. The cast to
// WORD comes first because a negative x would otherwise fill the upper half with ones and spoil y:
// Point(-20, -3) gives 0xFFEC and 0xFFFD, together 0xFFFDFFEC.
LPARAM Point(int x, int y) {
  return static_cast<LPARAM>(
      static_cast<DWORD>(static_cast<WORD>(x) | (static_cast<WORD>(y) << 16)));
}

// Runs the whole creation sequence against a recorder that has nothing missing and no path too
// long, and compares both the order of the service calls and the log.
TEST(ShellCreate, BuildsEverythingInOrder) {
  CShellRecorder services;
  CMessageHandler handler(services, DefWindowProcA);
  CREATESTRUCTA create = {};
  CLogCapture log;
  EXPECT_EQ(handler.OnCreate(kMain, &create), 0);
  const std::string activate = "Post " + std::to_string(UM_ACTIVATE_SCREEN) + " 0 0";
  // The start directory is set first because the search for data files is handed it.
  // "StartDirectoryTooLong " ends in a space because its argument is the missing file, here empty:
  // the length is asked about even when no file is missing.
  EXPECT_EQ(services.calls, Calls({"SetStartDirectory", "CreateSaveDirectory", "LoadDisplayLibrary",
                                   "FindMissingDataFile C:\\Album", "StartDirectoryTooLong ",
                                   "LoadOptions C:\\Album", "ShowTitleScreen", activate,
                                   "LoadCursors", "SetCursorMode 0"}));
  // "WM_Create END" is logged only when the sequence runs through; the test with a missing file
  // expects the log to stop one line earlier.
  EXPECT_EQ(log.Take(), Calls({"WM_Create", "WM_Create C:\\Album", "CCheckFile CheckMissingFiles.",
                               "WM_Create END"}));
  EXPECT_EQ(handler.GetState(), STATE_TITLE);
}

// Calls FinishStartUp by itself, without OnCreate, so the record holds only the second half of
// start-up. ShowNow has to be its first entry: the slower preparation of buttons, scene and music
// then happens with the title already on the screen.
TEST(ShellCreate, ShowsTheTitleBeforeReadingWhatOnlyTheBookNeeds) {
  CShellRecorder services;
  CMessageHandler handler(services, DefWindowProcA);
  CLogCapture log;
  handler.FinishStartUp(kMain);
  EXPECT_EQ(services.calls, Calls({"ShowNow", "PrepareBookButtons", "BuildScene", "RestoreScene",
                                   "InitMusic", "BindDialogTemplates"}));
  EXPECT_EQ(log.Take(), Calls());
  // Preparing the book does not open it, so the state is still the title.
  EXPECT_EQ(handler.GetState(), STATE_TITLE);
}

// The path has 9 + 600 + 16 = 625 characters, well beyond the 260 of MAX_PATH, and must appear
// uncut in the message.
TEST(ShellCreate, MissingDataFileStopsWithOneMessage) {
  CShellRecorder services;
  // Longer than any fixed message buffer: the whole path must reach the user.
  services.missingFile = "C:\\Album\\" + std::string(600, 'd') + "\\data2\\b0001.dat";
  CMessageHandler handler(services, DefWindowProcA);
  CREATESTRUCTA create = {};
  CLogCapture log;
  // Returning -1 for WM_CREATE makes Windows give up creating the window.
  EXPECT_EQ(handler.OnCreate(kMain, &create), -1);
  // The question about the length comes before the message, since a path that is too long would be
  // the real cause of a file not being found. After the message nothing more is loaded and no
  // title is shown.
  EXPECT_EQ(services.calls,
            Calls({"SetStartDirectory", "CreateSaveDirectory", "LoadDisplayLibrary",
                   "FindMissingDataFile C:\\Album", "StartDirectoryTooLong " + services.missingFile,
                   "Error A file (" + services.missingFile + ") needed for Vellora is missing."}));
  EXPECT_EQ(log.Take(),
            Calls({"WM_Create", "WM_Create C:\\Album", "CCheckFile CheckMissingFiles."}));
}

// Each case must end in the message about the folder, even the first, where a file is reported
// missing as well. The third path has 3 + 200 + 1 + 150 = 354 characters, of which 31 are kept at
// each end. The fourth ends in four letters of two bytes each: its last 31 characters are 26 + 1 +
// 4, which take 35 bytes, so a count in bytes would give a different text.
TEST(ShellCreate, StartDirectoryTooLongStopsWithAPlainMessage) {
  const std::string folder = "Z:\\" + std::string(200, 'a') + "\\" + std::string(150, 'b');
  const struct {
    std::string missing, start, shown;
  } cases[] = {
      // Whether or not a data file failed for it, the folder is named, not a file.
      {folder + "\\data2\\s0101.dat", "C:\\Album", "C:\\Album"},
      {"", "C:\\Album", "C:\\Album"},
      // A long path keeps its first and last 31 characters around a "…", so that the box,
      // which breaks no word, fits on the screen; letters are not cut in two.
      {"", folder, "Z:\\" + std::string(28, 'a') + "\xE2\x80\xA6" + std::string(31, 'b')},
      {"", "C:\\" + std::string(80, 'x') + "\\\xD0\x94\xD0\xB5\xD1\x82\xD0\xB8",
       "C:\\" + std::string(28, 'x') + "\xE2\x80\xA6" + std::string(26, 'x') +
           "\\\xD0\x94\xD0\xB5\xD1\x82\xD0\xB8"},
  };
  for (const auto& c : cases) {
    CShellRecorder services;
    services.missingFile = c.missing;
    // Makes the recorder answer that the path is too long whatever file it is asked about.
    services.tooLong = true;
    services.startDirectory = c.start;
    CMessageHandler handler(services, DefWindowProcA);
    CREATESTRUCTA create = {};
    CLogCapture log;
    EXPECT_EQ(handler.OnCreate(kMain, &create), -1);
    EXPECT_EQ(services.calls,
              Calls({"SetStartDirectory", "CreateSaveDirectory", "LoadDisplayLibrary",
                     "FindMissingDataFile " + c.start, "StartDirectoryTooLong " + c.missing,
                     "Error Vellora cannot start here: the path of its folder (" + c.shown +
                         ") is too long for Windows. Move the folder to a place with a shorter "
                         "path and start Vellora again."}));
  }
}

// Closing asks through its dialog first, then leaves the scene and finishes the saves, and
// destroys the window last, so the saving is done while the window still exists.
TEST(ShellClose, EndsSavesSilencesAndDestroys) {
  CShellRecorder services;
  CMessageHandler handler(services, DefWindowProcA);
  handler.FinishStartUp(kMain);
  // Drops what FinishStartUp recorded, so that the comparison sees the closing sequence alone.
  services.calls.clear();
  EXPECT_EQ(handler.OnClose(kMain), 0);
  EXPECT_EQ(services.calls, Calls({"EndingDialog", "ChangeScene 2", "FinishSaves", "CloseMusic",
                                   "DestroyMainWindow"}));
}

// WM_QUERYENDSESSION only asks, so it is answered TRUE with no call made. Saving waits for
// WM_ENDSESSION with a wParam of TRUE; FALSE means that the end was called off. The lParam tells a
// log-off from a shutdown, and both must lead to the same calls.
TEST(ShellEndSession, WindowsEndingSavesWhatIsOnScreenWithNothingShownOrPlayed) {
  const std::string logoff = std::to_string(ENDSESSION_LOGOFF);
  const struct {
    const char* name;
    // Whether FinishStartUp has run. Without it the end of the session must not save.
    bool started;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    Calls expected;
  } cases[] = {
      {"may it end (log-off)", true, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, TRUE, {}},
      {"may it end (shutdown)", true, WM_QUERYENDSESSION, 0, 0, TRUE, {}},
      {"log-off",
       true,
       WM_ENDSESSION,
       TRUE,
       ENDSESSION_LOGOFF,
       0,
       {"PutDownQuietly", "ChangeScene 2", "FinishSaves", "CloseMusic"}},
      {"shutdown",
       true,
       WM_ENDSESSION,
       TRUE,
       0,
       0,
       {"PutDownQuietly", "ChangeScene 2", "FinishSaves", "CloseMusic"}},
      {"given up", true, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF, 0, {}},
      // Nothing restored yet: a save would write an empty page over the child's.
      {"during start-up", false, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, 0, {}},
  };
  for (const auto& c : cases) {
    // A new handler for each case, so that an end of session handled in one cannot influence the
    // next.
    CShellRecorder services;
    CMessageHandler handler(services, DefWindowProcA);
    if (c.started) handler.FinishStartUp(kMain);
    services.calls.clear();
    // Sent through the dispatcher rather than to a handler method, so the routing of both messages
    // and their return values is tested too.
    EXPECT_EQ(DispatchMainMessage(handler, kMain, c.message, c.wParam, c.lParam), c.result)
        << c.name;
    EXPECT_EQ(services.calls, c.expected) << c.name;
  }
}

// Being asked, and then told that the session goes on, must leave no mark on the handler: a later
// close still shows its dialog and runs every step.
TEST(ShellEndSession, AlbumGoesOnWhenTheEndIsGivenUp) {
  CShellRecorder services;
  CMessageHandler handler(services, DefWindowProcA);
  handler.FinishStartUp(kMain);
  services.calls.clear();
  DispatchMainMessage(handler, kMain, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
  DispatchMainMessage(handler, kMain, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
  EXPECT_EQ(handler.OnClose(kMain), 0);
  EXPECT_EQ(services.calls, Calls({"EndingDialog", "ChangeScene 2", "FinishSaves", "CloseMusic",
                                   "DestroyMainWindow"}));
}

TEST(ShellEndSession, EndDuringTheEndingDialogSavesAtOnce) {
  // Closing saves only once its dialog has ended; Windows may end the process before that.
  CShellRecorder services;
  CMessageHandler handler(services, DefWindowProcA);
  handler.FinishStartUp(kMain);
  services.calls.clear();
  // Runs while the recorder is inside EndingDialog, just as a modal dialog's own loop would
  // deliver these messages in the middle of OnClose.
  services.duringEndingDialog = [&] {
    DispatchMainMessage(handler, kMain, WM_QUERYENDSESSION, 0, 0);
    DispatchMainMessage(handler, kMain, WM_ENDSESSION, TRUE, 0);
  };
  handler.OnClose(kMain);
  // The end of the session saves from within the dialog, but without DestroyMainWindow. When the
  // dialog returns, OnClose carries on as usual, so the scene change, the saves and the closing of
  // the music appear a second time and must bear being repeated.
  EXPECT_EQ(services.calls,
            Calls({"EndingDialog", "PutDownQuietly", "ChangeScene 2", "FinishSaves", "CloseMusic",
                   "ChangeScene 2", "FinishSaves", "CloseMusic", "DestroyMainWindow"}));
}

// The table pairs both values of the active flag with the three states. Presenting needs both
// conditions at once; in the other five pairs the loop waits.
TEST(ShellLoop, IdleTurnPresentsOnlyWhenActiveAndRunning) {
  const struct {
    int active;
    int state;
    CMessageHandler::IdleAction action;
  } cases[] = {
      {1, STATE_TITLE, CMessageHandler::IDLE_WAIT},
      {1, STATE_BOOK_STARTING, CMessageHandler::IDLE_WAIT},
      {1, STATE_BOOK_RUNNING, CMessageHandler::IDLE_PRESENT},
      {0, STATE_TITLE, CMessageHandler::IDLE_WAIT},
      {0, STATE_BOOK_STARTING, CMessageHandler::IDLE_WAIT},
      {0, STATE_BOOK_RUNNING, CMessageHandler::IDLE_WAIT},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CMessageHandler::ChooseIdleAction(c.active, c.state), c.action)
        << "active " << c.active << " state " << c.state;
  }
}

// The flag is a global that outlives the handler. Switching off first and on second shows both
// changes and leaves it at 1 for whatever runs afterwards.
TEST(ShellActivate, StoresTheFlagAndPausesOrResumesTheMusic) {
  CShellRecorder services;
  CMessageHandler handler(services, DefWindowProcA);
  CLogCapture log;
  EXPECT_EQ(handler.OnActivateApp(kMain, 0), 0);
  EXPECT_EQ(g_bAppActive, 0);
  EXPECT_EQ(handler.OnActivateApp(kMain, 1), 0);
  EXPECT_EQ(g_bAppActive, 1);
  // Losing the foreground also ends a drag: the button's release would go elsewhere.
  EXPECT_EQ(services.calls, Calls({"SetMusicActive 0", "EndSceneDrag", "SetMusicActive 1"}));
  EXPECT_EQ(log.Take(), Calls({"WM_Activateapp: wParam = 0", "WM_Activateapp: wParam = 1"}));
}

// The ids 1016 and 1017 stand on either side of the border: the first is still drawn here, the
// second is not. The answer is 1 for both, which tells Windows that the message was dealt with
// even where nothing was drawn.
TEST(ShellDrawItem, ScreenDrawsCommandsAndTabsButNotSlots) {
  CShellRecorder services;
  CMessageHandler handler(services, DefWindowProcA);
  for (UINT id : {1000u, 1008u, 1016u, 1017u, 1044u}) {
    DRAWITEMSTRUCT item = {};
    // The id is given twice, as in a real WM_DRAWITEM: as the message's wParam and inside the
    // structure.
    item.CtlID = id;
    EXPECT_EQ(handler.OnDrawItem(kMain, id, reinterpret_cast<LPARAM>(&item)), 1);
  }
  EXPECT_EQ(services.calls,
            Calls({"DrawScreenItem 1000", "DrawScreenItem 1008", "DrawScreenItem 1016"}));
}

// The pressed slot is released before the view hears of either button. The mode button differs: on
// a press it is set after the view has had the point, on a release before everything else.
TEST(ShellScene, ButtonsEndModesAndReleaseTheSlotAroundTheView) {
  CShellRecorder services;
  CMessageHandler handler(services, DefWindowProcA);
  EXPECT_EQ(handler.OnSceneLButtonDown(kScene, MK_LBUTTON, Point(10, 20)), 0);
  EXPECT_EQ(services.calls,
            Calls({"ReleasePressedSlot", "SceneLButtonDown 10,20", "SetActiveModeButton 65535"}));
  services.calls.clear();
  EXPECT_EQ(handler.OnSceneLButtonUp(kScene, 0, Point(11, 21)), 0);
  EXPECT_EQ(services.calls,
            Calls({"SetActiveModeButton 65535", "ReleasePressedSlot", "SceneLButtonUp 11,21"}));
}

// The focus is requested only when another window, or none, has it, and then before the move is
// passed on. Null is a real case: GetFocus returns it when the focus belongs to another thread.
TEST(ShellScene, MovingOverTheSceneTakesTheFocusUnlessItHasIt) {
  const struct {
    HWND focus;
    Calls expected;
  } cases[] = {
      {kScene, {"SceneMouseMove 3,4"}},
      {kMain, {"Focus", "SceneMouseMove 3,4"}},
      {nullptr, {"Focus", "SceneMouseMove 3,4"}},
  };
  for (const auto& c : cases) {
    CShellRecorder services;
    services.focus = c.focus;
    CMessageHandler handler(services, DefWindowProcA);
    EXPECT_EQ(handler.OnSceneMouseMove(kScene, 0, Point(3, 4)), 0);
    EXPECT_EQ(services.calls, c.expected);
  }
}

TEST(ShellScene, DragEndsWhenTheMouseGoesElsewhere) {
  // The capture lost (released, or taken by another window), a cancel mode to either window,
  // the program deactivated: the button's release will not reach the scene.
  HWND const kOther = reinterpret_cast<HWND>(0x9abc);
  const struct {
    const char* name;
    // Chooses the dispatcher: true sends the message to the scene window, false to the main
    // window.
    bool toScene;
    UINT message;
    WPARAM wParam;
    // For WM_CAPTURECHANGED this is the window that gains the capture. If that is the scene itself
    // the drag goes on; null or a different window ends it.
    LPARAM lParam;
    Calls expected;
  } cases[] = {
      {"capture released", true, WM_CAPTURECHANGED, 0, 0, {"EndSceneDrag"}},
      {"capture taken by another window",
       true,
       WM_CAPTURECHANGED,
       0,
       reinterpret_cast<LPARAM>(kOther),
       {"EndSceneDrag"}},
      // A press on a sticker takes the capture a second time.
      {"capture taken again by the scene",
       true,
       WM_CAPTURECHANGED,
       0,
       reinterpret_cast<LPARAM>(kScene),
       {}},
      {"cancel mode to the scene", true, WM_CANCELMODE, 0, 0, {"EndSceneDrag"}},
      {"cancel mode to the main window", false, WM_CANCELMODE, 0, 0, {"EndSceneDrag"}},
      {"deactivated", false, WM_ACTIVATEAPP, FALSE, 0, {"SetMusicActive 0", "EndSceneDrag"}},
      {"activated", false, WM_ACTIVATEAPP, TRUE, 0, {"SetMusicActive 1"}},
  };
  for (const auto& c : cases) {
    CShellRecorder services;
    CMessageHandler handler(services, DefWindowProcA);
    // Both dispatchers must return 0 for every case, including the two that leave the drag alone.
    EXPECT_EQ(c.toScene ? DispatchSceneMessage(handler, kScene, c.message, c.wParam, c.lParam)
                        : DispatchMainMessage(handler, kMain, c.message, c.wParam, c.lParam),
              0)
        << c.name;
    EXPECT_EQ(services.calls, c.expected) << c.name;
  }
}

// The scene tells a right press with the left button held (nothing happens) from one without
// it (a lost release), so the key flags reach it as the message had them.
TEST(ShellScene, MouseMessagesHandTheirKeyFlagsToTheScene) {
  const struct {
    UINT message;
    WPARAM keys;
    const char* call;
  } cases[] = {
      {WM_RBUTTONDOWN, MK_RBUTTON, "SceneRButtonDown 5,6"},
      {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, "SceneRButtonDown 5,6"},
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, "SceneRButtonDown 5,6"},
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, "SceneLButtonDown 5,6"},
      {WM_MOUSEMOVE, MK_LBUTTON, "SceneMouseMove 5,6"},
      {WM_LBUTTONUP, MK_RBUTTON, "SceneLButtonUp 5,6"},
  };
  for (const auto& c : cases) {
    CShellRecorder services;
    // The scene already has the focus, so the mouse move does not ask for it.
    services.focus = kScene;
    CMessageHandler handler(services, DefWindowProcA);
    DispatchSceneMessage(handler, kScene, c.message, c.keys, MAKELPARAM(5, 6));
    // Searched for rather than compared as a whole list, because the left button's messages also
    // record calls for the slot and the mode button.
    EXPECT_NE(std::find(services.calls.begin(), services.calls.end(), c.call), services.calls.end())
        << c.message;
    // Exactly one entry, equal to the wParam sent: MK_LBUTTON | MK_RBUTTON must arrive as 3,
    // neither reduced to the button that caused the message nor delivered twice.
    EXPECT_EQ(services.sceneKeys, std::vector<WPARAM>{c.keys}) << c.message << " " << c.keys;
  }
}

// While the mouse is captured, points may lie left of or above the window. The words 0xFFEC and
// 0xFFFD have to be read as signed; unsigned they would give 65516 and 65533, far to the right and
// below.
TEST(ShellScene, CapturedMouseLeftOfTheWindowKeepsItsSign) {
  CShellRecorder services;
  CMessageHandler handler(services, DefWindowProcA);
  handler.OnSceneRButtonDown(kScene, 0, Point(-20, -3));
  EXPECT_EQ(services.calls, Calls({"SceneRButtonDown -20,-3"}));
  EXPECT_EQ(handler.GetLastScenePoint().x, -20);
  EXPECT_EQ(handler.GetLastScenePoint().y, -3);
}

TEST(ShellSingleInstance, SecondGuardOfTheSameNameIsNotFirst) {
  // The process id keeps the name apart from that of another test run at the same time, and the
  // prefix differs from test to test.
  const std::string tag = "S-test-" + std::to_string(GetCurrentProcessId());
  g_hMainWnd = nullptr;  // the first one has not stored its window yet
  // Two guards in one process stand for two running copies. The second must be refused even though
  // there is no window it could bring forward.
  CSingleInstance first;
  CSingleInstance second;
  EXPECT_TRUE(first.IsFirstInstance("VelloraTestClass", tag.c_str()));
  EXPECT_FALSE(second.IsFirstInstance("VelloraTestClass", tag.c_str()));
}

TEST(ShellSingleInstance, SecondCopyRestoresTheFirstMinimisedWindow) {
  const std::string tag = "S-raise-" + std::to_string(GetCurrentProcessId());
  // A real window is needed here, since IsIconic and IsWindowEnabled ask Windows about its state.
  HWND first = CreateWindowExA(0, "STATIC", "Vellora 2", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(first, nullptr);
  ShowWindow(first, SW_MINIMIZE);
  // Disabled as well as minimised, with no dialog to account for it. The second copy has to undo
  // both, unlike in the test with a modal dialog, where the window must stay disabled.
  EnableWindow(first, FALSE);
  ASSERT_TRUE(IsIconic(first));
  g_hMainWnd = first;  // what the running copy stored
  CSingleInstance running;
  CSingleInstance second;
  EXPECT_TRUE(running.IsFirstInstance("VelloraTestClass", tag.c_str()));
  EXPECT_FALSE(second.IsFirstInstance("VelloraTestClass", tag.c_str()));
  EXPECT_FALSE(IsIconic(first));
  EXPECT_TRUE(IsWindowEnabled(first));
  // Cleared before the window is destroyed, so that the global never holds a dead handle for a
  // later test.
  g_hMainWnd = nullptr;
  DestroyWindow(first);
}

// What the second copy does while the first one's modal dialog is up, seen from inside the
// dialog's own loop.
struct SecondCopyDuringDialog {
  HWND first;
  std::string tag;
  // Both flags start with the value that fails the test, so a dialog that never got as far as
  // asking cannot pass unnoticed.
  bool answeredFirst = true;
  bool enabledAfter = true;
};

// Plays the second copy from inside the first one's dialog. WM_INITDIALOG keeps the pointer to the
// shared record and posts WM_APP to itself. Being posted, that message is handled only by the
// dialog's modal loop, when the owner is already disabled, and there the second guard asks and the
// results are stored.
INT_PTR CALLBACK SecondCopyDialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    PostMessageA(dialog, WM_APP, 0, 0);
    return TRUE;
  }
  if (message == WM_APP) {
    auto* run = reinterpret_cast<SecondCopyDuringDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    CSingleInstance second;
    run->answeredFirst = second.IsFirstInstance("VelloraTestClass", run->tag.c_str());
    // Must be read before EndDialog, which enables the owner again and would hide the difference.
    run->enabledAfter = IsWindowEnabled(run->first) != FALSE;
    EndDialog(dialog, 1);
    return TRUE;
  }
  return FALSE;
}

TEST(ShellSingleInstance, SecondCopyLeavesTheFirstDisabledUnderItsModalDialog) {
  const std::string tag = "S-modal-" + std::to_string(GetCurrentProcessId());
  HWND first = CreateWindowExA(0, "STATIC", "Vellora 2", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(first, nullptr);
  g_hMainWnd = first;
  CSingleInstance running;
  EXPECT_TRUE(running.IsFirstInstance("VelloraTestClass", tag.c_str()));

  // An empty dialog: the template's menu, class and title words stay 0.
  alignas(4) WORD dialogTemplate[16] = {};
  // DLGTEMPLATE takes 18 bytes and the three empty words after it 6 more, so 24 of the 32 bytes
  // are used. Windows expects the template to be aligned to a DWORD.
  DLGTEMPLATE* t = reinterpret_cast<DLGTEMPLATE*>(dialogTemplate);
  t->style = WS_POPUP | WS_VISIBLE;
  // Sizes in a template are in dialog units, not pixels.
  t->cx = 50;
  t->cy = 30;
  SecondCopyDuringDialog run{first, tag};
  // The first window is the owner, which Windows disables for as long as the dialog runs. The
  // result 1 comes from the EndDialog call in the procedure, so it also shows that the dialog was
  // created and reached WM_APP.
  EXPECT_EQ(DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t, first, SecondCopyDialogProc,
                                    reinterpret_cast<LPARAM>(&run)),
            1);
  EXPECT_FALSE(run.answeredFirst);
  EXPECT_FALSE(run.enabledAfter) << "the first copy's window was enabled under its dialog";
  // Which window is in front is one for the whole Wine desktop, shared with the tests that
  // run beside this one; the end-to-end suite checks that the dialog stays in front.
  // The dialog gives the window back when it ends.
  EXPECT_TRUE(IsWindowEnabled(first));
  // As in the test before, the global is cleared before its window goes.
  g_hMainWnd = nullptr;
  DestroyWindow(first);
}

TEST(ShellSingleInstance, NameIsFreeAgainOnceTheFirstGuardIsGone) {
  const std::string tag = "S-again-" + std::to_string(GetCurrentProcessId());
  {
    // The inner block ends this guard's life before the next one asks, so the name must be given
    // up by its destructor and not only when the process ends.
    CSingleInstance first;
    EXPECT_TRUE(first.IsFirstInstance("VelloraTestClass", tag.c_str()));
  }
  CSingleInstance later;
  EXPECT_TRUE(later.IsFirstInstance("VelloraTestClass", tag.c_str()));
}

}  // namespace
