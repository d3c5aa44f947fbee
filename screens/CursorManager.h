// CCursorManager: which of the six cursors the scene window shows, and the hiding of the
// cursor while a freshly peeled sticker follows the mouse. The mode doubles as the scene's
// interaction mode (flip or remove armed). Hiding and showing are paired through the hidden
// latch so that the system's cursor display count never drifts. The cursor handles are
// loaded once at start-up and never destroyed. Windows-only.
#pragma once

#include "base/Platform.h"
#include "resources/Assets.h"

class CCursorManager {
 public:
  CCursorManager();

  // Changes the mode under the hide and show rules of the latch.
  void SetMode(int mode);
  // Shows the current mode's cursor unless the mode is hidden.
  void Apply() const;

  // Loads the six cursors from the module's resources by name (CURSOR_NAMES), in mode order.
  void LoadCursors(HINSTANCE instance);
  // The cursor of a visible mode, or null.
  HCURSOR GetCursor(int mode) const;
  HCURSOR GetArrowCursor() const { return m_ahCursor[CURSOR_ARROW]; }
  int GetMode() const { return m_nMode; }
  // The cursor the scene window shows now: null while hidden, as CURSOR_HIDDEN lies outside
  // the loaded cursors.
  HCURSOR GetModeCursor() const { return GetCursor(m_nMode); }
  int IsLatched() const { return m_bHidden; }
  // A drop ends the drag that hid the cursor: the next mode shows it again.
  void ClearLatch() { m_bHidden = 0; }

  // Written only through the methods above; tests read them.
  HCURSOR m_ahCursor[CURSOR_COUNT];
  int m_nMode;
  int m_bHidden;  // set by a request for CURSOR_HIDDEN; the scene view clears it on a drop
};

extern CCursorManager g_CursorManager;
