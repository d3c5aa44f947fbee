/*
 * Keeps a small mouse state machine for each slot and hands its state to the current screen when
 * the slot is drawn. The static procedure finds the slot through the registry, updates it, then
 * passes nearly every message on.
 */
#include "screens/StickerSlotButton.h"

#include "screens/Screen.h"

CStickerSlotButton::~CStickerSlotButton() { SubclassWindow(nullptr); }

int CStickerSlotButton::SubclassWindow(HWND window) {
  return SubclassButton(*this, window, &CStickerSlotButton::WndProc, g_StickerSlotRegistry);
}

void CStickerSlotButton::OnMouseMove(HWND window, LPARAM lParam) {
  // Under capture the mouse may be far away: leaving the box is a leave.
  if (IsOutsideBox(lParam, kBoxX, kBoxY)) {
    // SendMessage runs WndProc again before it returns, so the state is already normal here.
    SendMessage(window, WM_MOUSELEAVE, 0, 0);
    return;
  }
  // While tracking is on, moves leave the state alone, so a pressed slot stays pressed. Dragging
  // out clears tracking, and coming back gives hover.
  if (!m_bTracking) {
    m_nState = BUTTON_HOVER;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    track.dwHoverTime = 1;
    // A failed request stores 0, so the next move tries again.
    m_bTracking = TrackMouseEvent(&track);
    InvalidateRect(window, nullptr, FALSE);
  }
}

void CStickerSlotButton::ForgetRelease(HWND window) {
  auto* slot = static_cast<CStickerSlotButton*>(g_StickerSlotRegistry.Find(window));
  if (slot && slot->m_nState == BUTTON_PEELED) slot->m_nState = BUTTON_NORMAL;
}

void CStickerSlotButton::OnMouseLeave(HWND window) {
  m_bTracking = 0;
  m_nState = BUTTON_NORMAL;
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK CStickerSlotButton::WndProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (HandleButtonCursor(message)) return 0;
  auto* slot = static_cast<CStickerSlotButton*>(g_StickerSlotRegistry.Find(window));
  if (slot) {
    switch (message) {
      // Reports the background as erased, which avoids flicker before the slot is drawn.
      case WM_ERASEBKGND: return 1;
      case WM_DRAWITEM:
        if (g_pCurrentScreen) {
          g_pCurrentScreen->DrawSlot(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam),
                                     static_cast<int>(wParam), slot->m_nState);
        }
        break;
      case WM_MOUSEMOVE: slot->OnMouseMove(window, lParam); break;
      case WM_LBUTTONDOWN: slot->m_nState = BUTTON_DOWN; break;
      case WM_LBUTTONUP:
        // Set before the old procedure sends the click to the parent, so the click's handler can
        // already call ForgetRelease.
        slot->m_nState = IsOutsideBox(lParam, kBoxX, kBoxY) ? BUTTON_NORMAL : BUTTON_PEELED;
        break;
      case WM_MOUSELEAVE: slot->OnMouseLeave(window); break;
      default: break;
    }
  }
  return PassToOldProc(g_StickerSlotRegistry, window, message, wParam, lParam);
}
