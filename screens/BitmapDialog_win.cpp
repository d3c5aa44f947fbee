#include "screens/BitmapDialog.h"

#include <cstring>
#include <new>
#include <vector>

#include "base/ScopedHandles.h"
#include "imaging/CardEdge.h"
#include "resources/Assets.h"
#include "resources/DialogCards.h"

namespace {

// Serves as both the allocation size and the writer's limit, so the two cannot drift apart.
constexpr SIZE_T kTemplateBytes = 4096;

// Definition units are two pixels; the places are the pictures' pixels.
constexpr DialogItemDefinition ButtonItem(const DialogButtonPlace& p) {
  return {static_cast<DWORD>(p.x / 2),
          static_cast<DWORD>(p.y / 2),
          static_cast<DWORD>(p.width / 2),
          static_cast<DWORD>(p.height / 2),
          IDOK,
          WS_VISIBLE | BS_OWNERDRAW,
          L"BUTTON",
          L"&OK"};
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
    // The offset never exceeds the size, so the subtraction cannot wrap. A failure sticks and
    // later writes do nothing, which lets the caller check ok() once at the end.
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
    // The loop tests after writing, so the terminator is written too and an empty string still
    // takes one zero WORD, as the template format needs for an absent menu or a default class.
    do {
      Word(static_cast<WORD>(*p));
    } while (*p++);
  }
  void AlignDword() {
    // Rounds up to a multiple of four: 26 becomes 28, and 28 stays 28.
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
  // These objects are destroyed in reverse order: the selection first, then the memory DC, then
  // the bitmap, which cannot be deleted properly while selected.
  CMemoryDC memory(dc);
  CSelectObject selected(memory, bitmap);
  BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
}

// Centres the dialog on the main window wherever that is: it covers the screen only when the
// display mode was changed to its size, and otherwise sits anywhere on a bigger screen.
// The owner's top-level window, which holds the whole book; null when there is no owner.
HWND MainWindowOf(HWND dialog) {
  HWND owner = GetParent(dialog);
  return owner ? GetAncestor(owner, GA_ROOT) : nullptr;
}

void CentreOnMainWindow(HWND dialog) {
  HWND main = MainWindowOf(dialog);
  RECT frame{}, self{};
  if (!main || !GetWindowRect(main, &frame)) return;
  GetWindowRect(dialog, &self);
  const int width = self.right - self.left;
  const int height = self.bottom - self.top;
  MoveWindow(dialog, frame.left + (frame.right - frame.left - width) / 2,
             frame.top + (frame.bottom - frame.top - height) / 2, width, height, FALSE);
}

CardShape ShapeOf(const DialogCard& card) {
  return {card.x, card.y, card.width, card.height, card.radius};
}

// Cuts the dialog window to its rounded card, so that the screen beneath shows around the
// corners instead of the square plate the card is drawn on. The window keeps every pixel the
// card touches, also those at the corners' edge that it covers only in part: they are drawn
// mixed with what is beneath (CCardCorners).
void ShapeToCard(HWND dialog, const DialogCard& card) {
  const CardShape shape = ShapeOf(card);
  std::vector<RECT> bands;
  std::vector<BYTE> data;
  try {
    bands.reserve(static_cast<size_t>(2 * card.radius + 1));
    data.resize(sizeof(RGNDATAHEADER) + (2 * card.radius + 1) * sizeof(RECT));
  } catch (const std::bad_alloc&) {
    return;  // the dialog stays a square plate
  }
  for (int y = card.y; y < card.y + card.height; ++y) {
    int left = 0, right = 0;
    CardRowSpan(shape, y, &left, &right);
    if (left >= right) continue;
    RECT* last = bands.empty() ? nullptr : &bands.back();
    if (last && last->left == left && last->right == right && last->bottom == y)
      last->bottom = y + 1;
    else
      bands.push_back(RECT{left, y, right, y + 1});
  }
  // One band per corner row and one for the rows between: the room reserved above.
  data.resize(sizeof(RGNDATAHEADER) + bands.size() * sizeof(RECT));
  RGNDATAHEADER header{};
  header.dwSize = sizeof header;
  header.iType = RDH_RECTANGLES;
  header.nCount = static_cast<DWORD>(bands.size());
  header.nRgnSize = static_cast<DWORD>(bands.size() * sizeof(RECT));
  header.rcBound = RECT{card.x, card.y, card.x + card.width, card.y + card.height};
  std::memcpy(data.data(), &header, sizeof header);
  if (!bands.empty())
    std::memcpy(data.data() + sizeof header, bands.data(), bands.size() * sizeof(RECT));
  CGdiObject<HRGN> region(ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                          reinterpret_cast<const RGNDATA*>(data.data())));
  // Once set, the region belongs to the window.
  if (region.get() && SetWindowRgn(dialog, region.get(), FALSE)) region.release();
}

HBITMAP CreatePixels(int side, DWORD** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = side;
  info.bmiHeader.biHeight = -side;  // top-down, so that rows run as the portable code reads
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  *bits = static_cast<DWORD*>(pixels);
  return bitmap;
}

