// CPageStore: each page's newest records on their way to its save file.
//
// A page is handed over as the records its file is to hold. Until a write of exactly those
// records has succeeded they are the page's truth: restoring the page takes them rather than
// the file, so a page whose save is still queued or has failed comes back as the child left
// it. A failed save is tried again at the next chance (the next save of any page, Retry).
//
// Without StartWriter every save is written at once on the caller's thread. With it, one
// writer thread of the store's own does the writing, so that a slow or busy disk never stalls
// the window; the newest records of a page replace any not yet written. Flush waits until
// every queued save has been tried.
#pragma once

#include <array>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class CPageStore {
 public:
  typedef std::array<int, 5> Record;  // sticker id, x, y, layer, flipped
  typedef std::vector<Record> Records;
  // Writes one page's file; true when it is complete on disk.
  typedef std::function<bool(int page, const Records& records)> Writer;

  explicit CPageStore(Writer writer);
  ~CPageStore();
  CPageStore(const CPageStore&) = delete;
  CPageStore& operator=(const CPageStore&) = delete;

  // tried, when given, is called on the writer thread after each round of saves it has tried,
  // so that whoever tells about a failed save can look at once rather than on a period.
  void StartWriter(std::function<void()> tried = nullptr);
  // Queues the page's records (or writes them now, without the writer thread). The result is
  // whether they are on disk when it returns.
  bool Save(int page, const Records& records);
  // The records of a page that are not yet known to be on disk.
  bool Pending(int page, Records& records);
  // Whether any page is not yet known to be on disk.
  bool AnyPending();
  // Failed saves are tried again (at once, without the writer thread).
  void Retry();
  // Waits until every queued save has been tried once.
  void Flush();
  // True once in the store's life, after the first save that failed.
  bool TakeFailure();

 private:
  struct Page {
    Records records;
    unsigned long long generation = 0;
    unsigned long long tried = 0;  // the generation last tried; 0: none
    bool failed = false;
  };

  bool Queued() const;
  // Failed pages are to be tried again; false when there are none. The lock is held.
  bool MarkFailedForRetry();
  // Wakes the writer thread, or without one writes at once (then true). The lock is held on
  // entry; with the thread it is let go.
  bool WriteOrWake(std::unique_lock<std::mutex>& lock);
  void Run();
  // Tries the pages that want it; the lock is held on entry and exit, not while writing.
  void WriteQueued(std::unique_lock<std::mutex>& lock);

  Writer m_writer;
  std::function<void()> m_tried;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::map<int, Page> m_pages;
  unsigned long long m_nGeneration = 0;
  bool m_bWriting = false;
  bool m_bStop = false;
  bool m_bFailureSeen = false;
  bool m_bFailureToTell = false;
  std::thread m_thread;
};
