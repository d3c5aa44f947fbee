#include "shell/SingleInstance.h"

#include <string>

#include "shell/AppGlobals.h"

namespace {

struct OwnedWindowSearch {
  HWND owner;
  HWND found;
};

BOOL CALLBACK FindOwnedWindow(HWND candidate, LPARAM param) {
  OwnedWindowSearch* search = reinterpret_cast<OwnedWindowSearch*>(param);
  if (GetWindow(candidate, GW_OWNER) != search->owner) return TRUE;
  search->found = candidate;
  return FALSE;
}

// A modal dialog of the running copy (the about box, a hint, the ending dialog) is a top-level
// window owned by its main window, which it keeps disabled until it ends. Null when none is up.
HWND FindModalDialog(HWND mainWnd) {
  if (IsWindowEnabled(mainWnd)) return nullptr;
  OwnedWindowSearch search = {mainWnd, nullptr};
  EnumWindows(FindOwnedWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

CSingleInstance::CSingleInstance() = default;

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::IsFirstInstance(const char* className, const char* tag) {
  const std::string name = std::string(className) + tag;
  m_Mutex.reset();
  m_Mutex.reset(CreateMutexA(nullptr, TRUE, name.c_str()));
  const DWORD error = GetLastError();  // before any other call can change it
  // Only the name matters; holding ownership would block nobody and help nothing.
  if (m_Mutex.valid()) ReleaseMutex(m_Mutex.get());
  if (error != ERROR_ALREADY_EXISTS) return true;

  HWND other = g_hMainWnd;
  if (!other) return false;  // the first one is still creating its window
  if (IsIconic(other)) ShowWindow(other, SW_RESTORE);
  HWND dialog = FindModalDialog(other);
  if (!dialog) {
    SetForegroundWindow(other);
    EnableWindow(other, TRUE);
    return false;
  }
  // Enabled under its dialog, the window would take clicks the dialog holds back; and raising
  // the window instead of the dialog can bury the dialog (Wine without a window manager does).
  SetForegroundWindow(dialog);
  return false;
}
