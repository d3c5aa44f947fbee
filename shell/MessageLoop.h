// The user-interface thread's message loop.
//
// Every message waiting is dispatched first; once the queue is empty the idle work runs (it
// presents the scene's dirty rectangles and saves a changed page), and then the thread blocks
// until the next message arrives. Nothing wakes it on a period: whatever has work for an idle
// turn (input, a paint, a timer, the page writer's "tried") arrives as a message.
#pragma once

#include <functional>

#include "base/Platform.h"

// Returns the wParam of WM_QUIT.
WPARAM RunMessageLoop(const std::function<void()>& idle);
