#include "shell/AppGlobals.h"

#include "shell/WindowTemplate.h"

// Shared by every process of this executable; written only by the instance that made the window.
HWND g_hMainWnd __attribute__((section(".shared"), shared)) = nullptr;

int g_bAppActive = 1;
CWindowTemplate* g_pSceneWindow = nullptr;

HWND GetSceneWindow() { return g_pSceneWindow ? g_pSceneWindow->GetHWnd() : nullptr; }
