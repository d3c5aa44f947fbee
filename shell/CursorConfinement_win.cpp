/*
 * Sets the cursor's clip rectangle and reads mouse positions to match it. Confine decides whether
 * ClientPoint must pull points back to the window's edge, and Free ends both.
 */
#include "shell/CursorConfinement.h"

#include <windowsx.h>

namespace {

class CSystemCalls : public CCursorConfinement::System {
 public:
  bool GetClip(RECT* clip) override { return GetClipCursor(clip) != 0; }
  void SetClip(const RECT* clip) override { ClipCursor(clip); }
  void SetCursorTo(int x, int y) override { SetCursorPos(x, y); }
  bool MapsLateInputWithNewClip() override {
    // Wine's ntdll exports this function and Windows' does not; the answer is looked up once and
    // kept.
    static const bool wine =
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
  }
};

CSystemCalls g_SystemCalls;

}  // namespace

CCursorConfinement::CCursorConfinement() : m_system(g_SystemCalls) {}

CCursorConfinement::CCursorConfinement(System& system) : m_system(system) {}

void CCursorConfinement::Confine(const RECT& screen) {
  m_bKeepsEdges = false;
  RECT clip = screen;
  RECT previous;
  if (m_system.MapsLateInputWithNewClip() && m_system.GetClip(&previous) &&
      previous.left <= screen.left && previous.top <= screen.top) {
    // With a previous corner of (0,0) and a window from (100,50) to (500,400), the clip becomes
    // (0,0) to (500,400).
    clip.left = previous.left;
    clip.top = previous.top;
    m_bKeepsEdges = true;
    m_ptOrigin = {screen.left, screen.top};
  }
  m_system.SetClip(&clip);
}

void CCursorConfinement::Free() {
  m_bKeepsEdges = false;
  m_system.SetClip(nullptr);
}

POINT CCursorConfinement::ClientPoint(LPARAM lParam) {
  // Signed: while the window holds the capture the mouse can be left of or above it.
  POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // With the origin at (100,50), a client point (-30,20) becomes (0,20) and the cursor is put at
  // (100,70).
  if (m_bKeepsEdges && (p.x < 0 || p.y < 0)) {
    if (p.x < 0) p.x = 0;
    if (p.y < 0) p.y = 0;
    m_system.SetCursorTo(m_ptOrigin.x + p.x, m_ptOrigin.y + p.y);
  }
  return p;
}
