#include "imaging/StateBitmap.h"

namespace {

constexpr int kReset = 5;
constexpr int kPeeled = 3;
constexpr int kInitialState = 5;

}  // namespace

CStateBitmap::CStateBitmap() : m_nState(kInitialState), m_nCell(0) {}

CStateBitmap::~CStateBitmap() = default;

int CStateBitmap::NextState(int current, int requested) {
  if (requested == kReset) return 0;
  // A peeled slot keeps its picture until it is reset.
  if (current == kPeeled) return kPeeled;
  return requested;
}

int CStateBitmap::CellForState(int cellCount, int state, int currentCell) {
  switch (cellCount) {
    case 2:
      if (state == 0) return 0;
      if (state == 2) return 1;
      return currentCell;
    case 4:
      if (state >= 0 && state <= 3) return state;
      return currentCell;
    default:
      return currentCell;
  }
}

int CStateBitmap::SetState(HDC hdc, int state, const POINT* dest) {
  m_nState = NextState(m_nState, state);
  const int cellCount = m_pDescriptor ? m_pDescriptor->cellCount : 0;
  m_nCell = CellForState(cellCount, m_nState, m_nCell);
  const POINT origin = dest ? *dest : POINT{0, 0};
  return DrawCell(hdc, m_nCell, origin);
}
