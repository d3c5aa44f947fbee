// The off-screen view's GDI side under Wine: the frame buffer lives in a DIB section, and the
// printed picture reaches a device context framed and rounded.
#include "imaging/OffScreenBufferView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/SceneFixtures.h"

using namespace scene_test;

namespace {

// Drives an off-screen view through a subclass that composes one flat colour, then reads the
// result back through GDI. CreateBuffer has to succeed first, since it makes the section and the
// buffer that Compose writes into. From there pixels are checked at three ends: in the section
// selected into a memory device context, on a page surface after PrintScene, and in a real window
// after AddDirtyRect and Flush. A second subclass also looks at the window in the middle of a
// flush.
class SolidView : public COffScreenBufferView {
 public:
  void Compose(const RECT* rect) override {
    RECT view, r;
    GetViewRect(&view);
    // Clipping to the view keeps the pixel writes inside the buffer: {20, 10, 50, 30} on a 30 x 20
    // view becomes {20, 10, 30, 20}. A rectangle wholly outside gives an empty intersection and
    // writes nothing.
    if (!IntersectRect(&r, rect, &view)) return;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) SetPixel24(*m_pBuffer, x, y, colour);
  }
  // The tests only borrow this handle: they select it, put the old bitmap back and leave deleting
  // it to the view.
  HBITMAP Section() const { return m_hSection; }
  COLORREF colour = RGB(10, 200, 30);
};

TEST(OffScreenBufferViewGdi, FrameBufferWritesStraightIntoTheSection) {
  SolidView view;
  CImage24 background(30, 20);
  ASSERT_EQ(1, view.CreateBuffer(nullptr, background));
  ASSERT_NE(nullptr, view.Section());
  DIBSECTION ds = {};
  // GetObject fills a whole DIBSECTION only for a DIB section; for an ordinary bitmap it returns
  // the smaller size of a BITMAP, so this also checks the kind of bitmap.
  ASSERT_EQ(static_cast<int>(sizeof ds), GetObject(view.Section(), sizeof ds, &ds));
  EXPECT_EQ(30, ds.dsBm.bmWidth);
  EXPECT_EQ(20, ds.dsBm.bmHeight);
  EXPECT_EQ(24, ds.dsBm.bmBitsPixel);
  EXPECT_EQ(view.GetBuffer()->GetBits(), ds.dsBm.bmBits);

  // The uneven point and colour expose mix-ups: with rows upside down the pixel would land in row
  // 17, and swapped channels would read back as RGB(3, 2, 1).
  SetPixel24(*view.GetBuffer(), 3, 2, RGB(1, 2, 3));
  GdiFlush();
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(memory, view.Section());
  EXPECT_EQ(RGB(1, 2, 3), ::GetPixel(memory, 3, 2));
  // The section has to leave this device context before the next CreateBuffer replaces it, because
  // GDI does not delete a bitmap that is still selected.
  SelectObject(memory, old);
  DeleteDC(memory);

  // A second background replaces buffer and section.
  CImage24 bigger(50, 40);
  ASSERT_EQ(1, view.CreateBuffer(nullptr, bigger));
  RECT r;
  view.GetViewRect(&r);
  EXPECT_EQ(50, r.right);
  EXPECT_EQ(40, r.bottom);
}

