/*
 * Finds DirectDrawCreate at run time and uses it to hold a display mode for the object's lifetime.
 * Construction runs SetMode, destruction runs RestoreMode, and both go by whether m_pDirectDraw is
 * null. The function pointer is shared by the whole process, the interface belongs to one object.
 */
#include "shell/FullScreenApplication.h"

#include <ddraw.h>

#include "base/SystemFunction.h"
#include "diag/Diagnostics.h"

namespace {

typedef HRESULT(WINAPI* DirectDrawCreateFunction)(GUID* driver, LPDIRECTDRAW* directDraw,
                                                  IUnknown* outer);

bool s_bDisplayLibraryLoaded = false;
DirectDrawCreateFunction s_pfnDirectDrawCreate = nullptr;

}  // namespace

void CFullScreenApplication::LoadDisplayLibrary() {
  if (s_bDisplayLibraryLoaded) return;
  // Set before the lookup and whatever it gives, so a null result stays and is not looked up
  // again.
  s_bDisplayLibraryLoaded = true;
  s_pfnDirectDrawCreate = SystemFunction<DirectDrawCreateFunction>("ddraw.dll", "DirectDrawCreate");
}

CFullScreenApplication::CFullScreenApplication(WNDPROC wndProc, const char* className,
                                               const char* title, HINSTANCE instance,
                                               int showCommand, int largeIconId, int smallIconId,
                                               int width, int height, DWORD style)
    : CApplication(wndProc, className, title, instance, showCommand, largeIconId, smallIconId,
                   width, height, style) {
  // Must come before SetMode, which creates an interface only while this is null.
  m_pDirectDraw = nullptr;
  // Runs even without a window: it then fails at the cooperative level and changes nothing.
  SetMode(getHWnd(), width, height);
}

CFullScreenApplication::~CFullScreenApplication() { RestoreMode(); }

int CFullScreenApplication::SetMode(HWND wnd, int width, int height) {
  LoadDisplayLibrary();
  // A kept interface is reused; the function pointer is tested before the call through it.
  if (!m_pDirectDraw &&
      (!s_pfnDirectDrawCreate || FAILED(s_pfnDirectDrawCreate(nullptr, &m_pDirectDraw, nullptr)))) {
    m_pDirectDraw = nullptr;
    LogMessage("DirectDrawCreateEx Failed");
    return 0;
  }
  // DirectDraw wants the exclusive level before a mode change.
  if (FAILED(m_pDirectDraw->SetCooperativeLevel(wnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN))) {
    LogMessage("SetCooperativeLevel Failed");
    return 0;
  }
  if (FAILED(m_pDirectDraw->SetDisplayMode(width, height, 32))) {
    LogMessage("SetDisplayMode Failed");
    return 0;
  }
  return 1;
}

int CFullScreenApplication::RestoreMode() {
  if (!m_pDirectDraw) return 0;
  if (FAILED(m_pDirectDraw->RestoreDisplayMode())) {
    LogMessage("RestoreDisplayMode Failed");
    return 0;
  }
  m_pDirectDraw->Release();
  // Cleared so that a second RestoreMode returns early and a later SetMode creates a new
  // interface.
  m_pDirectDraw = nullptr;
  return 0;
}
