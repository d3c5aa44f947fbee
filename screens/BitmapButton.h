// CBitmapButton: attaches the program's window procedure to a standard owner-drawn "button"
// window. The replacement procedure watches the mouse, always shows the arrow cursor and
// passes every message on to the saved procedure, so that focus, capture, highlighting and
// BN_CLICKED stay those of a normal button. Each kind of button has its own procedure and
// a registry through which that procedure finds the object attached to a window.
// Windows-only.
#pragma once

#include <map>

#include "base/Platform.h"
#include "imaging/StateBitmap.h"

class CBitmapButton {
 public:
  CBitmapButton();
  // Passes a message to the saved procedure of m_hWnd.
  virtual LRESULT CallOldWndProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Each kind's destructor detaches its window: the base cannot call the kind's slot.
  virtual ~CBitmapButton();
  // Attaches to window, or with null restores the saved procedure. Returns 1.
  virtual int SubclassWindow(HWND window) = 0;

  int m_nState;     // sticker slots: BUTTON_NORMAL, _HOVER, _DOWN or _PEELED
  int m_bTracking;  // sticker slots: a leave report has been asked for
  HWND m_hWnd;
  WNDPROC m_pOldWndProc;

 protected:
  CBitmapButton(const CBitmapButton&) = delete;
  CBitmapButton& operator=(const CBitmapButton&) = delete;
};

// Window handle to attached object, one registry per kind.
class CButtonRegistry {
 public:
  void Set(HWND window, CBitmapButton* button) { m_map[window] = button; }
  void Remove(HWND window) { m_map.erase(window); }
  CBitmapButton* Find(HWND window) const {
    auto it = m_map.find(window);
    return it == m_map.end() ? nullptr : it->second;
  }

 private:
  std::map<HWND, CBitmapButton*> m_map;
};

// The shared attach and detach of every kind.
int SubclassButton(CBitmapButton& button, HWND window, WNDPROC procedure,
                   CButtonRegistry& registry);

// The part of a procedure that every kind shares: the arrow cursor on WM_SETCURSOR, and
// passing the message on to the object the registry finds for the window.
bool HandleButtonCursor(UINT message);
LRESULT PassToOldProc(CButtonRegistry& registry, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam);

// True when a client point lies outside the box (0, 0)-(maxX, maxY), both limits inclusive.
// Captured mice report negative coordinates, which are outside.
inline bool IsOutsideBox(LPARAM lParam, int maxX, int maxY) {
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  return x < 0 || y < 0 || x > maxX || y > maxY;
}
