// CDirtyRectList: the rectangles of the scene that changed since the last repaint.
//
// New rectangles go to the front. A rectangle that overlaps the front entry is merged into it
// and into nothing else, which keeps every report constant-time; a dragged sticker's burst of
// overlapping reports thus collapses into one growing rectangle. Entries may overlap each
// other or be empty.
#pragma once

#include <list>

#include "base/Platform.h"

class CDirtyRectList {
 public:
  void Add(const RECT& rect);
  bool IsEmpty() const { return m_Rects.empty(); }
  int GetCount() const { return static_cast<int>(m_Rects.size()); }
  void Clear() { m_Rects.clear(); }

  // Front to back.
  std::list<RECT>::const_iterator begin() const { return m_Rects.begin(); }
  std::list<RECT>::const_iterator end() const { return m_Rects.end(); }

  // Composes every entry, front to back, before presenting any, then empties the list, so
  // that the window never shows a half-composed picture. present gets the whole list at once,
  // so that one pair of device contexts can serve all of its rectangles; an empty list calls
  // neither.
  template <typename ComposeFn, typename PresentFn>
  void Flush(ComposeFn compose, PresentFn present) {
    if (m_Rects.empty()) return;
    for (const RECT& r : m_Rects) {
      RECT copy = r;
      compose(&copy);
    }
    present(*this);
    m_Rects.clear();
  }

 private:
  std::list<RECT> m_Rects;
};
