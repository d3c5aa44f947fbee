// The message loop on a thread of its own, with a window that records its messages and an idle
// work that records its turns. An idle turn runs once each time the queue has been emptied,
// after every message waiting; between messages the thread blocks, so an idle album does not
// wake at all. Each "idle" in a log is one wake-up of the loop.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/MessageLoop.h"

namespace {

const UINT kRecorded = WM_APP + 1;   // wParam: the number logged
const UINT kPostThree = WM_APP + 2;  // posts three kRecorded to its window

class CLoopRig {
 public:
  explicit CLoopRig(std::function<void(CLoopRig&)> idle = nullptr) : m_Idle(std::move(idle)) {
    m_Thread = std::thread([this] { Run(); });
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Window != nullptr; });
  }
  ~CLoopRig() {
    if (m_Thread.joinable()) Quit(0);
  }

  HWND Window() const { return m_Window; }
  WPARAM Quit(WPARAM code) {
    PostThreadMessageA(m_nThreadId, WM_QUIT, code, 0);
    m_Thread.join();
    return m_nExitCode;
  }
  void Log(const std::string& entry) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Log.push_back(entry);
    m_Changed.notify_all();
  }
  std::vector<std::string> Entries() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Log;
  }
  // Waits until the log holds `count` entries, the last an idle turn; false after a generous
  // limit, so that a loop that never gets there fails rather than hangs.
  bool WaitForIdle(size_t count) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Changed.wait_for(lock, std::chrono::seconds(20),
                              [&] { return m_Log.size() >= count && m_Log.back() == "idle"; });
  }

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CLoopRig* rig = reinterpret_cast<CLoopRig*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (rig && message == kRecorded) {
      rig->Log("message " + std::to_string(wParam));
      return 0;
    }
    if (message == kPostThree) {
      for (WPARAM i = 1; i <= 3; ++i) PostMessageA(wnd, kRecorded, wParam + i, 0);
      return 0;
    }
    return DefWindowProcA(wnd, message, wParam, lParam);
  }

  void Run() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VelloraLoopTest";
    RegisterClassA(&wc);
    HWND wnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               wc.hInstance, nullptr);
    SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_nThreadId = GetCurrentThreadId();
    {
      std::lock_guard<std::mutex> lock(m_Mutex);
      m_Window = wnd;
      m_Changed.notify_all();
    }
    m_nExitCode = RunMessageLoop([this] {
      Log("idle");
      if (m_Idle) m_Idle(*this);
    });
    DestroyWindow(wnd);
  }

  std::function<void(CLoopRig&)> m_Idle;
  std::mutex m_Mutex;
  std::condition_variable m_Changed;
  std::vector<std::string> m_Log;
  HWND m_Window = nullptr;
  DWORD m_nThreadId = 0;
  WPARAM m_nExitCode = 0;
  std::thread m_Thread;
};

void Pause(int milliseconds) { Sleep(milliseconds); }

TEST(MessageLoop, AnIdleLoopBlocksAndWakesOnlyForMessages) {
  CLoopRig rig;
  ASSERT_TRUE(rig.WaitForIdle(1));
  // Long enough for a loop that woke on a period to wake many times; a blocked one never does.
  Pause(300);
  EXPECT_EQ(std::vector<std::string>({"idle"}), rig.Entries());
  std::vector<std::string> expected = {"idle"};
  for (int i = 1; i <= 3; ++i) {
    PostMessageA(rig.Window(), kRecorded, i, 0);
    expected.push_back("message " + std::to_string(i));
    expected.push_back("idle");  // presented at once after the message, then blocked again
    ASSERT_TRUE(rig.WaitForIdle(expected.size())) << "message " << i;
    Pause(100);
  }
  EXPECT_EQ(expected, rig.Entries());
  EXPECT_EQ(7u, rig.Quit(7));
  EXPECT_EQ(expected, rig.Entries()) << "WM_QUIT ends the loop without an idle turn";
}

TEST(MessageLoop, EveryMessageWaitingGoesBeforeTheIdleTurn) {
  CLoopRig rig;
  ASSERT_TRUE(rig.WaitForIdle(1));
  PostMessageA(rig.Window(), kPostThree, 10, 0);
  ASSERT_TRUE(rig.WaitForIdle(5));
  Pause(100);
  EXPECT_EQ(std::vector<std::string>({"idle", "message 11", "message 12", "message 13", "idle"}),
            rig.Entries());
}

// The idle work may look at the queue itself (a notice runs a loop of its own): a message that
// came meanwhile is not left waiting for the next one.
TEST(MessageLoop, AMessageSeenDuringTheIdleTurnIsNotLeftWaiting) {
  bool posted = false;
  CLoopRig rig([&](CLoopRig& self) {
    if (posted) return;
    posted = true;
    PostMessageA(self.Window(), kRecorded, 1, 0);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  });
  const bool handled = rig.WaitForIdle(3);
  if (!handled) PostMessageA(rig.Window(), kRecorded, 2, 0);  // let the loop go on, to end it
  EXPECT_TRUE(handled);
  EXPECT_EQ(std::vector<std::string>({"idle", "message 1", "idle"}), rig.Entries());
}

}  // namespace
