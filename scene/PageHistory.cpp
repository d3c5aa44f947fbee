/*
 * Keeps a row of states and a position for each page. Record cuts the row off after the position
 * and appends a state; Undo and Redo only move the position and copy out the state they reach.
 * Start or a first Record lays the base state, which is no step itself.
 */
#include "scene/PageHistory.h"

void CPageHistory::Start(int page, const Records& records) {
  Row& row = m_rows[page];
  if (!row.states.empty()) return;
  row.states.push_back({records, false});
  row.at = 0;
}

bool CPageHistory::Record(int page, const Records& records, bool clear) {
  Row& row = m_rows[page];
  if (row.states.empty()) {
    // Changed before its history began: the change itself cannot be undone, the page can be
    // from here on.
    row.states.push_back({records, false});
    row.at = 0;
    return false;
  }
  if (row.states[row.at].records == records) return false;
  // With six states and two undos the position is 3: states 4 and 5 go, and the new one becomes 4.
  row.states.resize(row.at + 1);
  row.states.push_back({records, clear});
  if (row.states.size() > static_cast<size_t>(MAX_STEPS) + 1) row.states.erase(row.states.begin());
  row.at = row.states.size() - 1;
  return true;
}

void CPageHistory::Replace(int page, const Records& records) {
  Row& row = m_rows[page];
  if (row.states.empty()) return;
  row.states[row.at].records = records;
}

const CPageHistory::Row* CPageHistory::Find(int page) const {
  auto found = m_rows.find(page);
  // Replace can leave an empty row behind for an unknown page; it counts as none, so callers may
  // index the state unchecked.
  return found == m_rows.end() || found->second.states.empty() ? nullptr : &found->second;
}

bool CPageHistory::CanUndo(int page) const {
  const Row* row = Find(page);
  return row && row->at > 0;
}

bool CPageHistory::CanRedo(int page) const {
  const Row* row = Find(page);
  return row && row->at + 1 < row->states.size();
}

bool CPageHistory::Undo(int page, Move& move) {
  if (!CanUndo(page)) return false;
  Row& row = m_rows[page];
  // The mark belongs to the step into a state, so it is read before stepping back; Redo reads it
  // after stepping forward.
  move.bClear = row.states[row.at].bClear;
  --row.at;
  move.records = row.states[row.at].records;
  return true;
}

bool CPageHistory::Redo(int page, Move& move) {
  if (!CanRedo(page)) return false;
  Row& row = m_rows[page];
  ++row.at;
  move.bClear = row.states[row.at].bClear;
  move.records = row.states[row.at].records;
  return true;
}

bool CPageHistory::PutFirst(int page, const Records& records) {
  if (CanUndo(page)) return false;
  Row& row = m_rows[page];
  if (row.states.empty()) row.states.push_back({Records(), false});
  // With nothing to undo the history stands at the front, which moves to index 1; redo states stay
  // behind it.
  row.states.front().bClear = true;
  row.states.insert(row.states.begin(), State{records, false});
  row.at = 1;
  return true;
}

CPageHistory::Records CPageHistory::Current(int page) const {
  const Row* row = Find(page);
  return row ? row->states[row->at].records : Records();
}

int CPageHistory::Steps(int page) const {
  const Row* row = Find(page);
  return row ? static_cast<int>(row->states.size()) - 1 : 0;
}
