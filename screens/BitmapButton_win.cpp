/*
 * Puts a button object behind a window by swapping the window's procedure. SubclassButton keeps
 * the previous procedure in the object and registers the object under its window; PassToOldProc
 * later finds it there and hands the message on through CallOldWndProc.
 */
#include "screens/BitmapButton.h"

#include "screens/CursorManager.h"
#include "diag/Diagnostics.h"

CBitmapButton::CBitmapButton()
    : m_nState(BUTTON_NORMAL), m_bTracking(0), m_hWnd(nullptr), m_pOldWndProc(nullptr) {}

CBitmapButton::~CBitmapButton() = default;

LRESULT CBitmapButton::CallOldWndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_pOldWndProc) {
    AssertionReport("m_pOldWndProc", "SubClass", __LINE__);
    return 0;
  }
  return CallWindowProc(m_pOldWndProc, m_hWnd, message, wParam, lParam);
}

// A null window means undo: the saved procedure goes back and the registry entry is dropped, or
// nothing happens when none is installed. Install once per window, since a second install would
// save the new procedure as its own predecessor and passing on would never end.
int SubclassButton(CBitmapButton& button, HWND window, WNDPROC procedure,
                   CButtonRegistry& registry) {
  if (window) {
    button.m_hWnd = window;
    button.m_pOldWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    // Registered right after installing, so the procedure always finds its object.
    registry.Set(window, &button);
    return 1;
  }
  if (button.m_hWnd) {
    // On a window that no longer exists this has no effect.
    SetWindowLongPtr(button.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(button.m_pOldWndProc));
    registry.Remove(button.m_hWnd);
    button.m_hWnd = nullptr;
    button.m_pOldWndProc = nullptr;
  }
  return 1;
}

bool HandleButtonCursor(UINT message) {
  if (message != WM_SETCURSOR) return false;
  SetCursor(g_CursorManager.GetArrowCursor());
  return true;
}

LRESULT PassToOldProc(CButtonRegistry& registry, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam) {
  CBitmapButton* button = registry.Find(window);
  if (!button) return DefWindowProc(window, message, wParam, lParam);
  return button->CallOldWndProc(message, wParam, lParam);
}
