#include "shell/MessageHandler.h"

#include <windowsx.h>

#include <string>
#include <vector>

#include "base/ScopedHandles.h"
#include "shell/AppGlobals.h"
#include "resources/Assets.h"
#include "scene/AnimDoc.h"
#include "diag/Diagnostics.h"
#include "shell/ProgramRoles.h"
#include "shell/WindowTemplate.h"

namespace {

const char kSceneClassName[] = "ChildWindowTemplateClass";

// The slots draw themselves: the main window hands their WM_DRAWITEM on to them.
constexpr UINT kFirstSlotId = IDM_SLOT_FIRST;

// A path as shown in a message box, which does not break a word: one longer than this many
// characters keeps its beginning and its end around a "…".
constexpr size_t kShownPathChars = 64;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string ShortenedPath(const std::string& path) {
  // Counted in characters, so that no letter is cut in two.
  std::vector<size_t> starts;
  for (size_t i = 0; i < path.size(); ++i) {
    if (!IsContinuationByte(path[i])) starts.push_back(i);
  }
  if (starts.size() <= kShownPathChars) return path;
  const size_t keep = (kShownPathChars - 1) / 2;
  return path.substr(0, starts[keep]) + "\xE2\x80\xA6" + path.substr(starts[starts.size() - keep]);
}

}  // namespace

CMessageHandler::CMessageHandler(const CShellServices& services, WNDPROC sceneWndProc)
    : m_nState(STATE_TITLE),
      m_services(services),
      m_dispatcher(services, m_nState),
      m_pSceneWndProc(sceneWndProc),
      m_ptScene{0, 0},
      m_bClosing(false),
      m_bStarted(false),
      m_bCloseWaiting(false) {}

CMessageHandler::IdleAction CMessageHandler::ChooseIdleAction(int appActive, int state) {
  return appActive && state == STATE_BOOK_RUNNING ? IDLE_PRESENT : IDLE_WAIT;
}

CMessageHandler::IdleAction CMessageHandler::OnIdle(int appActive) {
  const IdleAction action = ChooseIdleAction(appActive, m_nState);
  const auto present = [this, action] {
    if (action != IDLE_PRESENT) return;
    if (HWND scene = GetSceneWindow()) m_services.scene.FlushScene(scene);
  };
  present();
  if (m_nState == STATE_BOOK_RUNNING && !m_bClosing) {
    // After the pixels: a change is on disk as soon as the child has made it, and a drop is
    // never shown later for it. The writing itself is the page writer's thread's.
    m_services.scene.SaveChangedPage();
    const std::string notice = m_services.scene.TakeSaveNotice();
    if (!notice.empty()) {
      m_services.window.ShowNotice(g_hMainWnd, notice);
      // The notice's own loop may have repainted the scene it covered into the view; the loop
      // waits for the next message after this turn, so it is presented now.
      present();
    }
  }
  return action;
}

// ---- main window ------------------------------------------------------------------------

LRESULT CMessageHandler::OnCreate(HWND wnd, const CREATESTRUCTA* create) {
  LogMessage("WM_Create");
  m_services.files.SetStartDirectory();
  m_services.files.CreateSaveDirectory();
  const std::string start = m_services.files.GetStartDirectory();
  LogMessage("WM_Create %s", start.c_str());

  LogMessage("CCheckFile CheckMissingFiles.");
  // WinMain began the check, which mostly waits for the file system; the mode switch's library
  // loads meanwhile. Nothing has shown yet when the answer is a missing file.
  m_services.window.LoadDisplayLibrary();
  const std::string missing = m_services.files.FindMissingDataFile(start);
  // A folder whose paths the system refuses for their length would otherwise be reported as
  // missing files, or start and then lose every save.
  if (m_services.files.StartDirectoryTooLong(missing)) {
    m_services.window.ShowError(wnd, TooLongMessage(start).c_str());
    return -1;
  }
  if (!missing.empty()) {
    // Built as a string: the path may be longer than any fixed buffer.
    const std::string text = "A file (" + missing + ") needed for Vellora is missing.";
    m_services.window.ShowError(wnd, text.c_str());
    return -1;  // CreateWindowEx then returns null and start-up stops
  }

  m_services.files.LoadOptions(start);
  m_services.screens.ShowTitleScreen(wnd);
  // The title's button is made only once the window exists on screen.
  m_services.window.Post(wnd, UM_ACTIVATE_SCREEN, 0, 0);
  m_services.cursors.LoadCursors(create ? create->hInstance : nullptr);
  m_services.cursors.SetCursorMode(CURSOR_ARROW);
  LogMessage("WM_Create END");
  return 0;
}

std::string CMessageHandler::TooLongMessage(const std::string& startDirectory) {
  return "Vellora cannot start here: the path of its folder (" + ShortenedPath(startDirectory) +
         ") is too long for Windows. Move the folder to a place with a shorter path and start "
         "Vellora again.";
}

