// Process-wide values of the application shell: the main window, the activation flag and the
// shell's private window messages. The screen's and the scene window's geometry are
// resources/Assets.h's.
//
// The main window handle lives in a data section shared by every process of the executable,
// so that a second instance can find and raise the first one. Windows-only.
#pragma once

#include "base/Platform.h"
#include "resources/Assets.h"

// Posted to the main window with wParam and lParam 0.
#define UM_CREATE_SCENE_WINDOW 2024
#define UM_ACTIVATE_SCREEN 2025

class CWindowTemplate;

// The main window; null until the instance that created it stores it, once.
extern HWND g_hMainWnd;
// The wParam of the last WM_ACTIVATEAPP; 1 at load.
extern int g_bAppActive;
// The scene window's description, made on UM_CREATE_SCENE_WINDOW and never deleted.
extern CWindowTemplate* g_pSceneWindow;

// The scene window's handle, or null before the book screen has created it.
HWND GetSceneWindow();
