// The program's screens: the title and book screens and the picture dialogs.
#include "shell/ProgramRoles.h"

#include "base/ScopedHandles.h"
#include "resources/Assets.h"
#include "screens/BitmapDialog.h"
#include "screens/BookScreen.h"
#include "screens/TitleScreen.h"
#include "shell/AppGlobals.h"

namespace {

// Painting, activation and item drawing follow g_pCurrentScreen, which the two switching methods
// set. The category, sticker and button calls go to the book screen whichever screen is current.
class CProgramScreens : public CScreenServices {
 public:
  void ShowTitleScreen(HWND mainWnd) override {
    g_pCurrentScreen = &g_TitleScreen;
    g_TitleScreen.LoadBitmaps(mainWnd);
  }
  void PrepareBookButtons(HWND mainWnd) override { g_BookScreen.PrepareButtons(mainWnd); }
  void SwitchToBookScreen(HWND mainWnd) override {
    // The book becomes current before its bitmaps load, so a paint from here on goes to it and not
    // to the title.
    g_pCurrentScreen = &g_BookScreen;
    g_BookScreen.LoadBitmaps(mainWnd);
    // Posted, not sent: the message waits in the queue, so this method can go on to deactivate the
    // title before the scene window is asked for.
    PostMessageA(mainWnd, UM_CREATE_SCENE_WINDOW, 0, 0);
    g_TitleScreen.Deactivate();
  }
  void PaintScreen(HDC dc) override {
    // With no current screen, paint, activation and item requests are ignored.
    if (g_pCurrentScreen) g_pCurrentScreen->Paint(dc);
  }
  void ActivateScreen(HWND mainWnd) override {
    if (g_pCurrentScreen) g_pCurrentScreen->Activate(mainWnd);
  }
  void DrawScreenItem(const DRAWITEMSTRUCT* item, int id) override {
    if (g_pCurrentScreen) g_pCurrentScreen->DrawItem(item, id);
  }
  void RedrawPageLabel(HWND mainWnd) override {
    // Draws the label straight away instead of waiting for a WM_PAINT; without a device context
    // nothing is drawn.
    CScreenDC dc(mainWnd);
    if (dc) g_BookScreen.PaintPageLabel(dc);
  }
  void SelectCategory(HWND mainWnd, int id) override { g_BookScreen.SelectCategory(mainWnd, id); }
  void PeelSticker(HWND mainWnd, int id) override { g_BookScreen.PeelSticker(mainWnd, id); }
  void PressButton(HWND mainWnd, int id) override { g_BookScreen.PressButton(mainWnd, id); }
  void PressModeButton(HWND mainWnd, int id) override { g_BookScreen.PressModeButton(mainWnd, id); }
  void ClearCommandCandidate() override { g_BookScreen.ClearCommandCandidate(); }
  void ShowEndingDialog(HWND owner) override {
    ShowBitmapDialog(owner, DIALOG_ENDING, EndingDialogProc, ENDING_DIALOG_BITMAP);
  }
  void BindDialogTemplates() override { ::BindDialogTemplates(); }
};

}  // namespace

CScreenServices& ProgramScreens() {
  static CProgramScreens role;
  return role;
}
