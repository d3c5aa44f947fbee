// CCommandDispatcher: what every command ID and every key of the main window does.
//
// Commands arrive from the buttons, from keys that imitate a click, and from posted
// messages. The dispatcher keeps no state of its own; it reads and sets the application
// state owned by the message handler and acts through CShellServices.
#pragma once

#include "base/Platform.h"
#include "shell/ShellServices.h"

// The application state kept by the message handler.
enum {
  STATE_TITLE = 0,
  STATE_BOOK_STARTING = 1,
  STATE_BOOK_RUNNING = 2,
};

class CCommandDispatcher {
 public:
  enum KeyAction {
    KEY_NONE,        // not a key of the program
    KEY_START,       // post the start command, only on the title screen
    KEY_PRESS,       // flash the command button, then post its command
    KEY_PRESS_MODE,  // arm a mode button at once, then post its command
    KEY_COMMAND,     // post its command: it has no button to flash
    KEY_UNDO,        // undo the page's last step
    KEY_REDO,        // redo the page's step undone last
  };
  // The modifier keys a binding wants held; most keys do not look at them.
  enum {
    MODIFIERS_ANY = -1,
    MODIFIER_CTRL = 1,
    MODIFIER_SHIFT = 2,
  };
  struct KeyBinding {
    UINT vk;
    KeyAction action;
    int command;
    // Its command changes the scene, the page or a hint: on the title screen it would act on
    // a page nobody sees, so the key waits until the book screen is running.
    bool bookOnly;
    int modifiers = MODIFIERS_ANY;
  };

  CCommandDispatcher(const CShellServices& services, int& appState);

  // WM_COMMAND with the command ID (the low word of wParam): 1 when handled, 0 otherwise.
  int OnCommand(HWND mainWnd, int id);
  // WM_KEYDOWN with its key data (lParam): always 0. An auto-repeat (bit 30 of the key data)
  // does nothing when the next key-down waiting in the queue is the same key: a held key
  // that the program cannot keep up with turns one page per repeat it can show, and stops
  // when it is let go, while every separate press still acts, in order.
  int OnKeyDown(HWND mainWnd, UINT vk, LPARAM keyData = 0);
  static bool IsAutoRepeat(LPARAM keyData) { return (keyData & kAutoRepeatBit) != 0; }
  static constexpr LPARAM kAutoRepeatBit = 0x40000000;

  // The main window's own mouse handling (the frame around the scene): always 0.
  int OnMouseMove(HWND mainWnd);
  int OnLButtonDown(HWND mainWnd);
  int OnLButtonUp(HWND mainWnd);

  // The key table; letters are their capital virtual keys. modifiers: MODIFIER_* held; only
  // the keys that want some look at them.
  static KeyBinding LookUpKey(UINT vk, int modifiers = 0);

 private:
  void ChooseMode(HWND mainWnd, int id, const char* hintBackground);
  void ChangePage(HWND mainWnd, int direction);
  void UndoStep(HWND mainWnd, bool redo);

  CShellServices m_services;
  int& m_nState;
};
