#include "shell/SingleInstance.h"

#include <string>

#include "shell/AppGlobals.h"

CSingleInstance::CSingleInstance() : m_hMutex(nullptr) {}

CSingleInstance::~CSingleInstance() {
  if (m_hMutex) CloseHandle(m_hMutex);
}

bool CSingleInstance::IsFirstInstance(const char* className, const char* tag) {
  const std::string name = std::string(className) + tag;
  if (m_hMutex) CloseHandle(m_hMutex);
  m_hMutex = CreateMutexA(nullptr, TRUE, name.c_str());
  const DWORD error = GetLastError();  // before any other call can change it
  // Only the name matters; holding ownership would block nobody and help nothing.
  if (m_hMutex) ReleaseMutex(m_hMutex);
  if (error != ERROR_ALREADY_EXISTS) return true;

  HWND other = g_hMainWnd;
  if (!other) return false;  // the first one is still creating its window
  if (IsIconic(other)) ShowWindow(other, SW_RESTORE);
  SetForegroundWindow(other);
  EnableWindow(other, TRUE);
  return false;
}
