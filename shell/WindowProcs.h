// The window procedures of the main window and of the scene window, and the one message
// handler and services they dispatch to.
#pragma once

#include "base/Platform.h"

class CMessageHandler;
struct CShellServices;

extern CMessageHandler g_MessageHandler;
// The program's own services (the real screens, scene, music and files).
const CShellServices& ProgramServices();

LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
// The main window's message table, for any handler; MainWndProc runs it for g_MessageHandler.
LRESULT DispatchMainMessage(CMessageHandler& handler, HWND wnd, UINT message, WPARAM wParam,
                            LPARAM lParam);
LRESULT CALLBACK SceneWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
// The scene window's message table, for any handler; SceneWndProc runs it for g_MessageHandler.
LRESULT DispatchSceneMessage(CMessageHandler& handler, HWND wnd, UINT message, WPARAM wParam,
                             LPARAM lParam);
