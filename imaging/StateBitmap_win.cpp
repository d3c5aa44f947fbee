/*
 * Each request passes through two rules, first to a stored state, then from that state to a cell,
 * which is drawn even when nothing changed.
 */
#include "imaging/StateBitmap.h"

CStateBitmap::CStateBitmap() : m_nState(BUTTON_RESET), m_nCell(0) {}

CStateBitmap::~CStateBitmap() = default;

int CStateBitmap::NextState(int current, int requested) {
  if (requested == BUTTON_RESET) return BUTTON_NORMAL;
  // A peeled slot keeps its picture until it is reset.
  if (current == BUTTON_PEELED) return BUTTON_PEELED;
  return requested;
}

int CStateBitmap::CellForState(int cellCount, int state, int currentCell) {
  switch (cellCount) {
    case 2:
      if (state == BUTTON_NORMAL) return 0;
      if (state == BUTTON_DOWN) return 1;
      // Hover and peeled have no face of their own here: hover after pressed leaves cell 1
      // showing.
      return currentCell;
    case 4:
      if (state >= BUTTON_NORMAL && state <= BUTTON_PEELED) return state;
      return currentCell;
    default: return currentCell;
  }
}

int CStateBitmap::SetState(HDC hdc, int state, const POINT* dest) {
  m_nState = NextState(m_nState, state);
  // Without a descriptor the count is 0: the state is still recorded, but the cell stays.
  const int cellCount = m_pDescriptor ? m_pDescriptor->cellCount : 0;
  m_nCell = CellForState(cellCount, m_nState, m_nCell);
  const POINT origin = dest ? *dest : POINT{0, 0};
  return DrawCell(hdc, m_nCell, origin);
}
