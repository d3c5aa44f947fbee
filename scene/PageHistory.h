// CPageHistory: each page's steps, for undo and redo, for as long as the program runs.
//
// A page's history is the row of pages it has been, oldest first, and where it stands in that
// row. It starts at the page as first shown; every change the child makes adds the page as it
// is now and drops whatever undos had left to redo. At most MAX_STEPS steps are kept per page:
// the oldest goes first. Each page has its own row, so turning pages, printing and dialogs
// leave them all as they were. A step remembers whether it was a clear, so that undoing and
// redoing it can keep the page's cleared file in step.
#pragma once

#include <map>
#include <vector>

#include "scene/PageStore.h"

class CPageHistory {
 public:
  typedef CPageStore::Records Records;
  static constexpr int MAX_STEPS = 100;

  // Where one undo or redo went: the page to show, and whether the step was a clear.
  struct Move {
    Records records;
    bool bClear = false;
  };

  // The page as it is when first shown; later calls for the same page change nothing.
  void Start(int page, const Records& records);
  // The page is now records: one step when they differ from where its history stands.
  bool Record(int page, const Records& records, bool clear);
  // What is shown after an undo or a redo may be stored a little differently (restacking): the
  // history then stands at exactly what is shown.
  void Replace(int page, const Records& records);
  bool CanUndo(int page) const;
  bool CanRedo(int page) const;
  // False, and nothing moves, when there is no step that way.
  bool Undo(int page, Move& move);
  bool Redo(int page, Move& move);
  // A page from before the history began (the page before a clear of an earlier run) becomes
  // its first, reached from it by a clear, so that an undo brings it back and a redo clears
  // it again. Only where there is nothing left to undo.
  bool PutFirst(int page, const Records& records);
  // Where the page's history stands; empty for a page not shown yet.
  Records Current(int page) const;
  int Steps(int page) const;

 private:
  struct State {
    Records records;
    bool bClear = false;  // reached from the one before by a clear
  };
  struct Row {
    std::vector<State> states;
    size_t at = 0;
  };
  const Row* Find(int page) const;
  std::map<int, Row> m_rows;
};
