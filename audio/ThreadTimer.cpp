#include "audio/ThreadTimer.h"

#include <chrono>
#include <initializer_list>

CThreadTimer::~CThreadTimer() {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    for (auto& timer : m_Live) timer->killed = true;
    for (auto& timer : m_Live) m_Killed.push_back(std::move(timer));
    m_Live.clear();
  }
  Drain();
}

UINT CThreadTimer::SetEvent(UINT delay, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
  if (delay == 0 || !callback) return 0;
  std::lock_guard<std::mutex> lock(m_Lock);
  // Every wake-up of a song and every restart starts a thread; the finished ones go here.
  ReapFinished();
  auto timer = std::make_unique<Timer>();
  timer->id = m_nNextId++;
  if (m_nNextId == 0) m_nNextId = 1;
  Timer* self = timer.get();
  const bool periodic = (flags & TIME_PERIODIC) != 0;
  // The thread reads only its own record, which lives until the thread has been joined.
  timer->thread = std::thread([self, delay, callback, user, periodic] {
    const auto period = std::chrono::milliseconds(delay);
    auto due = std::chrono::steady_clock::now() + period;
    while (!self->killed) {
      std::this_thread::sleep_until(due);
      if (self->killed) break;
      callback(self->id, 0, user, 0, 0);
      if (!periodic) break;
      due += period;
      const auto now = std::chrono::steady_clock::now();
      if (due < now) due = now;  // a late callback does not cause a burst of catch-up calls
    }
    self->done = true;
  });
  const UINT id = timer->id;
  m_Live.push_back(std::move(timer));
  return id;
}

MMRESULT CThreadTimer::KillEvent(UINT timerId) {
  std::lock_guard<std::mutex> lock(m_Lock);
  for (auto it = m_Live.begin(); it != m_Live.end(); ++it) {
    if ((*it)->id == timerId) {
      (*it)->killed = true;
      m_Killed.push_back(std::move(*it));
      m_Live.erase(it);
      return MMSYSERR_NOERROR;
    }
  }
  return MMSYSERR_INVALPARAM;
}

void CThreadTimer::ReapFinished() {
  // A one-shot timer that has fired is finished as a killed one is; killing it later then
  // finds no timer, as timeKillEvent does.
  for (auto* list : {&m_Killed, &m_Live}) {
    for (auto it = list->begin(); it != list->end();) {
      if ((*it)->done) {
        if ((*it)->thread.joinable()) (*it)->thread.join();  // only its return is left
        it = list->erase(it);
      } else {
        ++it;
      }
    }
  }
}

void CThreadTimer::Drain() {
  std::vector<std::unique_ptr<Timer>> done;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    done.swap(m_Killed);
  }
  for (auto& timer : done) {
    if (timer->thread.joinable()) timer->thread.join();
  }
}
