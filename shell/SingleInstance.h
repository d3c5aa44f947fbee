// CSingleInstance: the named mutex that lets only one copy of the program run.
//
// It owns the mutex handle from IsFirstInstance until it is destroyed, so the name stays
// taken for the whole life of the process.
#pragma once

#include "base/Platform.h"
#include "base/ScopedHandles.h"

class CSingleInstance {
 public:
  CSingleInstance();
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // True when no other process holds the mutex named className + tag. Otherwise the other
  // instance's main window (g_hMainWnd, when it has stored it) is restored, raised and enabled;
  // while one of its modal dialogs is up, the window stays disabled and the dialog is raised.
  bool IsFirstInstance(const char* className, const char* tag);

 private:
  CKernelHandle m_Mutex;
};
