// CStickerSlotButton: a sticker slot of the book screen's panel. Its procedure keeps the
// slot's own mouse state (normal, mouse over, pressed, released over it) and asks Windows
// once per visit for a leave report, so that the slot shows its hover, pressed and peeled
// cells; the drawing itself is the current screen's DrawSlot. Windows-only.
#pragma once

#include "resources/Assets.h"
#include "screens/BitmapButton.h"

class CStickerSlotButton : public CBitmapButton {
 public:
  ~CStickerSlotButton() override;
  int SubclassWindow(HWND window) override;
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The book screen put the slot back to normal: a release kept from the click is forgotten,
  // so that a later repaint of the slot does not show it peeled again.
  static void ForgetRelease(HWND window);

  // The inside test's box, limits inclusive: the slot's size.
  static constexpr int kBoxX = STICKER_SLOT_PLACES[0].w;
  static constexpr int kBoxY = STICKER_SLOT_PLACES[0].h;

 private:
  void OnMouseMove(HWND window, LPARAM lParam);
  void OnMouseLeave(HWND window);
};

extern CStickerSlotButton g_aStickerSlotButtons[STICKER_SLOT_COUNT];
extern CButtonRegistry g_StickerSlotRegistry;
