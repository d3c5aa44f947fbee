// The assertion box: the user may carry on (OK) or stop the program (Cancel).
#include "diag/Diagnostics.h"

namespace {

HWND s_hMainWnd = nullptr;

BOOL CALLBACK FindOwnMainWindow(HWND hwnd, LPARAM lParam) {
  DWORD processId = 0;
  GetWindowThreadProcessId(hwnd, &processId);
  char className[32] = {};
  GetClassNameA(hwnd, className, sizeof className);
  if (processId != GetCurrentProcessId() || lstrcmpA(className, MAIN_WINDOW_CLASS) != 0)
    return TRUE;
  *reinterpret_cast<HWND*>(lParam) = hwnd;
  return FALSE;
}

// Before the shell has registered its window (or in a program that never does) the box still
// finds this process's main window by its class; another process may have one of its own.
HWND FindMainWindow() {
  if (s_hMainWnd && IsWindow(s_hMainWnd)) return s_hMainWnd;
  HWND hwnd = nullptr;
  EnumWindows(FindOwnMainWindow, reinterpret_cast<LPARAM>(&hwnd));
  return hwnd;
}

}  // namespace

void SetAssertionMainWindow(HWND hwnd) { s_hMainWnd = hwnd; }

void AssertionReport(const char* expression, const char* file, unsigned line) {
  const std::string text = FormatAssertion(expression, file, line);
  MessageBeep(MB_OK);
  const int choice = MessageBoxA(nullptr, text.c_str(), "ASSERTION FAILURE: Value tested to 0",
                                 MB_TASKMODAL | MB_ICONHAND | MB_OKCANCEL);
  if (choice == IDOK) return;
  if (HWND hwnd = FindMainWindow()) DestroyWindow(hwnd);
}
