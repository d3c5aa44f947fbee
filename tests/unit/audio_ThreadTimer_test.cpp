// The native stand-in for the multimedia timer: killed timers' threads do not pile up while a
// song restarts over and over (each restart kills one timer and starts the next), nor do the
// one-shot timers that fired (a song sets one for each wake-up); a fired one-shot is no longer
// there to kill, as with timeKillEvent.
#include "audio/ThreadTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef __linux__
#include <pthread.h>

#include <cstdio>
#endif

namespace {

#ifdef __linux__
// The address space mapped, in kB: an unjoined thread keeps its stack mapped after it ends.
long MappedKilobytes() {
  long kb = -1;
  if (FILE* status = fopen("/proc/self/status", "r")) {
    char line[256];
    while (fgets(line, sizeof line, status))
      if (sscanf(line, "VmSize: %ld", &kb) == 1) break;
    fclose(status);
  }
  return kb;
}

// The stack size a new thread gets.
long ThreadStackKilobytes() {
  pthread_attr_t attr;
  size_t bytes = 0;
  if (pthread_getattr_default_np(&attr) == 0) {
    pthread_attr_getstacksize(&attr, &bytes);
    pthread_attr_destroy(&attr);
  }
  return long(bytes / 1024);
}

std::atomic<int> g_nCalls{0};

void CALLBACK CountCall(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) { ++g_nCalls; }

// Waits (up to a generous limit, not a timing assertion) for the timer's first call.
bool WaitForCall(int before) {
  for (int i = 0; i < 5000 && g_nCalls.load() == before; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return g_nCalls.load() != before;
}
#endif

TEST(ThreadTimer, KilledTimersThreadsAreLetGo) {
#ifndef __linux__
  GTEST_SKIP() << "counts the threads in /proc";
#else
  const int kTimers = 100;
  CThreadTimer timer;
  const long before = MappedKilobytes();
  const long stack = ThreadStackKilobytes();
  ASSERT_GT(before, 0);
  ASSERT_GT(stack, 0);
  for (int i = 0; i < kTimers; ++i) {
    const int calls = g_nCalls.load();
    const UINT id = timer.SetEvent(1, CountCall, 0, TIME_PERIODIC);
    ASSERT_NE(0u, id);
    ASSERT_TRUE(WaitForCall(calls));
    EXPECT_EQ(MMRESULT(MMSYSERR_NOERROR), timer.KillEvent(id));
  }
  // A killed thread leaves at its next wake-up and a later start joins it; a few stacks may
  // stay cached by the C library, far fewer than one per timer.
  long grown = MappedKilobytes() - before;
  for (int i = 0; i < 5000 && grown >= kTimers / 4 * stack; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    timer.KillEvent(timer.SetEvent(1, CountCall, 0, TIME_PERIODIC));
    grown = MappedKilobytes() - before;
  }
  EXPECT_LT(grown, kTimers / 4 * stack) << "kB still mapped; stack " << stack << " kB";
#endif
}

TEST(ThreadTimer, FiredOneShotTimersAreLetGo) {
#ifndef __linux__
  GTEST_SKIP() << "counts the threads in /proc";
#else
  const int kTimers = 100;
  CThreadTimer timer;
  const long before = MappedKilobytes();
  const long stack = ThreadStackKilobytes();
  ASSERT_GT(before, 0);
  ASSERT_GT(stack, 0);
  UINT last = 0;
  for (int i = 0; i < kTimers; ++i) {
    const int calls = g_nCalls.load();
    last = timer.SetEvent(1, CountCall, 0, TIME_ONESHOT);
    ASSERT_NE(0u, last);
    ASSERT_TRUE(WaitForCall(calls));
  }
  long grown = MappedKilobytes() - before;
  for (int i = 0; i < 5000 && grown >= kTimers / 4 * stack; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int calls = g_nCalls.load();
    last = timer.SetEvent(1, CountCall, 0, TIME_ONESHOT);
    WaitForCall(calls);
    grown = MappedKilobytes() - before;
  }
  EXPECT_LT(grown, kTimers / 4 * stack) << "kB still mapped; stack " << stack << " kB";
  // Let go by the next start, once its thread has returned.
  for (int i = 0; i < 5000; ++i) {
    const int calls = g_nCalls.load();
    const UINT next = timer.SetEvent(1, CountCall, 0, TIME_ONESHOT);
    WaitForCall(calls);
    if (timer.KillEvent(last) == MMRESULT(MMSYSERR_INVALPARAM)) break;
    last = next;
  }
  EXPECT_EQ(MMRESULT(MMSYSERR_INVALPARAM), timer.KillEvent(last));
#endif
}

}  // namespace
