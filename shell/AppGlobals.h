// Process-wide values of the application shell: the main window, the logical screen size,
// the activation flag and the shell's private window messages.
//
// The main window handle lives in a data section shared by every process of the executable,
// so that a second instance can find and raise the first one. Windows-only.
#pragma once

#include "base/Platform.h"

// The logical screen: the window size, the display mode and the title screen's surface.
constexpr int g_nScreenWidth = 1024;
constexpr int g_nScreenHeight = 768;

// Posted to the main window with wParam and lParam 0.
#define UM_CREATE_SCENE_WINDOW 2024
#define UM_ACTIVATE_SCREEN 2025

// Where the scene window sits inside the main window's client area, whatever it is asked for.
constexpr int SCENE_WINDOW_X = 90;
constexpr int SCENE_WINDOW_Y = 90;
constexpr int SCENE_WINDOW_WIDTH = 844;
constexpr int SCENE_WINDOW_HEIGHT = 588;

class CWindowTemplate;

// The main window; null until the instance that created it stores it, once.
extern HWND g_hMainWnd;
// The wParam of the last WM_ACTIVATEAPP; 1 at load.
extern int g_bAppActive;
// The scene window's description, made on UM_CREATE_SCENE_WINDOW and never deleted.
extern CWindowTemplate* g_pSceneWindow;

// The scene window's handle, or null before the book screen has created it.
HWND GetSceneWindow();