void CMessageHandler::FinishStartUp(HWND wnd) {
  m_services.window.ShowNow(wnd);
  // Read while the title is up, so the book screen appears without delay; nothing the child
  // can do reaches the program before they are read.
  m_services.screens.PrepareBookButtons(wnd);
  m_services.scene.BuildScene(wnd);
  m_services.scene.RestoreScene();
  m_services.music.InitMusic(wnd);
  m_services.screens.BindDialogTemplates();
  m_bStarted = true;
  if (m_bCloseWaiting) OnClose(wnd);
}

LRESULT CMessageHandler::OnDestroy(HWND) {
  PostQuitMessage(0);
  return 0;
}

LRESULT CMessageHandler::OnPaint(HWND wnd) {
  {
    CPaintDC dc(wnd);
    if (dc) m_services.screens.PaintScreen(dc);
  }
  if (m_nState == STATE_BOOK_STARTING) m_nState = STATE_BOOK_RUNNING;
  m_services.window.Focus(wnd);
  return 0;
}

LRESULT CMessageHandler::OnClose(HWND wnd) {
  // A close sent by another thread or program is dispatched wherever start-up looks at its
  // messages, before the scene is restored; closing then would save an empty page over the
  // child's. It waits until start-up is done.
  if (!m_bStarted) {
    m_bCloseWaiting = true;
    return 0;
  }
  // A second WM_CLOSE (Q pressed twice, Q and then Quit) is dispatched by the ending dialog's
  // own message loop; running the sequence again would stack a second ending dialog and save
  // and destroy twice.
  if (m_bClosing) {
    LogMessage("WM_Close: already closing");
    return 0;
  }
  m_bClosing = true;
  // The ending dialog always ends: closing cannot be refused.
  m_services.screens.ShowEndingDialog(wnd);
  SaveAndSilence();
  m_services.window.DestroyMainWindow(wnd);
  return 0;
}

LRESULT CMessageHandler::OnQueryEndSession(HWND) {
  // The page is saved when the end comes; the album never holds it up.
  return TRUE;
}

LRESULT CMessageHandler::OnEndSession(HWND, WPARAM ending) {
  LogMessage("WM_EndSession: wParam = %i", static_cast<int>(ending));
  // Given up: the album goes on as it was.
  if (!ending) return 0;
  // Before start-up has restored the page there is nothing of the child's to keep, and a save
  // would write an empty page over it.
  if (!m_bStarted) return 0;
  // Windows may end the process as soon as this returns: what is on screen is saved now, by
  // the path closing saves by, with no dialog and nothing sounding. Closing may be half done
  // (its dialog up, the save still to come); it is saved all the same.
  m_services.scene.PutDownQuietly(GetSceneWindow());
  SaveAndSilence();
  return 0;
}

void CMessageHandler::SaveAndSilence() {
  // The page as it is on screen, on disk before anything ends; then the music stops.
  m_services.scene.ChangeScene(SCENE_DIRECTION_SAME);
  m_services.scene.FinishSaves();
  m_services.music.CloseMusic();
}

LRESULT CMessageHandler::OnCancelMode(HWND wnd) {
  m_services.scene.EndSceneDrag(GetSceneWindow());
  return DefWindowProcA(wnd, WM_CANCELMODE, 0, 0);
}

LRESULT CMessageHandler::OnEraseBkgnd(HWND) {
  // The screens paint the whole client area themselves; erasing would flicker.
  return 1;
}

LRESULT CMessageHandler::OnActivateApp(HWND, WPARAM active) {
  g_bAppActive = static_cast<int>(active);
  LogMessage("WM_Activateapp: wParam = %i", static_cast<int>(active));
  m_services.music.SetMusicActive(static_cast<BOOL>(active));
  // The button's release would go to another program: a drag ends where it is.
  if (!active) m_services.scene.EndSceneDrag(GetSceneWindow());
  return 0;
}

LRESULT CMessageHandler::OnSetCursor(HWND) {
  SetCursor(m_services.cursors.GetArrowCursor());
  return 0;
}

LRESULT CMessageHandler::OnDrawItem(HWND, WPARAM wParam, LPARAM lParam) {
  const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (!item) return 1;
  if (item->CtlID < kFirstSlotId) {
    m_services.screens.DrawScreenItem(item, static_cast<int>(item->CtlID));
  } else {
    SendMessageA(item->hwndItem, WM_DRAWITEM, wParam, lParam);
  }
  return 1;
}

LRESULT CMessageHandler::OnKeyDown(HWND wnd, WPARAM vk, LPARAM keyData) {
  return m_dispatcher.OnKeyDown(wnd, static_cast<UINT>(vk), keyData);
}

LRESULT CMessageHandler::OnChar(HWND) { return 0; }

