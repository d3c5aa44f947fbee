/*
 * Holds the newest records of each page in a map until the writer callback has stored them. Save
 * gives them a new generation number, and a page is queued while its last tried generation
 * differs. WriteQueued does the writing, on the caller's thread or, after StartWriter, on the one
 * that Run occupies. One mutex guards the shared state but is released around the callback.
 */
#include "scene/PageStore.h"

CPageStore::CPageStore(Writer writer) : m_writer(std::move(writer)) {}

CPageStore::~CPageStore() {
  if (!m_thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStop = true;
  }
  m_wake.notify_all();
  m_thread.join();
}

void CPageStore::StartWriter(std::function<void()> tried) {
  if (m_thread.joinable()) return;
  m_tried = std::move(tried);
  m_thread = std::thread([this] { Run(); });
}

bool CPageStore::Queued() const {
  for (const auto& page : m_pages) {
    if (page.second.tried != page.second.generation) return true;
  }
  return false;
}

bool CPageStore::Save(int page, const Records& records) {
  std::unique_lock<std::mutex> lock(m_mutex);
  Page& p = m_pages[page];
  p.records = records;
  p.generation = ++m_nGeneration;
  // The next chance for pages whose save failed.
  MarkFailedForRetry();
  // With the writer thread the lock is already released here, so the map must not be read; false
  // then means only queued. Otherwise a page gone from the map was written.
  if (!WriteOrWake(lock)) return false;
  return m_pages.find(page) == m_pages.end();
}

bool CPageStore::MarkFailedForRetry() {
  bool any = false;
  for (auto& page : m_pages) {
    if (!page.second.failed) continue;
    // Generations start at 1, so 0 never matches and the page counts as queued again.
    page.second.tried = 0;
    any = true;
  }
  return any;
}

bool CPageStore::WriteOrWake(std::unique_lock<std::mutex>& lock) {
  if (m_thread.joinable()) {
    lock.unlock();
    m_wake.notify_one();
    return false;
  }
  WriteQueued(lock);
  return true;
}

bool CPageStore::Pending(int page, Records& records) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_pages.find(page);
  if (found == m_pages.end()) return false;
  records = found->second.records;
  return true;
}

bool CPageStore::AnyPending() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return !m_pages.empty();
}

void CPageStore::Retry() {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (MarkFailedForRetry()) WriteOrWake(lock);
}

void CPageStore::Flush() {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_thread.joinable()) {
    WriteQueued(lock);
    return;
  }
  // A page stops being queued as its write begins, so the writing flag is needed to wait for the
  // last one.
  m_done.wait(lock, [this] { return !m_bWriting && !Queued(); });
}

bool CPageStore::TakeFailure() {
  std::lock_guard<std::mutex> lock(m_mutex);
  const bool tell = m_bFailureToTell;
  m_bFailureToTell = false;
  return tell;
}

void CPageStore::WriteQueued(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    auto next = m_pages.end();
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it) {
      if (it->second.tried != it->second.generation) {
        next = it;
        break;
      }
    }
    if (next == m_pages.end()) return;
    const int page = next->first;
    const unsigned long long generation = next->second.generation;
    const Records records = next->second.records;
    // Marked before the outcome is known, so that a failing page is not picked again at once,
    // which would loop forever.
    next->second.tried = generation;
    m_bWriting = true;
    lock.unlock();
    const bool written = m_writer(page, records);
    lock.lock();
    m_bWriting = false;
    // The page may have changed again meanwhile: those records are still to be written.
    const auto now = m_pages.find(page);
    if (now == m_pages.end()) continue;
    if (written) {
      // If generation 5 was written while a Save made it 6, the entry stays and the next pass
      // writes 6.
      if (now->second.generation == generation) m_pages.erase(now);
    } else {
      now->second.failed = true;
      // Told once in a run: a child cannot do more about it than a parent told once.
      if (!m_bFailureSeen) m_bFailureToTell = true;
      m_bFailureSeen = true;
    }
  }
}

void CPageStore::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_bStop || Queued(); });
    WriteQueued(lock);
    m_done.notify_all();
    if (m_tried) {
      // The callback runs unlocked so that it can call TakeFailure, which takes the same mutex.
      lock.unlock();
      m_tried();
      lock.lock();
    }
    if (m_bStop) return;
  }
}
