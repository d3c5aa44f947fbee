// CScreenServices: what the shell asks of the title and book screens, the button panel and the
// picture dialogs.
// One role of CShellServices (shell/ShellServices.h); the program's implementation forwards
// to the real objects, tests plug in a recorder. The interface owns nothing.
#pragma once

#include "base/Platform.h"

class CScreenServices {
 public:
  virtual ~CScreenServices() {}

  virtual void ShowTitleScreen(HWND mainWnd) = 0;  // current + its bitmaps
  virtual void PrepareBookButtons(HWND mainWnd) = 0;
  virtual void SwitchToBookScreen(HWND mainWnd) = 0;  // current, bitmaps, post, title off
  virtual void PaintScreen(HDC dc) = 0;
  virtual void ActivateScreen(HWND mainWnd) = 0;
  virtual void DrawScreenItem(const DRAWITEMSTRUCT* item, int id) = 0;
  virtual void RedrawPageLabel(HWND mainWnd) = 0;
  virtual void SelectCategory(HWND mainWnd, int id) = 0;
  virtual void PeelSticker(HWND mainWnd, int id) = 0;
  virtual void PressButton(HWND mainWnd, int id) = 0;
  virtual void PressModeButton(HWND mainWnd, int id) = 0;
  virtual void ClearCommandCandidate() = 0;
  virtual void ShowEndingDialog(HWND owner) = 0;
  virtual void BindDialogTemplates() = 0;
};