// A background read from a damaged data file keeps the rest of the file's header; the frame
// buffer writes 24-bit rows of the background's size whatever that header says.
TEST(OffScreenBufferViewGdi, SectionIsTwentyFourBitWhateverTheBackgroundsHeaderSays) {
  struct Case {
    const char* name;
    DWORD size;
    WORD bitCount;
    DWORD compression;
    DWORD coloursUsed;
  } const cases[] = {
      {"palette of 256 colours", sizeof(BITMAPINFOHEADER), 8, BI_RGB, 256},
      {"one bit per pixel", sizeof(BITMAPINFOHEADER), 1, BI_RGB, 0},
      {"a larger header", 124, 24, BI_RGB, 0},
      {"run-length compressed", sizeof(BITMAPINFOHEADER), 24, BI_RLE8, 0},
      {"colour table on 24 bits", sizeof(BITMAPINFOHEADER), 24, BI_RGB, 4096},
  };
  for (const Case& c : cases) {
    SolidView view;
    CImage24 background(30, 20);
    // The header is changed in place after construction, so the pixels stay 24-bit rows of 30 x 20
    // while the description of them no longer fits. Width and height are left alone.
    BITMAPINFOHEADER* header = background.GetHeader();
    header->biSize = c.size;
    header->biBitCount = c.bitCount;
    header->biCompression = c.compression;
    header->biClrUsed = c.coloursUsed;
    ASSERT_EQ(1, view.CreateBuffer(nullptr, background)) << c.name;
    DIBSECTION ds = {};
    ASSERT_EQ(static_cast<int>(sizeof ds), GetObject(view.Section(), sizeof ds, &ds)) << c.name;
    EXPECT_EQ(24, ds.dsBm.bmBitsPixel) << c.name;
    EXPECT_EQ(30, ds.dsBm.bmWidth) << c.name;
    EXPECT_EQ(20, ds.dsBm.bmHeight) << c.name;
    // 30 pixels of 3 bytes make 90, rounded up to 92 because DIB rows end on a 4-byte boundary.
    // Had the 8-bit header been followed, a row would be only 32 bytes.
    EXPECT_EQ(CImage24::Stride(30), ds.dsBm.bmWidthBytes) << c.name;
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), ds.dsBmih.biCompression) << c.name;
    EXPECT_EQ(0u, ds.dsBmih.biClrUsed) << c.name;
    // The buffer describes the section it writes into.
    EXPECT_EQ(24, view.GetBuffer()->GetHeader()->biBitCount) << c.name;
    EXPECT_EQ(0u, view.GetBuffer()->GetHeader()->biClrUsed) << c.name;
    view.colour = RGB(4, 5, 6);
    RECT whole;
    view.GetViewRect(&whole);
    view.Compose(&whole);
    GdiFlush();
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, view.Section());
    // The last pixel of the last row shows any disagreement about row length or depth most
    // strongly, as the error adds up over the rows.
    EXPECT_EQ(RGB(4, 5, 6), ::GetPixel(memory, 29, 19)) << c.name;
    SelectObject(memory, old);
    DeleteDC(memory);
  }
}

TEST(OffScreenBufferViewGdi, NoSectionMeansNoBuffer) {
  TempDir dir;
  SolidView view;
  CImage24 background(10, 10);
  background.GetHeader()->biWidth = 0;  // GDI refuses a section of no width
  EXPECT_EQ(0, view.CreateBuffer(nullptr, background));
  EXPECT_EQ(nullptr, view.GetBuffer());
  // Contains leaves room for other log lines; the print test below fixes its full list and order.
  EXPECT_THAT(dir.LogLines(), ::testing::Contains("Failed to create off screen dib"));
}

TEST(OffScreenBufferViewGdi, PrintedPictureIsFramedAndRounded) {
  TempDir dir;
  SolidView view;
  const int W = 40, H = 30;
  CImage24 background(W, H);
  ASSERT_EQ(1, view.CreateBuffer(nullptr, background));

  // A top-down 32-bit surface of the picture's size stands in for the printer page.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = W + 4;
  // The negative height puts row 0 first in memory, and 32-bit rows need no padding, so pixel (x,
  // y) is at index y * 44 + x. The 4 extra pixels each way leave a 2-pixel frame on every side of
  // the 40 x 30 picture.
  info.bmiHeader.biHeight = -(H + 4);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP page = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, page);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, page);

  RECT print;
  view.GetPrintRect(&print);  // (0, 0, W + 4, H + 4): x, y, width, height
  // The test never calls Compose itself, so the scene colour expected below has to come from a
  // Compose the view makes on its own.
  view.PrintScene(dc, print);
  // GDI may batch its drawing; the flush completes it before the bits are read through the
  // pointer.
  GdiFlush();

  const DWORD* pixels = static_cast<const DWORD*>(bits);
  auto row = [&](int y) {
    std::vector<DWORD> v;
    // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is masked off before
    // comparing.
    for (int x = 0; x < W + 4; ++x) v.push_back(pixels[y * (W + 4) + x] & 0xFFFFFF);
    return v;
  };
  const DWORD white = 0xFFFFFF, black = 0;
  const DWORD scene = 0x0AC81E;  // RGB(10, 200, 30) as a 32-bit DIB pixel (blue low)
  std::vector<DWORD> row0(W + 4, black);
  // Both ends are set at once: white at 0 to 5 and 38 to 43, leaving the black frame line from 6
  // to 37.
  for (int i = 0; i < 6; ++i) row0[i] = row0[W + 3 - i] = white;
  EXPECT_EQ(row0, row(0));
  std::vector<DWORD> row2(W + 4, scene);
  for (int i = 0; i < 2; ++i) row2[i] = row2[W + 3 - i] = white;
  // Row 2 is the picture's first row, yet the rounded corner still covers its ends: white at 0 and
  // 1, black from 2 to 8, scene from 9 to 34, then the mirror image.
  for (int i = 2; i < 9; ++i) row2[i] = row2[W + 3 - i] = black;
  EXPECT_EQ(row2, row(2));
  EXPECT_EQ(row0, row(H + 3));

  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(page);
  EXPECT_THAT(
      dir.LogLines(),
      ::testing::ElementsAre("rcDIB.left 0 top 0 right 40 bottom 30",
                             "rcDraw->left 0 top 0 right 44 bottom 34",
                             "COffScreenBufferView::DrawToPrinter: Using StretchDIBits to draw"));
}

}  // namespace

