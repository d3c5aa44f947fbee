#include "shell/CommandDispatcher.h"

#include "resources/Assets.h"
#include "scene/AnimDoc.h"
#include "diag/Diagnostics.h"
#include "shell/AppGlobals.h"

namespace {

const CCommandDispatcher::KeyBinding kKeys[] = {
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
    {'Z', CCommandDispatcher::KEY_UNDO, 0, true, CCommandDispatcher::MODIFIER_CTRL},
    {'Z', CCommandDispatcher::KEY_REDO, 0, true,
     CCommandDispatcher::MODIFIER_CTRL | CCommandDispatcher::MODIFIER_SHIFT},
    {'Y', CCommandDispatcher::KEY_REDO, 0, true, CCommandDispatcher::MODIFIER_CTRL},
    {'S', CCommandDispatcher::KEY_COMMAND, IDM_SAVE_PICTURE, true,
     CCommandDispatcher::MODIFIER_CTRL},
    {'M', CCommandDispatcher::KEY_COMMAND, IDM_MUSIC, true},
};

int CursorModeOf(int modeCommand) { return modeCommand == IDM_FLIP ? CURSOR_FLIP : CURSOR_REMOVE; }

}  // namespace

// The state is bound by reference and must outlive the dispatcher; a change on either side is seen
// by both.
CCommandDispatcher::CCommandDispatcher(const CShellServices& services, int& appState)
    : m_services(services), m_nState(appState) {}

CCommandDispatcher::KeyBinding CCommandDispatcher::LookUpKey(UINT vk, int modifiers) {
  for (const KeyBinding& key : kKeys) {
    if (key.vk == vk && (key.modifiers == MODIFIERS_ANY || key.modifiers == modifiers)) return key;
  }
  return {vk, KEY_NONE, 0, false};
}

int CCommandDispatcher::OnCommand(HWND mainWnd, int id) {
  switch (id) {
    case IDM_START:
      // Two starts posted before the first is handled (a click and Enter, Enter twice) would
      // build the book's buttons twice over.
      if (m_nState != STATE_TITLE) return 0;
      m_services.screens.SwitchToBookScreen(mainWnd);
      m_nState = STATE_BOOK_STARTING;
      return 1;
    case IDM_QUIT: m_services.window.Post(mainWnd, WM_CLOSE, 0, 0); return 0;
    case IDM_PRINT:
      LogMessage("IDM_PRINT  %i", IDM_PRINT);
      m_services.scene.ChangeScene(SCENE_DIRECTION_SAME);
      m_services.scene.Print(mainWnd);
      m_services.window.Focus(mainWnd);
      LogMessage("IDM_PRINT end");
      return 1;
    case IDM_CLEAR:
      // A flip or remove mode ends with the clear, as its button coming up says.
      m_services.panel.SetActiveModeButton(NO_BUTTON);
      m_services.cursors.SetCursorMode(CURSOR_ARROW);
      m_services.cursors.ApplyCursor();
      // More than the four corner decorations means the user stuck something on.
      if (m_services.scene.GetSpriteCount() > 4) m_services.sound.PlaySound(mainWnd, SOUND_CLEAR);
      m_services.scene.RemoveAllSprites();
      m_services.scene.ChangeScene(SCENE_DIRECTION_SAME);
      m_services.window.Focus(mainWnd);
      return 1;
    case IDM_FLIP: ChooseMode(mainWnd, IDM_FLIP, FLIP_HINT_BITMAP); return 1;
    case IDM_REMOVE: ChooseMode(mainWnd, IDM_REMOVE, REMOVE_HINT_BITMAP); return 1;
    case IDM_INFO:
      LogMessage("IDM_INFO");
      m_services.scene.ChangeScene(SCENE_DIRECTION_SAME);
      m_services.panel.ShowSmallDialog(mainWnd, ABOUT_DIALOG_BITMAP);
      m_services.window.Focus(mainWnd);
      return 1;
    case IDM_SAVE_PICTURE:
      // Keys reach the main window only when no dialog is up; a picture of the title is none.
      if (m_nState != STATE_BOOK_RUNNING) return 1;
      if (m_services.scene.SavePicture()) m_services.sound.PlaySound(mainWnd, SOUND_SELECT);
      m_services.window.Focus(mainWnd);
      return 1;
    case IDM_MUSIC:
      if (m_nState != STATE_BOOK_RUNNING) return 1;
      m_services.music.ToggleMusic();
      m_services.window.Focus(mainWnd);
      return 1;
    case IDM_PREVPAGE: ChangePage(mainWnd, SCENE_DIRECTION_PREVIOUS); return 1;
    case IDM_NEXTPAGE: ChangePage(mainWnd, SCENE_DIRECTION_NEXT); return 1;
    default: break;
  }
  if (id >= IDM_CATEGORY_FIRST && id <= IDM_CATEGORY_LAST) {
    m_services.screens.SelectCategory(mainWnd, id);
    return 1;
  }
  if (id >= IDM_SLOT_FIRST && id <= IDM_SLOT_LAST) {
    m_services.screens.PeelSticker(mainWnd, id);
    return 1;
  }
  return 0;
}

