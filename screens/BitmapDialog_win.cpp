#include "screens/BitmapDialog.h"

#include <cstring>

#include "base/ScopedHandles.h"
#include "resources/Assets.h"
#include "resources/DialogCards.h"

namespace {

constexpr SIZE_T kTemplateBytes = 4096;

// Definition units are two pixels; the places are the pictures' pixels.
constexpr DialogItemDefinition ButtonItem(const DialogButtonPlace& p) {
  return {static_cast<DWORD>(p.x / 2),     static_cast<DWORD>(p.y / 2),
          static_cast<DWORD>(p.width / 2), static_cast<DWORD>(p.height / 2),
          IDOK,                            WS_VISIBLE | BS_OWNERDRAW,
          L"BUTTON",                       L"&OK"};
}

const DialogItemDefinition kSmallItems[] = {
    ButtonItem(SMALL_DIALOG_BUTTON),
    {0, 0, 0, 0, 0, 0, nullptr, nullptr},
};
const DialogItemDefinition kEndingItems[] = {
    ButtonItem(ENDING_DIALOG_BUTTON),
    {0, 0, 0, 0, 0, 0, nullptr, nullptr},
};

DialogDefinition s_aDefinitions[DIALOG_COUNT] = {
    {WS_POPUP, 0, 0, 180, 180, L"", L"", L"", 0, L"", nullptr},
    {WS_POPUP, 0, 0, 512, 384, L"", L"", L"", 0, L"", nullptr},
};

// The background each procedure is running over.
const char* s_pszSmallBackground = nullptr;
const char* s_pszEndingBackground = nullptr;

// Writes into the template block; refuses anything that would pass its end.
class CTemplateWriter {
 public:
  CTemplateWriter(BYTE* block, SIZE_T size) : m_pBlock(block), m_nSize(size), m_nOffset(0) {}
  bool ok() const { return m_bOk; }
  SIZE_T offset() const { return m_nOffset; }
  void* At(SIZE_T offset) { return m_pBlock + offset; }

  void Bytes(const void* data, SIZE_T count) {
    if (!m_bOk || count > m_nSize - m_nOffset) {
      m_bOk = false;
      return;
    }
    std::memcpy(m_pBlock + m_nOffset, data, count);
    m_nOffset += count;
  }
  void Word(WORD value) { Bytes(&value, sizeof value); }
  void Text(const wchar_t* text) {
    // Template strings are UTF-16: write each character as a WORD, with the terminator.
    const wchar_t* p = text ? text : L"";
    do {
      Word(static_cast<WORD>(*p));
    } while (*p++);
  }
  void AlignDword() {
    const SIZE_T aligned = (m_nOffset + 3) & ~static_cast<SIZE_T>(3);
    if (aligned > m_nSize) {
      m_bOk = false;
      return;
    }
    m_nOffset = aligned;  // the block is zero-filled
  }

 private:
  BYTE* m_pBlock;
  SIZE_T m_nSize;
  SIZE_T m_nOffset;
  bool m_bOk = true;
};

// Draws a bitmap resource whole, at its own size, at (0, 0) of dc.
void DrawResourceBitmap(HDC dc, const char* name) {
  if (!name) return;
  CGdiObject<HBITMAP> bitmap(LoadBitmapA(GetModuleHandleA(nullptr), name));
  if (!bitmap.get()) return;
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  CMemoryDC memory(dc);
  CSelectObject selected(memory, bitmap);
  BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
}

// Centres the dialog on the main window wherever that is: it covers the screen only when the
// display mode was changed to its size, and otherwise sits anywhere on a bigger screen.
void CentreOnMainWindow(HWND dialog) {
  HWND owner = GetParent(dialog);
  HWND main = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  RECT frame{}, self{};
  if (!main || !GetWindowRect(main, &frame)) return;
  GetWindowRect(dialog, &self);
  const int width = self.right - self.left;
  const int height = self.bottom - self.top;
  MoveWindow(dialog, frame.left + (frame.right - frame.left - width) / 2,
             frame.top + (frame.bottom - frame.top - height) / 2, width, height, FALSE);
}

// Cuts the dialog window to its rounded card, so that the screen beneath shows around the
// corners instead of the square plate the card is drawn on.
void ShapeToCard(HWND dialog, const DialogCard& card) {
  CGdiObject<HRGN> region(CreateRoundRectRgn(card.x, card.y, card.x + card.width + 1,
                                             card.y + card.height + 1, 2 * card.radius,
                                             2 * card.radius));
  // Once set, the region belongs to the window.
  if (region.get() && SetWindowRgn(dialog, region.get(), FALSE)) region.release();
}

INT_PTR OnCtlColor(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
}

// The shared procedure of both dialogs; they differ in the card, the button pictures and in
// whether Escape ends them.
INT_PTR PictureDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                          const char*& background, const DialogCard& card, const char* buttonUp,
                          const char* buttonDown, bool cancelEnds) {
  switch (message) {
    case WM_INITDIALOG:
      background = reinterpret_cast<const char*>(lParam);
      CentreOnMainWindow(dialog);
      ShapeToCard(dialog, card);
      return TRUE;
    case WM_ERASEBKGND:
      DrawResourceBitmap(reinterpret_cast<HDC>(wParam), background);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      DrawResourceBitmap(item->hDC, (item->itemState & ODS_SELECTED) ? buttonDown : buttonUp);
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || (cancelEnds && LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return OnCtlColor(reinterpret_cast<HDC>(wParam));
    default:
      return FALSE;
  }
}

}  // namespace

