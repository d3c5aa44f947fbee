// The three plain kinds of bitmap button: the title screen's Start button, the book
// screen's command buttons and its category tabs. A command button or tab being pressed
// keeps the book screen's inside flag up to date while the left button is held, so that
// the drawing rules can show it up when the mouse is dragged off it. Windows-only.
#pragma once

#include "resources/Assets.h"
#include "screens/BitmapButton.h"

class CTitleButton : public CBitmapButton {
 public:
  ~CTitleButton() override;
  int SubclassWindow(HWND window) override;
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

class CCommandButton : public CBitmapButton {
 public:
  ~CCommandButton() override;
  int SubclassWindow(HWND window) override;
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The inside test's box, limits inclusive: a command button's size, the quit button's too.
  static constexpr int kBoxX = COMMAND_BUTTON_PLACES[IDM_PRINT - IDM_QUIT].w;
  static constexpr int kBoxY = COMMAND_BUTTON_PLACES[IDM_PRINT - IDM_QUIT].h;
};

class CCategoryTab : public CBitmapButton {
 public:
  ~CCategoryTab() override;
  int SubclassWindow(HWND window) override;
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static constexpr int kBoxX = CATEGORY_TAB_PLACES[0].w;
  static constexpr int kBoxY = CATEGORY_TAB_PLACES[0].h;
};

constexpr int TITLE_BUTTON_COUNT = 1;

// Object i belongs to button i of the kind's group (defined with the screens, so that the
// screens' groups are destroyed before the objects and the objects before the registries).
extern CTitleButton g_aTitleButtons[TITLE_BUTTON_COUNT];
extern CCommandButton g_aCommandButtons[COMMAND_BUTTON_COUNT];
extern CCategoryTab g_aCategoryTabs[CATEGORY_TAB_COUNT];
extern CButtonRegistry g_TitleButtonRegistry;
extern CButtonRegistry g_CommandButtonRegistry;
extern CButtonRegistry g_CategoryTabRegistry;
