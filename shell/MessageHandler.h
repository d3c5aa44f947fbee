// CMessageHandler: the main window's and the scene window's messages, one operation each.
//
// It holds the application state (STATE_TITLE, STATE_BOOK_STARTING, STATE_BOOK_RUNNING),
// runs the creation and closing sequences of the main window, creates the scene window and
// decides what an idle turn of the message loop does. Commands and keys go to its
// CCommandDispatcher; everything outside the shell is reached through CShellServices.
#pragma once

#include <string>

#include "shell/CommandDispatcher.h"
#include "base/Platform.h"
#include "shell/ShellServices.h"

class CMessageHandler {
 public:
  // What an idle turn of the message loop presents once the queue is empty. Either way the
  // loop then blocks until the next message: the rectangles are presented as soon as the
  // message that made them has been handled, and nothing is left to do on a period.
  enum IdleAction {
    IDLE_WAIT,     // inactive, or the book not painted yet: nothing is presented
    IDLE_PRESENT,  // active and running: the dirty rectangles are presented
  };

  // sceneWndProc: the procedure of the scene window's class, made on UM_CREATE_SCENE_WINDOW.
  CMessageHandler(const CShellServices& services, WNDPROC sceneWndProc);

  int GetState() const { return m_nState; }
  void SetState(int state) { m_nState = state; }

  static IdleAction ChooseIdleAction(int appActive, int state);
  // What start-up shows when the start directory's path is too long for its files (UTF-8).
  static std::string TooLongMessage(const std::string& startDirectory);
  // Runs the idle work for ChooseIdleAction's answer, then saves a changed page (not the wait).
  IdleAction OnIdle(int appActive);

  // ---- main window
  LRESULT OnCreate(HWND wnd, const CREATESTRUCTA* create);
  // Once the window exists: the title on screen at once, then what only the book screen and
  // the scene need, read while the title is up. A close that arrived before runs at its end.
  void FinishStartUp(HWND wnd);
  LRESULT OnDestroy(HWND wnd);
  LRESULT OnPaint(HWND wnd);
  LRESULT OnClose(HWND wnd);
  // Windows asks whether it may end the session: always.
  LRESULT OnQueryEndSession(HWND wnd);
  // Windows ends the session (ending) or gave up ending it; after this it may end the process.
  LRESULT OnEndSession(HWND wnd, WPARAM ending);
  // A cancel mode ends a drag in the scene, then the system's handling releases the window's
  // own capture.
  LRESULT OnCancelMode(HWND wnd);
  LRESULT OnEraseBkgnd(HWND wnd);
  LRESULT OnActivateApp(HWND wnd, WPARAM active);
  LRESULT OnSetCursor(HWND wnd);
  LRESULT OnDrawItem(HWND wnd, WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyDown(HWND wnd, WPARAM vk, LPARAM keyData);
  LRESULT OnChar(HWND wnd);
  LRESULT OnCommand(HWND wnd, WPARAM wParam);
  LRESULT OnMouseMove(HWND wnd);
  LRESULT OnLButtonDown(HWND wnd);
  LRESULT OnLButtonUp(HWND wnd);
  LRESULT OnCreateSceneWindow(HWND wnd);
  LRESULT OnActivateScreen(HWND wnd);

  // ---- scene window
  LRESULT OnSceneSize(HWND sceneWnd);
  LRESULT OnScenePaint(HWND sceneWnd);
  LRESULT OnSceneSetCursor(HWND sceneWnd);
  LRESULT OnSceneMouseMove(HWND sceneWnd, WPARAM keys, LPARAM pos);
  LRESULT OnSceneLButtonDown(HWND sceneWnd, WPARAM keys, LPARAM pos);
  LRESULT OnSceneLButtonUp(HWND sceneWnd, WPARAM keys, LPARAM pos);
  LRESULT OnSceneRButtonDown(HWND sceneWnd, WPARAM keys, LPARAM pos);
  // gainer: the window that takes the capture, or null when it was released.
  LRESULT OnSceneCaptureChanged(HWND sceneWnd, HWND gainer);
  // As OnCancelMode, for the scene window.
  LRESULT OnSceneCancelMode(HWND sceneWnd);

  // The last mouse position seen in the scene window, in its client coordinates.
  POINT GetLastScenePoint() const { return m_ptScene; }

 private:
  void KeepScenePoint(LPARAM pos);
  // What closing and the end of Windows both do: save the page, wait for it, stop the music.
  void SaveAndSilence();

  int m_nState;
  CShellServices m_services;
  CCommandDispatcher m_dispatcher;
  WNDPROC m_pSceneWndProc;
  POINT m_ptScene;
  // Set by the first WM_CLOSE: the closing sequence runs once, however many arrive.
  bool m_bClosing;
  // Set when FinishStartUp is done; a WM_CLOSE before that only sets m_bCloseWaiting.
  bool m_bStarted;
  bool m_bCloseWaiting;
};
