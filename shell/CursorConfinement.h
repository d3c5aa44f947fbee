// CCursorConfinement: confines the cursor to a window while a sticker is dragged, so that the
// window's mouse messages tell where the button was let go however late they are read in.
//
// Wine keeps a full-screen window's cursor in a confinement of its own, from the screen's
// corner. A button event that the X server made under one confinement but that is read in
// after the next one is set is mapped with the new one's corner: with the scene window's
// corner that puts a release made just as the drag starts the window's offset away from
// where it was made, clamped into the window. Whether a late event was made before or after
// the change cannot be told from its message. So under Wine the confinement keeps the corner
// that held before and confines only the right and bottom edges; a point left of or above the
// window is taken at the window's edge, where the cursor is put back, as the system would have
// kept it. Elsewhere the cursor is confined to the window itself.
#pragma once

#include "base/Platform.h"

class CCursorConfinement {
 public:
  // The calls it makes: the system's by default, a recorder in tests.
  class System {
   public:
    virtual ~System() = default;
    virtual bool GetClip(RECT* clip) = 0;
    virtual void SetClip(const RECT* clip) = 0;
    virtual void SetCursorTo(int x, int y) = 0;
    // Whether input read in late is mapped with the confinement of the moment (Wine).
    virtual bool MapsLateInputWithNewClip() = 0;
  };

  CCursorConfinement();  // the system's calls
  explicit CCursorConfinement(System& system);

  // Confines the cursor to screen, the window's rectangle on the screen.
  void Confine(const RECT& screen);
  void Free();
  // The client point of a mouse message of the confined window: its lParam's, signed, and
  // while the left and top edges are kept here, not left of or above the window.
  POINT ClientPoint(LPARAM lParam);

 private:
  System& m_system;
  bool m_bKeepsEdges = false;
  POINT m_ptOrigin = {0, 0};  // the window's left top on the screen
};
