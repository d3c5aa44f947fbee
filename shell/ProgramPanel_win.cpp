// The program's panel: the book screen's slots and mode buttons, and the small picture dialog.
#include "shell/ProgramRoles.h"

#include "resources/Assets.h"
#include "screens/BitmapDialog.h"
#include "screens/BookScreen.h"

namespace {

class CProgramPanel : public CPanelServices {
 public:
  void ReleasePressedSlot() override { g_BookScreen.ReleasePressedSlot(); }
  void SetActiveModeButton(int id) override { g_BookScreen.SetActiveModeButton(id); }
  void ShowSmallDialog(HWND owner, const char* background) override {
    ShowBitmapDialog(owner, DIALOG_SMALL, BitmapDialogProc, background);
  }
};

}  // namespace

CPanelServices& ProgramPanel() {
  static CProgramPanel role;
  return role;
}
