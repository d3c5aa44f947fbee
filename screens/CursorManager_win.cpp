/*
 * Tracks the cursor mode together with a latch that restricts mode changes after a hide request,
 * and sets the loaded cursor that belongs to the mode.
 */
#include "screens/CursorManager.h"

CCursorManager g_CursorManager;

CCursorManager::CCursorManager() : m_ahCursor{}, m_nMode(CURSOR_ARROW), m_bHidden(0) {}

void CCursorManager::SetMode(int mode) {
  if (m_bHidden && mode != CURSOR_ARROW) {
    // While a peeled sticker is carried only the arrow may show the cursor again.
    if (m_nMode != CURSOR_HIDDEN) {
      ShowCursor(FALSE);
      m_nMode = CURSOR_HIDDEN;
    }
    return;
  }
  if (mode == CURSOR_HIDDEN) {
    ShowCursor(FALSE);
    m_bHidden = 1;
  }
  // This tests the old mode: hidden to hidden after ClearLatch counts down once and up once. The
  // arrow leaves the latch set, so a later flip mode hides the cursor again.
  if (m_nMode == CURSOR_HIDDEN) ShowCursor(TRUE);
  m_nMode = mode;
}

void CCursorManager::Apply() const {
  if (m_nMode == CURSOR_HIDDEN) return;
  HCURSOR cursor = GetCursor(m_nMode);
  if (cursor) SetCursor(cursor);
}

void CCursorManager::LoadCursors(HINSTANCE instance) {
  for (int i = 0; i < CURSOR_COUNT; ++i) {
    m_ahCursor[i] =
        static_cast<HCURSOR>(LoadImageA(instance, CURSOR_NAMES[i], IMAGE_CURSOR, 0, 0, 0));
  }
}

HCURSOR CCursorManager::GetCursor(int mode) const {
  if (mode < 0 || mode >= CURSOR_COUNT) return nullptr;
  return m_ahCursor[mode];
}
