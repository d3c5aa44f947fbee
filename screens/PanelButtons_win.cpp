/*
 * Supplies the window procedures of three button kinds, each working through its own registry. A
 * message that HandleButtonCursor takes goes no further; the others end in PassToOldProc. In
 * between, command buttons and tabs run TrackPress, which writes a flag in g_BookScreen that all
 * buttons of the kind share.
 */
#include "screens/PanelButtons.h"

#include "screens/BookScreen.h"

namespace {

// The press tracking shared by command buttons and tabs: the flag follows the mouse only
// while the left button is held.
void TrackPress(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int maxX, int maxY,
                int& inside) {
  switch (message) {
    case WM_LBUTTONDOWN:
      inside = 1;
      InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_MOUSEMOVE:
      // A pressed button captures the mouse, so moves also arrive from beyond its edges. Dragging
      // back inside sets the flag again.
      if (wParam & MK_LBUTTON) {
        inside = IsOutsideBox(lParam, maxX, maxY) ? 0 : 1;
        InvalidateRect(window, nullptr, FALSE);
      }
      break;
    default: break;
  }
}

}  // namespace

// Detaching is done at this level because a virtual call from the base destructor would no longer
// reach this override.
CTitleButton::~CTitleButton() { SubclassWindow(nullptr); }

int CTitleButton::SubclassWindow(HWND window) {
  return SubclassButton(*this, window, &CTitleButton::WndProc, g_TitleButtonRegistry);
}

LRESULT CALLBACK CTitleButton::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleButtonCursor(message)) return 0;
  return PassToOldProc(g_TitleButtonRegistry, window, message, wParam, lParam);
}

CCommandButton::~CCommandButton() { SubclassWindow(nullptr); }

int CCommandButton::SubclassWindow(HWND window) {
  return SubclassButton(*this, window, &CCommandButton::WndProc, g_CommandButtonRegistry);
}

LRESULT CALLBACK CCommandButton::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleButtonCursor(message)) return 0;
  // Runs before the old procedure, so a repaint during that call already finds the new flag.
  TrackPress(window, message, wParam, lParam, kBoxX, kBoxY, g_BookScreen.m_bCommandInside);
  return PassToOldProc(g_CommandButtonRegistry, window, message, wParam, lParam);
}

CCategoryTab::~CCategoryTab() { SubclassWindow(nullptr); }

int CCategoryTab::SubclassWindow(HWND window) {
  return SubclassButton(*this, window, &CCategoryTab::WndProc, g_CategoryTabRegistry);
}

LRESULT CALLBACK CCategoryTab::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleButtonCursor(message)) return 0;
  TrackPress(window, message, wParam, lParam, kBoxX, kBoxY, g_BookScreen.m_bTabInside);
  return PassToOldProc(g_CategoryTabRegistry, window, message, wParam, lParam);
}
