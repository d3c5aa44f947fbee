// A cell picture that shows the cell of a button state. Two-cell pictures have up and down
// faces, four-cell pictures normal, hover, pressed and peeled. Windows-only.
#pragma once

#include "imaging/CellDIBSection.h"

// What a button shows; the values are the cells of a four-cell picture, BUTTON_RESET aside.
enum ButtonState {
  BUTTON_NORMAL = 0,  // up
  BUTTON_HOVER = 1,   // the mouse over a sticker slot
  BUTTON_DOWN = 2,    // pressed
  BUTTON_PEELED = 3,  // a slot released over itself: kept until a reset
  BUTTON_RESET = 5,   // back to normal from any state, a peeled slot too
};

class CStateBitmap : public CCellDIBSection {
 public:
  CStateBitmap();
  ~CStateBitmap() override;

  // Records the state and draws its cell at dest ((0, 0) when dest is null).
  int SetState(HDC hdc, int state, const POINT* dest);

  int GetState() const { return m_nState; }
  int GetCell() const { return m_nCell; }

  // The state rule alone, without drawing: the state stored for a request.
  static int NextState(int current, int requested);
  // The cell shown for a stored state, given the picture's cell count and the cell shown now.
  static int CellForState(int cellCount, int state, int currentCell);

 private:
  int m_nState;
  int m_nCell;
};