void CCommandDispatcher::ChooseMode(HWND mainWnd, int id, const char* hintBackground) {
  m_services.screens.ClearCommandCandidate();
  int& hint = m_services.files.HintFlag(id);
  if (hint != 0) {
    m_services.panel.ShowSmallDialog(mainWnd, hintBackground);
    hint = 0;
    m_services.files.SaveOptions();
  }
  m_services.panel.ReleasePressedSlot();
  m_services.panel.SetActiveModeButton(id);
  m_services.cursors.SetCursorMode(CursorModeOf(id));
  m_services.cursors.ApplyCursor();
  m_services.window.Focus(mainWnd);
}

void CCommandDispatcher::ChangePage(HWND mainWnd, int direction) {
  m_services.scene.ChangeScene(direction);
  // The new scene goes to the window before the label is drawn there, so that the screen
  // never shows one page's label over another page's scene.
  if (HWND scene = GetSceneWindow()) m_services.scene.FlushScene(scene);
  m_services.screens.RedrawPageLabel(mainWnd);
  m_services.window.Focus(mainWnd);
}

int CCommandDispatcher::OnKeyDown(HWND mainWnd, UINT vk, LPARAM keyData) {
  // The repeats of a held key pile up in the queue whenever a page takes longer to show
  // than the repeat rate: only the last one of a run waiting there acts.
  if (IsAutoRepeat(keyData) && m_services.window.NextWaitingKey() == vk) return 0;
  const int modifiers = (m_services.window.IsKeyHeld(VK_CONTROL) ? MODIFIER_CTRL : 0) |
                        (m_services.window.IsKeyHeld(VK_SHIFT) ? MODIFIER_SHIFT : 0);
  const KeyBinding key = LookUpKey(vk, modifiers);
  if (key.bookOnly && m_nState != STATE_BOOK_RUNNING) return 0;
  switch (key.action) {
    case KEY_START:
      if (m_nState == STATE_TITLE) m_services.window.Post(mainWnd, WM_COMMAND, key.command, 0);
      break;
    case KEY_PRESS: m_services.screens.PressButton(mainWnd, key.command); break;
    case KEY_PRESS_MODE:
      // The mode's cursor shows at once, before the posted command runs.
      m_services.screens.PressModeButton(mainWnd, key.command);
      m_services.cursors.SetCursorMode(CursorModeOf(key.command));
      m_services.cursors.ApplyCursor();
      break;
    case KEY_COMMAND: m_services.window.Post(mainWnd, WM_COMMAND, key.command, 0); break;
    case KEY_UNDO:
    case KEY_REDO: UndoStep(mainWnd, key.action == KEY_REDO); break;
    case KEY_NONE: break;
  }
  return 0;
}

void CCommandDispatcher::UndoStep(HWND mainWnd, bool redo) {
  switch (m_services.scene.UndoStep(redo)) {
    case STEP_REFUSED:
      // As a peel onto a full page is refused.
      m_services.panel.ShowSmallDialog(mainWnd, NO_MORE_STICKERS_BITMAP);
      m_services.window.Focus(mainWnd);
      break;
    case STEP_STICK: m_services.sound.PlaySound(mainWnd, SOUND_STICK); break;
    case STEP_REMOVE: m_services.sound.PlaySound(mainWnd, SOUND_REMOVE); break;
    case STEP_CLEAR: m_services.sound.PlaySound(mainWnd, SOUND_CLEAR); break;
    case STEP_FLIP: m_services.sound.PlaySound(mainWnd, SOUND_FLIP); break;
    default: break;
  }
}

int CCommandDispatcher::OnMouseMove(HWND mainWnd) {
  // The keyboard works again as soon as the mouse is over the frame.
  if (m_services.window.GetFocusWindow() != mainWnd) m_services.window.Focus(mainWnd);
  return 0;
}

int CCommandDispatcher::OnLButtonDown(HWND mainWnd) {
  LogMessage("WM_LButtonDown");
  m_services.panel.SetActiveModeButton(NO_BUTTON);
  m_services.cursors.SetCursorMode(CURSOR_ARROW);
  m_services.cursors.ApplyCursor();
  m_services.window.Capture(mainWnd);
  return 0;
}

int CCommandDispatcher::OnLButtonUp(HWND) {
  LogMessage("WM_LBUTTONUP Main window");
  m_services.window.ReleaseMouse();
  return 0;
}
