// Periodic and one-shot timers on their own threads, with the multimedia timer's contract.
//
// Each timer runs a thread that calls its callback every period until it is killed. As with
// timeKillEvent, KillEvent does not wait: a callback that has already begun (or is just about
// to) still runs, and KillEvent may be called from inside the timer's own callback. Drain waits
// for the threads of killed timers; it must not be called from a callback or while holding a
// lock that a callback takes.
#pragma once

#include "base/Platform.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CThreadTimer {
 public:
  CThreadTimer() = default;
  ~CThreadTimer();
  CThreadTimer(const CThreadTimer&) = delete;
  CThreadTimer& operator=(const CThreadTimer&) = delete;

  // Returns the timer's identifier (never 0), or 0 for a delay of 0.
  UINT SetEvent(UINT delay, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);
  MMRESULT KillEvent(UINT timerId);
  void Drain();

 private:
  // Joins the killed and fired one-shot timers whose threads have finished; called with m_Lock
  // held.
  void ReapFinished();

  struct Timer {
    UINT id;
    std::atomic<bool> killed{false};
    std::atomic<bool> done{false};  // the thread has left its loop and calls nothing more
    std::thread thread;
  };

  std::mutex m_Lock;
  UINT m_nNextId = 1;
  std::vector<std::unique_ptr<Timer>> m_Live;
  std::vector<std::unique_ptr<Timer>> m_Killed;
};