namespace {

// Reads a window pixel through a copy into a memory surface.
COLORREF WindowPixel(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  // Made from the window's device context, not from the memory one: a new memory device context
  // holds a monochrome bitmap, and a bitmap compatible with it would lose the colours.
  HBITMAP one = CreateCompatibleBitmap(dc, 1, 1);
  HGDIOBJ old = SelectObject(memory, one);
  BitBlt(memory, 0, 0, 1, 1, dc, x, y, SRCCOPY);
  const COLORREF value = ::GetPixel(memory, 0, 0);
  SelectObject(memory, old);
  DeleteObject(one);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  return value;
}

TEST(OffScreenBufferViewGdi, FlushPresentsOnlyTheBufferPartOfEachRectangle) {
  SolidView view;
  CImage24 background(30, 20);
  ASSERT_EQ(1, view.CreateBuffer(nullptr, background));
  // A popup without border or caption has a client area equal to its 60 x 40 size, which leaves
  // room beyond the 30 x 20 buffer to see stray copies.
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, window);
  HDC dc = GetDC(window);
  RECT all = {0, 0, 60, 40};
  // Black gives untouched pixels a known value that differs from the view's colour.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(window, dc);

  view.AddDirtyRect(RECT{20, 10, 50, 30});  // reaches past the buffer's right and bottom edges
  view.Flush(window);
  EXPECT_EQ(view.colour, WindowPixel(window, 20, 10));
  // (29, 19) is the last pixel shared by buffer and rectangle. The next three points lie one step
  // outside: past the right edge, past the bottom edge and left of the rectangle.
  EXPECT_EQ(view.colour, WindowPixel(window, 29, 19));
  EXPECT_EQ(RGB(0, 0, 0), WindowPixel(window, 30, 19));
  EXPECT_EQ(RGB(0, 0, 0), WindowPixel(window, 29, 20));
  EXPECT_EQ(RGB(0, 0, 0), WindowPixel(window, 19, 10));
  DestroyWindow(window);
}

// Looks at the window while composing: nothing may have reached it yet.
class WatchingView : public SolidView {
 public:
  void Compose(const RECT* rect) override {
    SolidView::Compose(rect);
    // Reads the corners of the rectangles composed earlier in this flush, and only then adds its
    // own, so the n-th call records n - 1 colours.
    for (const POINT& p : watched) seenBeforePresent.push_back(WindowPixel(window, p.x, p.y));
    watched.push_back(POINT{rect->left, rect->top});
  }
  // Has to be set before Flush, since GetDC on a null window would read the screen instead.
  HWND window = nullptr;
  std::vector<POINT> watched;
  std::vector<COLORREF> seenBeforePresent;
};

TEST(OffScreenBufferViewGdi, FlushComposesEverythingBeforeShowingAnything) {
  WatchingView view;
  CImage24 background(30, 20);
  ASSERT_EQ(1, view.CreateBuffer(nullptr, background));
  view.window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, view.window);
  HDC dc = GetDC(view.window);
  RECT all = {0, 0, 60, 40};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(view.window, dc);

  view.AddDirtyRect(RECT{0, 0, 5, 5});
  view.AddDirtyRect(RECT{10, 10, 15, 15});
  view.AddDirtyRect(RECT{40, 25, 50, 35});  // wholly beyond the buffer: copies nothing
  view.AddDirtyRect(RECT{20, 0, 25, 5});
  view.Flush(view.window);
  // Four calls record 0 + 1 + 2 + 3 = 6 colours, so the count also shows that each rectangle was
  // composed separately, including the one beyond the buffer.
  EXPECT_EQ(std::vector<COLORREF>(6, RGB(0, 0, 0)), view.seenBeforePresent);
  // Every rectangle reaches the window, the ones after a rectangle that copies nothing too.
  EXPECT_EQ(view.colour, WindowPixel(view.window, 0, 0));
  EXPECT_EQ(view.colour, WindowPixel(view.window, 14, 14));
  EXPECT_EQ(view.colour, WindowPixel(view.window, 20, 0));
  EXPECT_EQ(RGB(0, 0, 0), WindowPixel(view.window, 45, 30));
  // Inside the buffer but in none of the rectangles: it would be coloured if the flush copied one
  // box around them all.
  EXPECT_EQ(RGB(0, 0, 0), WindowPixel(view.window, 16, 16));
  DestroyWindow(view.window);
}

}  // namespace