// The card's four corner squares as the dialog shows them, side by side in one picture two
// radii square: the background's pixels, the edge ones mixed with what was beneath the
// dialog when it came up. A modal dialog keeps the book beneath it as it was, so the mix is
// made once and drawn over the background at every erase.
class CCardCorners {
 public:
  CCardCorners(HWND dialog, const DialogCard& card, const char* background) : m_card(card) {
    const int r = card.radius, side = 2 * r;
    CGdiObject<HBITMAP> picture(LoadBitmapA(GetModuleHandleA(nullptr), background));
    DWORD* mixed = nullptr;
    DWORD* under = nullptr;
    m_corners.reset(CreatePixels(side, &mixed));
    CGdiObject<HBITMAP> beneath(CreatePixels(side, &under));
    if (!picture.get() || !m_corners.get() || !beneath.get()) {
      m_corners.reset();
      return;
    }
    // What is beneath is read from the owner's top-level window, which holds the whole book,
    // before this dialog is shown over it; from the screen when there is no owner.
    HWND main = MainWindowOf(dialog);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    if (main) ScreenToClient(main, &origin);
    CScreenDC below(main);
    if (!below.get()) {
      m_corners.reset();
      return;
    }
    CMemoryDC source(below), target(below), lower(below);
    CSelectObject pictureIn(source, picture), mixedIn(target, m_corners), beneathIn(lower, beneath);
    for (int corner = 0; corner < 4; ++corner) {
      const POINT at = CornerAt(corner), to = CornerInSquare(corner);
      BitBlt(target, to.x, to.y, r, r, source, at.x, at.y, SRCCOPY);
      BitBlt(lower, to.x, to.y, r, r, below, origin.x + at.x, origin.y + at.y, SRCCOPY);
    }
    GdiFlush();
    // Side by side the corners make a card two radii square with the same edge.
    BlendCardEdge(CardShape{0, 0, side, side, r}, mixed, under, side);
  }

  void Draw(HDC dc) const {
    if (!m_corners.get()) return;
    CMemoryDC memory(dc);
    CSelectObject selected(memory, m_corners);
    for (int corner = 0; corner < 4; ++corner) {
      const POINT at = CornerAt(corner), from = CornerInSquare(corner);
      BitBlt(dc, at.x, at.y, m_card.radius, m_card.radius, memory, from.x, from.y, SRCCOPY);
    }
  }

 private:
  // Corners 0 ... 3: top left, top right, bottom left, bottom right.
  POINT CornerAt(int corner) const {
    return {m_card.x + ((corner & 1) ? m_card.width - m_card.radius : 0),
            m_card.y + ((corner & 2) ? m_card.height - m_card.radius : 0)};
  }
  POINT CornerInSquare(int corner) const {
    return {(corner & 1) ? m_card.radius : 0, (corner & 2) ? m_card.radius : 0};
  }

  DialogCard m_card;
  CGdiObject<HBITMAP> m_corners;
};

// Each dialog window keeps its corners in its own user slot, from its first message to its
// last.
CCardCorners* CornersOf(HWND dialog) {
  return reinterpret_cast<CCardCorners*>(GetWindowLongPtr(dialog, DWLP_USER));
}

void MakeCorners(HWND dialog, const DialogCard& card, const char* background) {
  SetWindowLongPtr(
      dialog, DWLP_USER,
      reinterpret_cast<LONG_PTR>(new (std::nothrow) CCardCorners(dialog, card, background)));
}

void DrawCorners(HWND dialog, HDC dc) {
  if (const CCardCorners* corners = CornersOf(dialog)) corners->Draw(dc);
}

void DropCorners(HWND dialog) {
  delete CornersOf(dialog);
  SetWindowLongPtr(dialog, DWLP_USER, 0);
}

INT_PTR OnCtlColor(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // The null brush leaves the background unpainted, so the picture stays visible. For these colour
  // messages a dialog procedure returns the brush itself as its result.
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
      MakeCorners(dialog, card, background);
      return TRUE;
    case WM_ERASEBKGND:
      DrawResourceBitmap(reinterpret_cast<HDC>(wParam), background);
      DrawCorners(dialog, reinterpret_cast<HDC>(wParam));
      return TRUE;
    case WM_NCDESTROY: DropCorners(dialog); return FALSE;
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
    case WM_CTLCOLORSTATIC: return OnCtlColor(reinterpret_cast<HDC>(wParam));
    default: return FALSE;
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
  // A horizontal dialog unit is bx / 4 pixels and a vertical one by / 8, so two pixels are 8 / bx
  // and 16 / by units. With bx = 8, a width of 180 stays 180 units, or 360 pixels; other bases may
  // round down.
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
    // Windows expects each item template on a DWORD boundary, and the strings before it can end on
    // an odd WORD.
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
  // The number of items is known only after the loop, so it is patched into the header already
  // written.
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
  // The base units are divisors in the layout, so zero must be refused here.
  if (!definition || bx <= 0 || by <= 0) return nullptr;

  CGlobalMemory memory(GlobalAlloc(GMEM_ZEROINIT, kTemplateBytes));
  if (!memory) return nullptr;
  bool written = false;
  {
    // The inner scope ends the lock before the block is handed to the caller.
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
  // Declared after the memory object, the lock lasts through the whole modal call and goes before
  // the memory does.
  CGlobalLock<const DLGTEMPLATE> locked(dialogTemplate);
  return DialogBoxIndirectParamA(instance, locked.get(), owner, procedure,
                                 reinterpret_cast<LPARAM>(background));
}

INT_PTR CALLBACK BitmapDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PictureDialogProc(dialog, message, wParam, lParam, s_pszSmallBackground, SMALL_DIALOG_CARD,
                           OK_BUTTON_UP_BITMAP, OK_BUTTON_DOWN_BITMAP, true);
}

INT_PTR CALLBACK EndingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PictureDialogProc(dialog, message, wParam, lParam, s_pszEndingBackground,
                           ENDING_DIALOG_CARD, QUIT_BUTTON_UP_BITMAP, QUIT_BUTTON_DOWN_BITMAP,
                           false);
}
