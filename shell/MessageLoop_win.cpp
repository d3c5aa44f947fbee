#include "shell/MessageLoop.h"

WPARAM RunMessageLoop(const std::function<void()>& idle) {
  MSG msg = {};
  for (;;) {
    // One look at the queue per message: what is there is taken at once.
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    idle();
    // Input that is already queued counts too: the idle work may have looked at the queue (a
    // notice's own loop), which would otherwise leave a message waiting until the next one.
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  return msg.wParam;
}
