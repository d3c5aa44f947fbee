/*
 * Routes the messages of two windows to one shared handler. The system calls a window procedure,
 * which runs that window's table inside a try block; the table unpacks the parameters a message
 * needs and passes the handler's result back unchanged. Messages without a case go to
 * DefWindowProcA. The tables take the handler as a parameter and touch no global, so they also
 * work with a handler other than g_MessageHandler.
 */
#include "shell/WindowProcs.h"

#include "shell/AppGlobals.h"
#include "diag/Diagnostics.h"
#include "shell/MessageHandler.h"

// Constructed during static initialisation, before WinMain, so ProgramServices() runs then too and
// can't count on globals of other source files being initialised.
CMessageHandler g_MessageHandler(ProgramServices(), SceneWndProc);

LRESULT DispatchMainMessage(CMessageHandler& h, HWND wnd, UINT message, WPARAM wParam,
                            LPARAM lParam) {
  switch (message) {
    // For WM_CREATE, lParam points to creation data that is valid only while the message is
    // handled.
    case WM_CREATE: return h.OnCreate(wnd, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY: return h.OnDestroy(wnd);
    case WM_PAINT: return h.OnPaint(wnd);
    case WM_CLOSE: return h.OnClose(wnd);
    case WM_QUERYENDSESSION: return h.OnQueryEndSession(wnd);
    case WM_ENDSESSION: return h.OnEndSession(wnd, wParam);
    case WM_CANCELMODE: return h.OnCancelMode(wnd);
    case WM_ERASEBKGND: return h.OnEraseBkgnd(wnd);
    case WM_ACTIVATEAPP: return h.OnActivateApp(wnd, wParam);
    case WM_SETCURSOR: return h.OnSetCursor(wnd);
    case WM_DRAWITEM: return h.OnDrawItem(wnd, wParam, lParam);
    case WM_KEYDOWN: return h.OnKeyDown(wnd, wParam, lParam);
    case WM_CHAR: return h.OnChar(wnd);
    case WM_COMMAND: return h.OnCommand(wnd, wParam);
    case WM_MOUSEMOVE: return h.OnMouseMove(wnd);
    case WM_LBUTTONDOWN: return h.OnLButtonDown(wnd);
    case WM_LBUTTONUP: return h.OnLButtonUp(wnd);
    case UM_CREATE_SCENE_WINDOW: return h.OnCreateSceneWindow(wnd);
    case UM_ACTIVATE_SCREEN: return h.OnActivateScreen(wnd);
    // The default must stay: WM_NCCREATE, for one, arrives here before WM_CREATE, and answering it
    // with 0 would make the window's creation fail.
    default: return DefWindowProcA(wnd, message, wParam, lParam);
  }
}

LRESULT DispatchSceneMessage(CMessageHandler& h, HWND wnd, UINT message, WPARAM wParam,
                             LPARAM lParam) {
  switch (message) {
    case WM_SIZE: return h.OnSceneSize(wnd);
    case WM_PAINT: return h.OnScenePaint(wnd);
    case WM_SETCURSOR: return h.OnSceneSetCursor(wnd);
    case WM_MOUSEMOVE: return h.OnSceneMouseMove(wnd, wParam, lParam);
    case WM_LBUTTONDOWN: return h.OnSceneLButtonDown(wnd, wParam, lParam);
    case WM_LBUTTONUP: return h.OnSceneLButtonUp(wnd, wParam, lParam);
    case WM_RBUTTONDOWN: return h.OnSceneRButtonDown(wnd, wParam, lParam);
    case WM_CAPTURECHANGED: return h.OnSceneCaptureChanged(wnd, reinterpret_cast<HWND>(lParam));
    case WM_CANCELMODE: return h.OnSceneCancelMode(wnd);
    default: return DefWindowProcA(wnd, message, wParam, lParam);
  }
}

// An exception must not unwind through the system's frames; the program carries on.
LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return DispatchMainMessage(g_MessageHandler, wnd, message, wParam, lParam);
  } catch (...) {
    LogMessage("MainWndProc: exception in message %u", message);
    // To the system 0 is a real answer, whose meaning depends on the message: after WM_CREATE it
    // lets creation go on, after WM_QUERYENDSESSION it refuses to end the session.
    return 0;
  }
}

LRESULT CALLBACK SceneWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return DispatchSceneMessage(g_MessageHandler, wnd, message, wParam, lParam);
  } catch (...) {
    LogMessage("SceneWndProc: exception in message %u", message);
    return 0;
  }
}