LRESULT CMessageHandler::OnCommand(HWND wnd, WPARAM wParam) {
  return m_dispatcher.OnCommand(wnd, LOWORD(wParam));
}

LRESULT CMessageHandler::OnMouseMove(HWND wnd) { return m_dispatcher.OnMouseMove(wnd); }
LRESULT CMessageHandler::OnLButtonDown(HWND wnd) { return m_dispatcher.OnLButtonDown(wnd); }
LRESULT CMessageHandler::OnLButtonUp(HWND wnd) { return m_dispatcher.OnLButtonUp(wnd); }

LRESULT CMessageHandler::OnCreateSceneWindow(HWND wnd) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(wnd, GWLP_HINSTANCE));
  CWindowTemplate* scene = new CWindowTemplate;
  scene->DescribeClass(m_pSceneWndProc, kSceneClassName, instance);
  scene->m_wc.hCursor = LoadCursor(nullptr, IDC_HELP);
  scene->Register();
  scene->DescribeCreation(kSceneClassName, instance, wnd);
  scene->m_dwStyle = WS_CHILD | WS_VISIBLE;
  scene->m_nX = 0;
  scene->m_nY = 0;
  scene->m_nWidth = 0;
  scene->m_nHeight = 0;
  // Stored before creation: the scene window's first messages already look for it.
  g_pSceneWindow = scene;
  scene->Create("");
  m_services.screens.ActivateScreen(wnd);
  return 0;
}

LRESULT CMessageHandler::OnActivateScreen(HWND wnd) {
  m_services.screens.ActivateScreen(wnd);
  return 0;
}

// ---- scene window -----------------------------------------------------------------------

void CMessageHandler::KeepScenePoint(LPARAM pos) {
  // Signed, and inside the window's edges while a drag confines the cursor to it.
  m_ptScene = GetProgramCursorConfinement().ClientPoint(pos);
}

LRESULT CMessageHandler::OnSceneSize(HWND sceneWnd) {
  // Whatever size it is given, the scene window keeps its place in the frame.
  MoveWindow(sceneWnd, SCENE_WINDOW_X, SCENE_WINDOW_Y, SCENE_WIDTH, SCENE_HEIGHT, TRUE);
  return 0;
}

LRESULT CMessageHandler::OnScenePaint(HWND sceneWnd) {
  CPaintDC validate(sceneWnd);
  m_services.scene.RedrawScene();
  return 0;
}

LRESULT CMessageHandler::OnSceneSetCursor(HWND) {
  HCURSOR cursor = m_services.cursors.GetSceneCursor();
  if (cursor) SetCursor(cursor);
  return 0;
}

LRESULT CMessageHandler::OnSceneMouseMove(HWND sceneWnd, WPARAM keys, LPARAM pos) {
  if (m_services.window.GetFocusWindow() != sceneWnd) m_services.window.Focus(GetParent(sceneWnd));
  KeepScenePoint(pos);
  m_services.scene.SceneMouseMove(sceneWnd, keys, m_ptScene.x, m_ptScene.y);
  return 0;
}

LRESULT CMessageHandler::OnSceneLButtonDown(HWND sceneWnd, WPARAM keys, LPARAM pos) {
  m_services.panel.ReleasePressedSlot();
  KeepScenePoint(pos);
  m_services.scene.SceneLButtonDown(sceneWnd, keys, m_ptScene.x, m_ptScene.y);
  m_services.panel.SetActiveModeButton(NO_BUTTON);
  return 0;
}

LRESULT CMessageHandler::OnSceneLButtonUp(HWND sceneWnd, WPARAM keys, LPARAM pos) {
  KeepScenePoint(pos);
  m_services.panel.SetActiveModeButton(NO_BUTTON);
  m_services.panel.ReleasePressedSlot();
  m_services.scene.SceneLButtonUp(sceneWnd, keys, m_ptScene.x, m_ptScene.y);
  return 0;
}

LRESULT CMessageHandler::OnSceneRButtonDown(HWND sceneWnd, WPARAM keys, LPARAM pos) {
  KeepScenePoint(pos);
  m_services.scene.SceneRButtonDown(sceneWnd, keys, m_ptScene.x, m_ptScene.y);
  return 0;
}

LRESULT CMessageHandler::OnSceneCaptureChanged(HWND sceneWnd, HWND gainer) {
  // Taking the capture again (a press on a sticker takes it twice) changes nothing; anything
  // else means the button's release will not come here.
  if (gainer != sceneWnd) m_services.scene.EndSceneDrag(sceneWnd);
  return 0;
}

LRESULT CMessageHandler::OnSceneCancelMode(HWND sceneWnd) {
  m_services.scene.EndSceneDrag(sceneWnd);
  return DefWindowProcA(sceneWnd, WM_CANCELMODE, 0, 0);
}