void BindDialogTemplates() {
  s_aDefinitions[DIALOG_SMALL].items = kSmallItems;
  s_aDefinitions[DIALOG_ENDING].items = kEndingItems;
}

const DialogDefinition* GetDialogDefinition(int index) {
  if (index < 0 || index >= DIALOG_COUNT) return nullptr;
  return &s_aDefinitions[index];
}

namespace {

// Lays the template out in the block; false when it does not fit.
bool WriteDialogTemplate(const DialogDefinition& definition, int bx, int by, BYTE* block) {
  CTemplateWriter out(block, kTemplateBytes);

  DLGTEMPLATE dialog{};
  dialog.style = definition.style;
  dialog.dwExtendedStyle = 0;
  dialog.cdit = 0;
  dialog.x = static_cast<short>(definition.x);
  dialog.y = static_cast<short>(definition.y);
  dialog.cx = static_cast<short>(definition.width * 8 / bx);
  dialog.cy = static_cast<short>(definition.height * 16 / by);
  const SIZE_T headerAt = out.offset();
  out.Bytes(&dialog, sizeof dialog);
  out.Text(definition.menu);
  out.Text(definition.windowClass);
  out.Text(definition.title);
  if (definition.style & DS_SETFONT) {
    out.Word(definition.pointSize);
    out.Text(definition.face);
  }

  WORD count = 0;
  for (const DialogItemDefinition* item = definition.items; item && item->windowClass; ++item) {
    out.AlignDword();
    DLGITEMTEMPLATE control{};
    control.style = item->style | WS_CHILD;
    control.dwExtendedStyle = 0;
    control.x = static_cast<short>(item->x * 8 / bx);
    control.y = static_cast<short>(item->y * 16 / by);
    control.cx = static_cast<short>(item->width * 8 / bx);
    control.cy = static_cast<short>(item->height * 16 / by);
    control.id = static_cast<WORD>(item->id);
    out.Bytes(&control, sizeof control);
    out.Text(item->windowClass);
    out.Text(item->text);
    out.Word(0);  // no creation data
    ++count;
  }
  if (out.ok()) static_cast<DLGTEMPLATE*>(out.At(headerAt))->cdit = count;
  return out.ok();
}

}  // namespace

HGLOBAL BuildDialogTemplate(int index) {
  const LONG units = GetDialogBaseUnits();
  return BuildDialogTemplateFor(index, LOWORD(units), HIWORD(units));
}

HGLOBAL BuildDialogTemplateFor(int index, int bx, int by) {
  const DialogDefinition* definition = GetDialogDefinition(index);
  if (!definition || bx <= 0 || by <= 0) return nullptr;

  CGlobalMemory memory(GlobalAlloc(GMEM_ZEROINIT, kTemplateBytes));
  if (!memory) return nullptr;
  bool written = false;
  {
    CGlobalLock<BYTE> block(memory);
    if (!block.get()) return nullptr;
    written = WriteDialogTemplate(*definition, bx, by, block.get());
  }
  if (!written) return nullptr;
  return memory.release();
}

INT_PTR ShowBitmapDialog(HWND owner, int index, DLGPROC procedure, const char* background) {
  CGlobalMemory dialogTemplate(BuildDialogTemplate(index));
  if (!dialogTemplate) {
    MessageBoxA(owner, "Insufficient memory.", "Dialog Box Error", MB_OK);
    return 0;
  }
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtr(owner, GWLP_HINSTANCE));
  CGlobalLock<const DLGTEMPLATE> locked(dialogTemplate);
  return DialogBoxIndirectParamA(instance, locked.get(), owner, procedure,
                                 reinterpret_cast<LPARAM>(background));
}

INT_PTR CALLBACK BitmapDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PictureDialogProc(dialog, message, wParam, lParam, s_pszSmallBackground,
                           SMALL_DIALOG_CARD, OK_BUTTON_UP_BITMAP, OK_BUTTON_DOWN_BITMAP, true);
}

INT_PTR CALLBACK EndingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PictureDialogProc(dialog, message, wParam, lParam, s_pszEndingBackground,
                           ENDING_DIALOG_CARD, QUIT_BUTTON_UP_BITMAP, QUIT_BUTTON_DOWN_BITMAP,
                           false);
}
