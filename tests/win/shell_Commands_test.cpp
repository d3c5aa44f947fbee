// The command table, the key table, the mode sequence and the main window's mouse handling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CommandDispatcher.h"
#include "resources/Assets.h"
#include "scene/AnimDoc.h"
#include "tests/support/ShellRecorder.h"

namespace {

using Calls = std::vector<std::string>;
// A made-up handle that belongs to no window. The tests only pass it in, so what the dispatcher
// does has to show in the recorded calls and in the shared state.
HWND const kMain = reinterpret_cast<HWND>(0x1234);

// Member order matters here: the dispatcher is built from the other two, so they have to be
// declared before it. It keeps working on this very state variable, which is why a test can change
// the state after construction and can also read back what a command wrote.
struct Fixture {
  CShellRecorder services;
  // The book is running by default, so a test that says nothing about the state gets commands and
  // keys at full effect.
  int state = STATE_BOOK_RUNNING;
  CCommandDispatcher dispatcher{services, state};
};

struct KeyCase {
  UINT vk;
  CCommandDispatcher::KeyAction action;
  int command;
  bool bookOnly;
};

TEST(ShellKeys, TableMapsEveryKeyOfTheProgram) {
  const KeyCase cases[] = {
      {VK_RETURN, CCommandDispatcher::KEY_START, IDM_START, false},
      {VK_SPACE, CCommandDispatcher::KEY_START, IDM_START, false},
      {VK_PRIOR, CCommandDispatcher::KEY_PRESS, IDM_PREVPAGE, true},
      {VK_UP, CCommandDispatcher::KEY_PRESS, IDM_PREVPAGE, true},
      {VK_NEXT, CCommandDispatcher::KEY_PRESS, IDM_NEXTPAGE, true},
      {VK_DOWN, CCommandDispatcher::KEY_PRESS, IDM_NEXTPAGE, true},
      {'C', CCommandDispatcher::KEY_PRESS, IDM_CLEAR, true},
      {'F', CCommandDispatcher::KEY_PRESS_MODE, IDM_FLIP, true},
      {'I', CCommandDispatcher::KEY_PRESS, IDM_INFO, false},
      {'P', CCommandDispatcher::KEY_PRESS, IDM_PRINT, false},
      {'Q', CCommandDispatcher::KEY_PRESS, IDM_QUIT, false},
      {'R', CCommandDispatcher::KEY_PRESS_MODE, IDM_REMOVE, true},
      {'M', CCommandDispatcher::KEY_COMMAND, IDM_MUSIC, true},
      // S alone is no key: the picture is Ctrl+S.
      {'S', CCommandDispatcher::KEY_NONE, 0, false},
      // Not keys of the program: lower-case codes are function keys, not letters.
      {'A', CCommandDispatcher::KEY_NONE, 0, false},
      {'q', CCommandDispatcher::KEY_NONE, 0, false},
      {VK_ESCAPE, CCommandDispatcher::KEY_NONE, 0, false},
      {VK_LEFT, CCommandDispatcher::KEY_NONE, 0, false},
      {VK_SHIFT, CCommandDispatcher::KEY_NONE, 0, false},
  };
  for (const KeyCase& c : cases) {
    const CCommandDispatcher::KeyBinding key = CCommandDispatcher::LookUpKey(c.vk);
    EXPECT_EQ(key.action, c.action) << "key " << c.vk;
    EXPECT_EQ(key.command, c.command) << "key " << c.vk;
    EXPECT_EQ(key.bookOnly, c.bookOnly) << "key " << c.vk;
  }
}

// A Ctrl key acts only with Ctrl held; every other key acts as without it.
TEST(ShellKeys, CtrlKeysActOnlyWithCtrlAndOnTheRunningBook) {
  const std::string picture = "Post " + std::to_string(WM_COMMAND) + " 1060 0";
  const std::string music = "Post " + std::to_string(WM_COMMAND) + " 1061 0";
  const struct {
    UINT vk;
    bool control;
    Calls expected;
  } cases[] = {
      {'S', true, {picture}},
      {'S', false, {}},
      {'M', false, {music}},
      {'M', true, {music}},
      {'C', true, {"PressButton 1003"}},
  };
  for (int state : {STATE_TITLE, STATE_BOOK_STARTING, STATE_BOOK_RUNNING}) {
    for (const auto& c : cases) {
      Fixture f;
      f.state = state;
      if (c.control) f.services.heldKeys = {VK_CONTROL};
      EXPECT_EQ(f.dispatcher.OnKeyDown(kMain, c.vk), 0);
      EXPECT_EQ(f.services.calls, state == STATE_BOOK_RUNNING ? c.expected : Calls())
          << "state " << state << " key " << c.vk << " ctrl " << c.control;
    }
  }
  const CCommandDispatcher::KeyBinding key =
      CCommandDispatcher::LookUpKey('S', CCommandDispatcher::MODIFIER_CTRL);
  EXPECT_EQ(CCommandDispatcher::KEY_COMMAND, key.action);
  EXPECT_EQ(IDM_SAVE_PICTURE, key.command);
  EXPECT_EQ(CCommandDispatcher::MODIFIER_CTRL, key.modifiers);
}

// A kept picture says so with a sound, one not kept is silent; the music switch only switches.
// Both act on the running book alone: a command posted before the title left does nothing.
TEST(ShellCommands, PictureAndMusicCommands) {
  const struct {
    int id;
    int state;
    bool kept;
    Calls expected;
  } cases[] = {
      {IDM_SAVE_PICTURE, STATE_BOOK_RUNNING, true, {"SavePicture", "PlaySound 5", "Focus"}},
      {IDM_SAVE_PICTURE, STATE_BOOK_RUNNING, false, {"SavePicture", "Focus"}},
      {IDM_SAVE_PICTURE, STATE_TITLE, true, {}},
      {IDM_SAVE_PICTURE, STATE_BOOK_STARTING, true, {}},
      {IDM_MUSIC, STATE_BOOK_RUNNING, true, {"ToggleMusic", "Focus"}},
      {IDM_MUSIC, STATE_TITLE, true, {}},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.state = c.state;
    f.services.savePictureResult = c.kept;
    EXPECT_EQ(f.dispatcher.OnCommand(kMain, c.id), 1) << "command " << c.id;
    EXPECT_EQ(f.services.calls, c.expected) << "command " << c.id << " state " << c.state;
  }
}

TEST(ShellKeys, EnterStartsOnlyOnTheTitleScreen) {
  // The recorder writes a posted message as number, wParam, lParam. WM_COMMAND is 273, so the
  // expected text is "Post 273 1000 0", with the start command in wParam.
  const std::string post = "Post " + std::to_string(WM_COMMAND) + " 1000 0";
  const struct {
    int state;
    Calls expected;
  } cases[] = {
      {STATE_TITLE, {post}},
      {STATE_BOOK_STARTING, {}},
      {STATE_BOOK_RUNNING, {}},
  };
  // A second Enter while the book is still starting must not post another start, so
  // STATE_BOOK_STARTING expects the same silence as the running book.
  for (const auto& c : cases) {
    for (UINT vk : {static_cast<UINT>(VK_RETURN), static_cast<UINT>(VK_SPACE)}) {
      // A new fixture for each state and key, so a call recorded for Enter cannot pass for one
      // made by Space.
      Fixture f;
      f.state = c.state;
      EXPECT_EQ(f.dispatcher.OnKeyDown(kMain, vk), 0);
      EXPECT_EQ(f.services.calls, c.expected) << "state " << c.state << " key " << vk;
    }
  }
}

TEST(ShellKeys, KeysThatChangeTheBookWaitUntilItIsRunning) {
  // On the title screen a clear, a page change or a used-up hint would happen to a page
  // nobody sees; quitting, printing and the about box act there as well.
  const struct {
    UINT vk;
    // Lets one expected list serve all three states: the loop below swaps it for an empty list
    // where the key has to wait.
    bool bookOnly;
    Calls expected;
  } cases[] = {
      {'Q', false, {"PressButton 1001"}},
      {'P', false, {"PressButton 1002"}},
      {'I', false, {"PressButton 1006"}},
      {'C', true, {"PressButton 1003"}},
      {VK_PRIOR, true, {"PressButton 1007"}},
      {VK_UP, true, {"PressButton 1007"}},
      {VK_NEXT, true, {"PressButton 1008"}},
      {VK_DOWN, true, {"PressButton 1008"}},
      // The mode's cursor shows before the posted command runs.
      {'F', true, {"PressModeButton 1004", "SetCursorMode 5", "ApplyCursor"}},
      {'R', true, {"PressModeButton 1005", "SetCursorMode 4", "ApplyCursor"}},
      {'Z', false, {}},
  };
  for (int state : {STATE_TITLE, STATE_BOOK_STARTING, STATE_BOOK_RUNNING}) {
    for (const auto& c : cases) {
      Fixture f;
      f.state = state;
      // The return value is 0 whether the key acted, was held back by the state or is unknown, so
      // only the recorded calls tell these apart.
      EXPECT_EQ(f.dispatcher.OnKeyDown(kMain, c.vk), 0);
      // For 'C' on the title screen this is !true || false, so no call is expected. For 'Q' it is
      // !false, so "PressButton 1001" is expected in every state.
      const bool acts = !c.bookOnly || state == STATE_BOOK_RUNNING;
      EXPECT_EQ(f.services.calls, acts ? c.expected : Calls())
          << "state " << state << " key " << c.vk;
    }
  }
}

TEST(ShellKeys, UndoAndRedoWantCtrlAndTheRunningBookAndSoundAsTheirStep) {
  // Z and Y alone are no keys; Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, and each plays
  // the sound of what came back or went; a refused step shows the full page's dialog.
  const std::string sound = "PlaySound ";
  const struct {
    UINT vk;
    std::vector<int> held;
    int result;
    Calls expected;
  } cases[] = {
      {'Z', {}, STEP_STICK, {}},
      {'Y', {}, STEP_STICK, {}},
      {'Z', {VK_SHIFT}, STEP_STICK, {}},
      {'Z', {VK_CONTROL}, STEP_NONE, {"Undo"}},
      {'Z', {VK_CONTROL}, STEP_STICK, {"Undo", sound + std::to_string(SOUND_STICK)}},
      {'Z', {VK_CONTROL}, STEP_REMOVE, {"Undo", sound + std::to_string(SOUND_REMOVE)}},
      {'Z', {VK_CONTROL}, STEP_FLIP, {"Undo", sound + std::to_string(SOUND_FLIP)}},
      {'Z', {VK_CONTROL}, STEP_REFUSED, {"Undo", "Dialog NoMoreDialogBkg", "Focus"}},
      {'Y', {VK_CONTROL}, STEP_CLEAR, {"Redo", sound + std::to_string(SOUND_CLEAR)}},
      {'Z', {VK_CONTROL, VK_SHIFT}, STEP_STICK, {"Redo", sound + std::to_string(SOUND_STICK)}},
      {'Y', {VK_CONTROL, VK_SHIFT}, STEP_STICK, {}},
      // The keys of the Parts still act whatever is held.
      {'C', {VK_CONTROL}, STEP_NONE, {"PressButton 1003"}},
  };
  for (int state : {STATE_TITLE, STATE_BOOK_STARTING, STATE_BOOK_RUNNING}) {
    for (const auto& c : cases) {
      Fixture f;
      f.state = state;
      f.services.heldKeys = c.held;
      f.services.stepResult = c.result;
      EXPECT_EQ(f.dispatcher.OnKeyDown(kMain, c.vk), 0);
      EXPECT_EQ(f.services.calls, state == STATE_BOOK_RUNNING ? c.expected : Calls())
          << "state " << state << " key " << c.vk << " held " << c.held.size();
    }
  }
}

TEST(ShellKeys, ARepeatActsUnlessTheSameKeyWaitsBehindIt) {
  // A held key's repeats pile up in the queue while pages take longer than the repeat rate:
  // only the last of those waiting acts, so the pages stop when the key is let go. A
  // separate press always acts, and so does a repeat with another key or nothing behind it.
  const LPARAM press = 1;
  const LPARAM repeat = CCommandDispatcher::kAutoRepeatBit | 1;
  const struct {
    const char* name;
    UINT vk;
    LPARAM keyData;
    std::vector<UINT> waiting;
    Calls expected;
  } cases[] = {
      {"press, nothing waits", VK_NEXT, press, {}, {"PressButton 1008"}},
      {"press, the same key waits", VK_NEXT, press, {VK_NEXT}, {"PressButton 1008"}},
      {"repeat, nothing waits", VK_NEXT, repeat, {}, {"PressButton 1008"}},
      {"repeat, the same key waits", VK_NEXT, repeat, {VK_NEXT}, {}},
      {"repeat, the same key waits after another",
       VK_NEXT,
       repeat,
       {'Q', VK_NEXT},
       {"PressButton 1008"}},
      {"repeat, quit waits", VK_NEXT, repeat, {'Q'}, {"PressButton 1008"}},
      {"repeat of Up, Page Up waits", VK_UP, repeat, {VK_PRIOR}, {"PressButton 1007"}},
      {"repeat of Up, Up waits", VK_UP, repeat, {VK_UP}, {}},
      {"repeat of quit, quit waits", 'Q', repeat, {'Q'}, {}},
      {"repeat of flip, flip waits", 'F', repeat, {'F'}, {}},
      {"repeat of flip, nothing waits",
       'F',
       repeat,
       {},
       {"PressModeButton 1004", "SetCursorMode 5", "ApplyCursor"}},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.services.waitingKeys = c.waiting;
    EXPECT_EQ(f.dispatcher.OnKeyDown(kMain, c.vk, c.keyData), 0) << c.name;
    EXPECT_EQ(f.services.calls, c.expected) << c.name;
  }
}

TEST(ShellKeys, SeparatePressesEachTurnAPageInOrder) {
  // Keys typed faster than pages show: every press is handled as it comes, none dropped.
  Fixture f;
  const UINT keys[] = {VK_NEXT, VK_NEXT, VK_PRIOR, VK_DOWN, VK_UP, 'Q'};
  f.services.waitingKeys.assign(std::begin(keys), std::end(keys));
  for (UINT vk : keys) {
    f.services.waitingKeys.erase(f.services.waitingKeys.begin());
    f.dispatcher.OnKeyDown(kMain, vk, 1);
  }
  EXPECT_EQ(f.services.calls, Calls({"PressButton 1008", "PressButton 1008", "PressButton 1007",
                                     "PressButton 1008", "PressButton 1007", "PressButton 1001"}));
}

TEST(ShellCommands, EachCommandRunsItsSteps) {
  const std::string close = "Post " + std::to_string(WM_CLOSE) + " 0 0";
  const struct {
    int id;
    int sprites;
    int result;
    Calls expected;
  } cases[] = {
      {IDM_QUIT, 4, 0, {close}},
      {IDM_PRINT, 4, 1, {"ChangeScene 2", "Print", "Focus"}},
      // Clearing ends a flip or remove mode, cursor and button; only stickers beyond the four
      // corner decorations make the clear sound.
      {IDM_CLEAR,
       5,
       1,
       {"SetActiveModeButton 65535", "SetCursorMode 0", "ApplyCursor", "PlaySound 0",
        "RemoveAllSprites", "ChangeScene 2", "Focus"}},
      {IDM_CLEAR,
       4,
       1,
       {"SetActiveModeButton 65535", "SetCursorMode 0", "ApplyCursor", "RemoveAllSprites",
        "ChangeScene 2", "Focus"}},
      {IDM_INFO, 4, 1, {"ChangeScene 2", "Dialog AboutDialogBkg", "Focus"}},
      {IDM_PREVPAGE, 4, 1, {"ChangeScene 0", "RedrawPageLabel", "Focus"}},
      {IDM_NEXTPAGE, 4, 1, {"ChangeScene 1", "RedrawPageLabel", "Focus"}},
      {IDM_CATEGORY_FIRST, 4, 1, {"SelectCategory 1009"}},
      {IDM_CATEGORY_LAST, 4, 1, {"SelectCategory 1016"}},
      {IDM_SLOT_FIRST, 4, 1, {"PeelSticker 1017"}},
      {IDM_SLOT_LAST, 4, 1, {"PeelSticker 1044"}},
      {999, 4, 0, {}},
      {1045, 4, 0, {}},
      {0xFFFF, 4, 0, {}},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.services.spriteCount = c.sprites;
    EXPECT_EQ(f.dispatcher.OnCommand(kMain, c.id), c.result) << "command " << c.id;
    EXPECT_EQ(f.services.calls, c.expected) << "command " << c.id;
  }
}

TEST(ShellCommands, StartSwitchesToTheBookOnlyFromTheTitle) {
  // A start that comes once the book was chosen (two posted before the first was handled, a
  // click and Enter) does nothing: the book's buttons are made once.
  const struct {
    int state;
    int result;
    Calls expected;
    int after;
  } cases[] = {
      {STATE_TITLE, 1, {"SwitchToBookScreen"}, STATE_BOOK_STARTING},
      {STATE_BOOK_STARTING, 0, {}, STATE_BOOK_STARTING},
      {STATE_BOOK_RUNNING, 0, {}, STATE_BOOK_RUNNING},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.state = c.state;
    EXPECT_EQ(f.dispatcher.OnCommand(kMain, IDM_START), c.result) << "state " << c.state;
    EXPECT_EQ(f.services.calls, c.expected) << "state " << c.state;
    EXPECT_EQ(f.state, c.after) << "state " << c.state;
  }
  Fixture twice;
  twice.state = STATE_TITLE;
  twice.dispatcher.OnCommand(kMain, IDM_START);
  twice.dispatcher.OnCommand(kMain, IDM_START);
  EXPECT_EQ(twice.services.calls, Calls({"SwitchToBookScreen"}));
}

TEST(ShellCommands, ModeShowsItsHintOnceAndArmsTheCursor) {
  const struct {
    int id;
    const char* dialog;
    const char* cursor;
  } modes[] = {
      {IDM_FLIP, "Dialog FlipStkrDialogBkg", "SetCursorMode 5"},
      {IDM_REMOVE, "Dialog RemoveStkrDialogBkg", "SetCursorMode 4"},
  };
  for (const auto& m : modes) {
    Fixture f;
    f.services.flipHint = 1;
    f.services.removeHint = 1;
    const std::string saved =
        m.id == IDM_FLIP ? "SaveOptions flip=0 remove=1" : "SaveOptions flip=1 remove=0";
    EXPECT_EQ(f.dispatcher.OnCommand(kMain, m.id), 1);
    // The flag is cleared before it is saved, and the mode is armed after the hint.
    EXPECT_EQ(
        f.services.calls,
        Calls({"ClearCommandCandidate", m.dialog, saved, "ReleasePressedSlot",
               "SetActiveModeButton " + std::to_string(m.id), m.cursor, "ApplyCursor", "Focus"}));

    f.services.calls.clear();
    EXPECT_EQ(f.dispatcher.OnCommand(kMain, m.id), 1);
    EXPECT_EQ(f.services.calls, Calls({"ClearCommandCandidate", "ReleasePressedSlot",
                                       "SetActiveModeButton " + std::to_string(m.id), m.cursor,
                                       "ApplyCursor", "Focus"}));
  }
}

TEST(ShellCommands, PrintAndInformationLogTheirLines) {
  const struct {
    int id;
    Calls log;
  } cases[] = {
      {IDM_PRINT, {"IDM_PRINT  1002", "IDM_PRINT end"}},
      {IDM_INFO, {"IDM_INFO"}},
      {IDM_CLEAR, {}},
      {IDM_NEXTPAGE, {}},
  };
  // The result is ignored because EachCommandRunsItsSteps checks it. Clear and next page stand for
  // the commands that must leave the log empty.
  for (const auto& c : cases) {
    Fixture f;
    CLogCapture log;
    f.dispatcher.OnCommand(kMain, c.id);
    EXPECT_EQ(log.Take(), c.log) << "command " << c.id;
  }
}

// The mouse move is part of the sequence to show that it adds no line: three calls, two log lines.
TEST(ShellMouse, ClicksOnTheFrameLogTheirLines) {
  Fixture f;
  CLogCapture log;
  f.dispatcher.OnLButtonDown(kMain);
  f.dispatcher.OnLButtonUp(kMain);
  f.dispatcher.OnMouseMove(kMain);
  EXPECT_EQ(log.Take(), Calls({"WM_LButtonDown", "WM_LBUTTONUP Main window"}));
}

TEST(ShellMouse, ClickOnTheFrameEndsAModeAndTakesTheCapture) {
  Fixture f;
  EXPECT_EQ(f.dispatcher.OnLButtonDown(kMain), 0);
  EXPECT_EQ(f.services.calls,
            Calls({"SetActiveModeButton 65535", "SetCursorMode 0", "ApplyCursor", "Capture"}));
  f.services.calls.clear();
  EXPECT_EQ(f.dispatcher.OnLButtonUp(kMain), 0);
  EXPECT_EQ(f.services.calls, Calls({"ReleaseMouse"}));
}

TEST(ShellMouse, MovingOverTheFrameGivesTheKeyboardBack) {
  Fixture f;
  // The recorder starts without the focus on kMain, so this move asks for it. The request changes
  // the recorded focus, which is what makes the next move silent.
  f.dispatcher.OnMouseMove(kMain);
  EXPECT_EQ(f.services.calls, Calls({"Focus"}));
  f.services.calls.clear();
  f.dispatcher.OnMouseMove(kMain);  // already focused
  EXPECT_TRUE(f.services.calls.empty());
}

}  // namespace
