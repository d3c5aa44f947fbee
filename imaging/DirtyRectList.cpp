/*
 * Tests for overlap with IntersectRect, which is false for empty or merely touching rectangles, so
 * those become new entries.
 */
#include "imaging/DirtyRectList.h"

void CDirtyRectList::Add(const RECT& rect) {
  if (!m_Rects.empty()) {
    RECT overlap;
    RECT& front = m_Rects.front();
    if (IntersectRect(&overlap, &rect, &front)) {
      RECT merged;
      UnionRect(&merged, &front, &rect);
      front = merged;
      return;
    }
  }
  m_Rects.push_front(rect);
}
