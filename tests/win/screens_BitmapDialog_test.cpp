// The picture dialogs: templates built in memory and scaled so that one unit is two pixels,
// centring, the window cut to the card, the keys that end them, and their pictures drawn
// from the resources.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/ScreensFixtures.h"
#include "base/ScopedHandles.h"
#include "imaging/CardEdge.h"
#include "resources/DialogCards.h"
#include "screens/BitmapDialog.h"

using namespace screens_test;

namespace {

// Checks the picture dialogs at three depths. Templates are built in global memory and parsed back
// field by field without a window; modeless dialogs are created over a host window to measure
// position, region and painted pixels, partly by calling the dialog procedure directly with a
// surface's device context; and modal dialogs run while a timer feeds them keys. The scaling test
// and the window fixture call BindDialogTemplates before they build a template. The expected
// pictures are drawn separately from the same resources and compared at chosen points or over
// whole corners.
struct ParsedItem {
  DLGITEMTEMPLATE header;
  std::wstring windowClass, text;
};
// Holds copies of everything read, so it stays valid after the template's memory is freed.
struct ParsedTemplate {
  DLGTEMPLATE header;
  std::vector<ParsedItem> items;
};

// Reads up to the terminating zero word and leaves p just behind it, ready for the next field. An
// empty string takes one zero word, which is also how a template says that it has no menu or uses
// the default class.
std::wstring ReadText(const WORD*& p) {
  std::wstring text;
  while (*p) text += static_cast<wchar_t>(*p++);
  ++p;
  return text;
}

// Walks the packed template in the order Windows reads it: header, menu, class, title, then the
// items. It must be given memory that holds a complete template, since nothing here checks the
// block's size.
ParsedTemplate Parse(HGLOBAL memory) {
  ParsedTemplate parsed{};
  const BYTE* base = static_cast<const BYTE*>(GlobalLock(memory));
  std::memcpy(&parsed.header, base, sizeof parsed.header);
  const WORD* p = reinterpret_cast<const WORD*>(base + sizeof(DLGTEMPLATE));
  // These calls also move p forward, so all three are needed, in this order, to reach the first
  // item. No font fields follow the title because the style tested below has no DS_SETFONT.
  EXPECT_EQ(ReadText(p), L"");  // menu
  EXPECT_EQ(ReadText(p), L"");  // class
  EXPECT_EQ(ReadText(p), L"");  // title
  for (int i = 0; i < parsed.header.cdit; ++i) {
    const BYTE* at = reinterpret_cast<const BYTE*>(p);
    // Each item header starts on a four byte boundary counted from the template's start. The 18
    // byte header and three empty strings end at 24, which stays 24; an end at 26 would move on to
    // 28.
    at = base + (((at - base) + 3) & ~3);
    ParsedItem item{};
    std::memcpy(&item.header, at, sizeof item.header);
    p = reinterpret_cast<const WORD*>(at + sizeof(DLGITEMTEMPLATE));
    // A class may also be stored as 0xFFFF and an atom. That would be read here as ordinary
    // characters, so the later comparison with BUTTON holds only for a class written out by name.
    item.windowClass = ReadText(p);
    item.text = ReadText(p);
    // The item ends with a count of creation data bytes. Being zero, it is the last word, and p
    // then stands where the next item's alignment begins.
    EXPECT_EQ(*p++, 0);  // no creation data
    parsed.items.push_back(item);
  }
  GlobalUnlock(memory);
  return parsed;
}

// The width and height in pixels of the dialog base unit, as GetDialogBaseUnits would report them
// for some system font.
struct UnitsCase {
  int bx, by;
};

class DialogTemplateScaling : public ::testing::TestWithParam<UnitsCase> {};

// Windows turns x units into pixels by bx / 4 and y units by by / 8, so the definition's numbers
// have to be scaled by 8 / bx and 16 / by to give two pixels each. With bx = 6 a width of 180
// becomes 240 units, and 240 * 6 / 4 is 360 pixels again.
TEST_P(DialogTemplateScaling, TurnsEachUnitIntoTwoPixels) {
  BindDialogTemplates();
  const UnitsCase u = GetParam();
  struct Expect {
    int index;
    int cx, cy;            // template sizes in definition units
    int ix, iy, icx, icy;  // the button
  };
  for (const Expect& e : {Expect{DIALOG_SMALL, 180, 180, 57, 148, 64, 25},
                          Expect{DIALOG_ENDING, 512, 384, 225, 332, 62, 26}}) {
    HGLOBAL memory = BuildDialogTemplateFor(e.index, u.bx, u.by);
    ASSERT_NE(memory, nullptr);
    const ParsedTemplate t = Parse(memory);
    // Parse has copied everything, so the memory can go before the checks, and a failing ASSERT
    // below does not leak it.
    GlobalFree(memory);
    EXPECT_EQ(t.header.style, static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(t.header.dwExtendedStyle, 0u);
    EXPECT_EQ(t.header.x, 0);
    EXPECT_EQ(t.header.y, 0);
    EXPECT_EQ(t.header.cx, e.cx * 8 / u.bx);
    // The division drops the remainder: 180 * 16 / 13 gives 221, which Windows turns into about
    // 359 pixels. The window tests allow two pixels of difference for this reason.
    EXPECT_EQ(t.header.cy, e.cy * 16 / u.by);
    ASSERT_EQ(t.items.size(), 1u);
    const ParsedItem& button = t.items[0];
    EXPECT_EQ(button.header.style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | BS_OWNERDRAW));
    EXPECT_EQ(button.header.id, IDOK);
    EXPECT_EQ(button.header.x, e.ix * 8 / u.bx);
    EXPECT_EQ(button.header.y, e.iy * 16 / u.by);
    EXPECT_EQ(button.header.cx, e.icx * 8 / u.bx);
    EXPECT_EQ(button.header.cy, e.icy * 16 / u.by);
    EXPECT_EQ(button.windowClass, L"BUTTON");
    EXPECT_EQ(button.text, L"&OK");
  }
}

INSTANTIATE_TEST_SUITE_P(BaseUnits, DialogTemplateScaling,
                         ::testing::Values(UnitsCase{8, 16}, UnitsCase{6, 13}, UnitsCase{7, 14},
                                           UnitsCase{10, 20}),
                         [](const ::testing::TestParamInfo<UnitsCase>& info) {
                           // Test names may hold letters and digits but no spaces or signs, so the
                           // case 6, 13 is called bx6by13.
                           return "bx" + std::to_string(info.param.bx) + "by" +
                                  std::to_string(info.param.by);
                         });

TEST(DialogTemplate, UnknownDefinitionOrUnitsBuildNothing) {
  // A bad index and a base unit of zero, by which nothing can be scaled, both have to give null
  // rather than a partly filled template.
  EXPECT_EQ(BuildDialogTemplateFor(DIALOG_COUNT, 8, 16), nullptr);
  EXPECT_EQ(BuildDialogTemplateFor(DIALOG_SMALL, 0, 16), nullptr);
}

// A 1024 x 768 owner at the screen origin, like the main window after a mode change.
class DialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindDialogTemplates();
    // The host's default procedure is enough here, since the dialogs are tested and not their
    // owner's answers.
    m_owner = CreateHostWindow("ScreensDialogOwner", DefWindowProcA);
    ASSERT_NE(m_owner, nullptr);
  }
  void TearDown() override { DestroyWindow(m_owner); }

  // Creates the dialog without a modal loop, so the test can go on and inspect it. The
  // background's resource name travels as the init parameter, so the string must outlive the
  // dialog's use of it; the callers pass literals. The caller destroys the returned window.
  HWND Modeless(int index, DLGPROC procedure, const char* background, HWND owner = nullptr) {
    HGLOBAL memory = BuildDialogTemplate(index);
    HWND dialog = CreateDialogIndirectParamA(
        GetModuleHandleA(nullptr), static_cast<LPCDLGTEMPLATE>(GlobalLock(memory)),
        owner ? owner : m_owner, procedure, reinterpret_cast<LPARAM>(background));
    // The template is read while the dialog is being created, so its memory can be released as
    // soon as the call returns.
    GlobalUnlock(memory);
    GlobalFree(memory);
    return dialog;
  }
  static RECT ScreenRect(HWND wnd) {
    RECT r;
    GetWindowRect(wnd, &r);
    return r;
  }

  HWND m_owner = nullptr;
};

TEST_F(DialogWindowTest, SmallDialogIsCentredAndItsButtonWhereThePictureHasIt) {
  const LONG units = GetDialogBaseUnits();
  HWND dialog = Modeless(DIALOG_SMALL, BitmapDialogProc, "AboutDialogBkg");
  ASSERT_NE(dialog, nullptr);
  const RECT r = ScreenRect(dialog);
  // The low word is the base width and the high word the base height. At 8 x 16 the scaling leaves
  // no remainder and the size must be exact; with other fonts the tolerance below applies.
  if (LOWORD(units) == 8 && HIWORD(units) == 16) {
    EXPECT_EQ(r.right - r.left, 360);
    EXPECT_EQ(r.bottom - r.top, 360);
  }
  const int width = r.right - r.left, height = r.bottom - r.top;
  EXPECT_NEAR(width, 360, 2);
  EXPECT_NEAR(height, 360, 2);
  // Centring is checked against the real size, not the nominal one, so rounding in the units
  // cannot fail it. At 360 x 360 the corner is at 332, 204.
  EXPECT_EQ(r.left, (1024 - width) / 2);
  EXPECT_EQ(r.top, (768 - height) / 2);

  HWND button = GetDlgItem(dialog, IDOK);
  ASSERT_NE(button, nullptr);
  RECT b = ScreenRect(button);
  // A RECT is laid out as two points, so passing 2 converts both corners from screen to dialog
  // coordinates.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&b), 2);
  // Twice the definition's units: 57, 148, 64 and 25 become 114, 296, 128 and 50.
  EXPECT_NEAR(b.left, 114, 2);
  EXPECT_NEAR(b.top, 296, 2);
  EXPECT_NEAR(b.right - b.left, 128, 2);
  EXPECT_NEAR(b.bottom - b.top, 50, 2);
  DestroyWindow(dialog);
}

TEST_F(DialogWindowTest, EndingDialogCoversTheWholeWindow) {
  HWND dialog = Modeless(DIALOG_ENDING, EndingDialogProc, "EndingScrnDialogBkg");
  ASSERT_NE(dialog, nullptr);
  const RECT r = ScreenRect(dialog);
  EXPECT_NEAR(r.right - r.left, 1024, 2);
  EXPECT_NEAR(r.bottom - r.top, 768, 2);
  RECT b = ScreenRect(GetDlgItem(dialog, IDOK));
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&b), 2);
  // Again twice the definition: 225 and 332 units give 450 and 664 pixels.
  EXPECT_NEAR(b.left, 450, 2);
  EXPECT_NEAR(b.top, 664, 2);
  DestroyWindow(dialog);
}

// Without a display mode change the main window may sit anywhere on a bigger screen; the
// dialogs centre on it, whether their owner is the main window or the scene inside it.
TEST_F(DialogWindowTest, EachDialogIsCentredOnTheMainWindowWhereverItIs) {
  struct Place {
    int x, y, width, height;
    bool sceneOwns;
  };
  struct Kind {
    int index;
    DLGPROC procedure;
    const char* background;
  };
  // The last place is larger than the ending picture, so a dialog merely put at the owner's corner
  // would fail: at 1024 x 768 it belongs at 40 + 38 = 78 and 200 + 16 = 216.
  for (const Place& p : {Place{0, 0, 1024, 768, false}, Place{128, 128, 1024, 768, false},
                         Place{128, 128, 1024, 768, true}, Place{40, 200, 1100, 800, false}}) {
    MoveWindow(m_owner, p.x, p.y, p.width, p.height, FALSE);
    // The scene's middle differs from the window's: 90 + 844 / 2 is 512, but 60 + 588 / 2 is 354
    // and not 384, so centring on the scene itself would show in the top edge.
    HWND scene = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 90, 60, 844, 588, m_owner,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(scene, nullptr);
    for (const Kind& k : {Kind{DIALOG_SMALL, BitmapDialogProc, "MoveStkrDialogBkg"},
                          Kind{DIALOG_ENDING, EndingDialogProc, "EndingScrnDialogBkg"}}) {
      // Even when the scene is passed as owner, the expected position below is worked out from the
      // main window's rectangle.
      HWND dialog = Modeless(k.index, k.procedure, k.background, p.sceneOwns ? scene : m_owner);
      ASSERT_NE(dialog, nullptr);
      const RECT r = ScreenRect(dialog);
      const int width = r.right - r.left, height = r.bottom - r.top;
      EXPECT_EQ(r.left, p.x + (p.width - width) / 2)
          << k.background << " over " << p.x << ", " << p.y << (p.sceneOwns ? " (scene)" : "");
      EXPECT_EQ(r.top, p.y + (p.height - height) / 2)
          << k.background << " over " << p.x << ", " << p.y << (p.sceneOwns ? " (scene)" : "");
      DestroyWindow(dialog);
    }
    DestroyWindow(scene);
  }
}

struct CardCase {
  int index;
  DLGPROC procedure;
  const char* background;
  DialogCard card;
};
const CardCase kCards[] = {
    {DIALOG_SMALL, BitmapDialogProc, "AboutDialogBkg", SMALL_DIALOG_CARD},
    {DIALOG_ENDING, EndingDialogProc, "EndingScrnDialogBkg", ENDING_DIALOG_CARD},
};

// Gives the coverage function the same rectangle and radius that the card table holds, so region
// and pixels are tested against one shape.
CardShape ShapeOf(const DialogCard& k) { return {k.x, k.y, k.width, k.height, k.radius}; }

// The pixels of each corner square: (x0, y0) its top left, r its side.
template <typename Visit>
void ForEachCornerPixel(const DialogCard& k, Visit visit) {
  // Bit 0 of corner picks the right side and bit 1 the bottom, so 0 to 3 are top left, top right,
  // bottom left and bottom right. For a card at x = 10, 340 wide with radius 20, the right squares
  // would start at 330.
  for (int corner = 0; corner < 4; ++corner) {
    const int x0 = k.x + ((corner & 1) ? k.width - k.radius : 0);
    const int y0 = k.y + ((corner & 2) ? k.height - k.radius : 0);
    for (int y = y0; y < y0 + k.radius; ++y)
      for (int x = x0; x < x0 + k.radius; ++x) visit(corner, x, y);
  }
}

TEST_F(DialogWindowTest, EachDialogWindowIsCutToItsRoundedCardWithEveryPixelItTouches) {
  for (const CardCase& c : kCards) {
    HWND dialog = Modeless(c.index, c.procedure, c.background);
    ASSERT_NE(dialog, nullptr);
    // GetWindowRgn copies into a region that already exists, so an empty one is made first.
    CGdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
    // ERROR here means that the window has no region at all, that is, it was never cut.
    ASSERT_NE(GetWindowRgn(dialog, region.get()), ERROR) << c.background;
    const DialogCard& k = c.card;
    const CardShape shape = ShapeOf(k);
    int partial = 0;
    ForEachCornerPixel(k, [&](int, int x, int y) {
      const int cover = CardCoverage(shape, x, y);
      // Adds one for each pixel covered in part. Such pixels are the doubtful ones, where a region
      // could go either way.
      partial += cover > 0 && cover < kCardFullCover;
      // A region knows only in or out, so a pixel touched even slightly has to stay in; its
      // softness comes from the colour mixed in when the background is drawn.
      EXPECT_EQ(PtInRegion(region.get(), x, y) != FALSE, cover > 0)
          << c.background << " at " << x << ", " << y << " covered " << cover;
    });
    // Guards the loop above: if the coverage were only ever none or full, the rule for touched
    // pixels would pass without being tested.
    EXPECT_GT(partial, 4 * k.radius) << c.background;
    struct Probe {
      int x, y;
      bool inside;
    };
    // Right and bottom are exclusive: x + width is the first column outside and x + width - 1 the
    // last one inside. The points at x + radius and y + radius are where the straight edges begin.
    for (const Probe& p :
         {Probe{0, 0, false},  // the plate outside the card
          Probe{k.x - 1, k.y + k.height / 2, false},
          Probe{k.x + k.width, k.y + k.height / 2, false}, Probe{k.x + k.width / 2, k.y - 1, false},
          Probe{k.x + k.width / 2, k.y + k.height, false},
          Probe{k.x + k.radius, k.y, true},  // the straight edges
          Probe{k.x, k.y + k.radius, true}, Probe{k.x + k.width - 1, k.y + k.height / 2, true},
          Probe{k.x + k.width / 2, k.y + k.height - 1, true},
          Probe{k.x + k.width / 2, k.y + k.height / 2, true}})
      EXPECT_EQ(PtInRegion(region.get(), p.x, p.y) != FALSE, p.inside)
          << c.background << " at " << p.x << ", " << p.y;
    DestroyWindow(dialog);
  }
}

// Keys pressed into the running modal dialog, one per timer tick.
struct KeyScript {
  std::vector<WPARAM> keys;
  // Index of the next key to post; it equals keys.size() once all have been posted.
  size_t next = 0;
  // Set when the dialog is still found just before the last key is posted, which shows that none
  // of the earlier keys ended it.
  bool stillOpenBeforeLast = false;
};
// A timer callback gets no pointer of the caller's, so the script is reached through this global.
// It is set only while RunWithKeys is running.
KeyScript* g_pScript = nullptr;

HWND FindDialog() {
  HWND found = nullptr;
  // Visits the top-level windows of this thread only, so dialogs of other programs are not found.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND wnd, LPARAM out) -> BOOL {
        char name[32];
        GetClassNameA(wnd, name, sizeof name);
        // #32770 is the system's class name for dialogs. TRUE goes on to the next window; a hidden
        // dialog is passed over so that no key is posted before it is shown.
        if (std::string(name) != "#32770" || !IsWindowVisible(wnd)) return TRUE;
        *reinterpret_cast<HWND*>(out) = wnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

void CALLBACK PressNextKey(HWND, UINT, UINT_PTR id, DWORD) {
  if (!g_pScript || g_pScript->next >= g_pScript->keys.size()) {
    KillTimer(nullptr, id);
    return;
  }
  // The first tick may come before the dialog is on screen: wait for it.
  HWND dialog = FindDialog();
  // Leaving without advancing next keeps the key for the following tick.
  if (!dialog) return;
  if (g_pScript->next + 1 == g_pScript->keys.size()) g_pScript->stillOpenBeforeLast = true;
  // The key goes to the focused control, as the keyboard would deliver it.
  HWND target = GetFocus() ? GetFocus() : dialog;
  // The key is posted, not sent, because the modal loop turns Escape and Enter into commands while
  // taking messages from the queue; a sent key would go straight to the control and miss that
  // step.
  PostMessage(target, WM_KEYDOWN, g_pScript->keys[g_pScript->next++], 0);
}

// ShowBitmapDialog does not return until the dialog ends, and its message loop is what delivers
// the timer ticks, so the timer must be started first. The keys in the script have to end with one
// that closes the dialog.
INT_PTR RunWithKeys(HWND owner, int index, DLGPROC procedure, const char* background,
                    KeyScript& script) {
  g_pScript = &script;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, PressNextKey);
  const INT_PTR result = ShowBitmapDialog(owner, index, procedure, background);
  // The callback stops the timer only on a tick after the last key, and the dialog has usually
  // ended by then, so it is stopped here too, before the script pointer is cleared.
  KillTimer(nullptr, timer);
  g_pScript = nullptr;
  return result;
}

TEST_F(DialogWindowTest, EscapeEndsTheSmallDialogWithCancel) {
  KeyScript script{{VK_ESCAPE}};
  EXPECT_EQ(RunWithKeys(m_owner, DIALOG_SMALL, BitmapDialogProc, "AboutDialogBkg", script),
            IDCANCEL);
}

TEST_F(DialogWindowTest, EnterEndsTheSmallDialogWithOk) {
  KeyScript script{{VK_RETURN}};
  EXPECT_EQ(RunWithKeys(m_owner, DIALOG_SMALL, BitmapDialogProc, "NoMoreDialogBkg", script), IDOK);
}

TEST_F(DialogWindowTest, EscapeDoesNotEndTheEndingDialogButEnterDoes) {
  // Were Escape to end the dialog, the result would come after the first key with next at 1 and
  // the flag still false.
  KeyScript script{{VK_ESCAPE, VK_ESCAPE, VK_RETURN}};
  EXPECT_EQ(RunWithKeys(m_owner, DIALOG_ENDING, EndingDialogProc, "EndingScrnDialogBkg", script),
            IDOK);
  EXPECT_TRUE(script.stillOpenBeforeLast);
  EXPECT_EQ(script.next, 3u);
}

TEST_F(DialogWindowTest, ControlColoursAreTransparentOnTheNullBrush) {
  HWND dialog = Modeless(DIALOG_SMALL, BitmapDialogProc, "AboutDialogBkg");
  Surface surface(4, 4);
  for (UINT message : {WM_CTLCOLORDLG, WM_CTLCOLORSTATIC}) {
    // Set again for each message, since the first one leaves the mode TRANSPARENT and the second
    // would then pass without doing anything.
    SetBkMode(surface.dc(), OPAQUE);
    const INT_PTR brush =
        BitmapDialogProc(dialog, message, reinterpret_cast<WPARAM>(surface.dc()), 0);
    // The null brush paints nothing, so the picture already drawn stays visible behind the
    // control.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(GetBkMode(surface.dc()), TRANSPARENT);
    EXPECT_EQ(GetTextColor(surface.dc()), RGB(0, 0, 0));
  }
  DestroyWindow(dialog);
}

}  // namespace

namespace {

// The resource picture itself, drawn at the origin of a fresh surface.
COLORREF ResourcePixel(const char* name, int x, int y) {
  HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), name);
  // Reports a missing resource as a colour no real pixel has. Callers that compare two results
  // need to know this, since two missing pictures would agree.
  if (!bitmap) return CLR_INVALID;
  Surface surface(1024, 768);
  HDC memory = CreateCompatibleDC(surface.dc());
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(surface.dc(), 0, 0, 1024, 768, memory, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return surface.At(x, y);
}

// Several points of a picture, so that two different pictures cannot agree by chance.
const POINT kProbes[] = {{3, 3}, {40, 20}, {64, 25}, {100, 40}, {120, 45}};

TEST_F(DialogWindowTest, ErasingDrawsTheRememberedBackgroundWhole) {
  for (const char* name : {"AboutDialogBkg", "NoMoreDialogBkg", "FlipStkrDialogBkg"}) {
    ASSERT_NE(ResourcePixel(name, 0, 0), CLR_INVALID) << name;
    HWND dialog = Modeless(DIALOG_SMALL, BitmapDialogProc, name);
    // The odd fill colour marks what the procedure did not touch. The surface is larger than the
    // picture, so drawing past its edge can be seen.
    Surface surface(400, 400, RGB(1, 2, 3));
    EXPECT_EQ(BitmapDialogProc(dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.dc()), 0),
              TRUE);
    for (POINT p : {POINT{0, 0}, POINT{180, 180}, POINT{359, 359}, POINT{17, 301}})
      EXPECT_EQ(surface.At(p.x, p.y), ResourcePixel(name, p.x, p.y))
          << name << " " << p.x << "," << p.y;
    // The picture's last pixel is 359, 359, so this is the first one beyond it and must keep the
    // fill.
    EXPECT_EQ(surface.At(360, 360), RGB(1, 2, 3)) << name;
    DestroyWindow(dialog);
  }
}

// The owner's own image beneath, one colour far from the cards' cream: each corner pixel the
// card covers in part is that colour and the card's colour around it, mixed in proportion to
// the part covered; every pixel the card covers whole is the picture's own.
TEST_F(DialogWindowTest, TheCornersEdgePixelsMixTheCardWithTheWindowBeneath) {
  const COLORREF beneath = RGB(200, 30, 90);
  {
    // The owner is painted before any dialog is created, so the colour is in place whenever the
    // procedure looks at what lies beneath.
    CScreenDC owner(m_owner);
    CGdiObject<HBRUSH> brush(CreateSolidBrush(beneath));
    RECT all{0, 0, 1024, 768};
    FillRect(owner, &all, brush);
  }
  for (const CardCase& c : kCards) {
    HWND dialog = Modeless(c.index, c.procedure, c.background);
    ASSERT_NE(dialog, nullptr);
    Surface drawn(1024, 768), picture(1024, 768);
    // The result is drawn into a surface of the test's own, so the pixels can be read without
    // depending on the screen or the window's region.
    ASSERT_EQ(c.procedure(dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(drawn.dc()), 0), TRUE);
    {
      CGdiObject<HBITMAP> bitmap(LoadBitmapA(GetModuleHandleA(nullptr), c.background));
      CMemoryDC memory(picture.dc());
      CSelectObject selected(memory, bitmap);
      BitBlt(picture.dc(), 0, 0, 1024, 768, memory, 0, 0, SRCCOPY);
    }
    const CardShape shape = ShapeOf(c.card);
    int mixed[4] = {0, 0, 0, 0};
    ForEachCornerPixel(c.card, [&](int corner, int x, int y) {
      const int cover = CardCoverage(shape, x, y);
      if (cover == 0) return;  // cut away
      const COLORREF got = drawn.At(x, y);
      if (cover == kCardFullCover) {
        EXPECT_EQ(got, picture.At(x, y)) << c.background << " at " << x << ", " << y;
        return;
      }
      // The card's colour: the range of the wholly covered pixels within three of this one.
      int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
      for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
          // Pixels on the edge or outside the card may hold other colours and would widen the
          // range, so they are left out.
          if (CardCoverage(shape, x + dx, y + dy) != kCardFullCover) continue;
          const COLORREF own = picture.At(x + dx, y + dy);
          const int v[3] = {GetRValue(own), GetGValue(own), GetBValue(own)};
          for (int i = 0; i < 3; ++i)
            low[i] = std::min(low[i], v[i]), high[i] = std::max(high[i], v[i]);
        }
      // With no wholly covered neighbour, low would stay 255 and high 0, and this check fails
      // before the bounds are used.
      ASSERT_LE(low[0], high[0]) << "no card pixel near " << x << ", " << y;
      const int under[3] = {GetRValue(beneath), GetGValue(beneath), GetBValue(beneath)};
      const int value[3] = {GetRValue(got), GetGValue(got), GetBValue(got)};
      const double a = cover / static_cast<double>(kCardFullCover);
      for (int i = 0; i < 3; ++i) {
        // The allowance of 1.5 leaves room for rounding. Where the card's green is 230 throughout
        // and half the pixel is covered, the mix with 30 is 130, and values from 128.5 to 131.5
        // pass.
        EXPECT_GE(value[i], a * low[i] + (1 - a) * under[i] - 1.5)
            << c.background << " at " << x << ", " << y << " channel " << i << " covered " << cover;
        EXPECT_LE(value[i], a * high[i] + (1 - a) * under[i] + 1.5)
            << c.background << " at " << x << ", " << y << " channel " << i << " covered " << cover;
      }
      // Neither the card nor what is beneath alone.
      if (cover >= kCardFullCover / 4 && cover <= kCardFullCover * 3 / 4) {
        EXPECT_NE(got, beneath) << c.background << " at " << x << ", " << y;
        // Green is compared because the colour beneath has little of it, 30, so any real mixing
        // must fall below the darkest green of the card nearby.
        EXPECT_LT(value[1], low[1]) << c.background << " at " << x << ", " << y;
        ++mixed[corner];
      }
    });
    // Counted for each corner apart, so that one corner with few mixed pixels is not hidden by the
    // other three.
    for (int corner = 0; corner < 4; ++corner)
      EXPECT_GT(mixed[corner], c.card.radius / 2) << c.background << " corner " << corner;
    DestroyWindow(dialog);
  }
}

struct ButtonFace {
  int index;
  const char* up;
  const char* down;
};

// The window fixture is already a gtest Test, so the parameter is added through the interface
// class and not through TestWithParam, which would bring in a second Test base.
class DialogButtonFace : public DialogWindowTest,
                         public ::testing::WithParamInterface<ButtonFace> {};

TEST_P(DialogButtonFace, PressedShowsTheDownPictureAndReleasedTheUpPicture) {
  const ButtonFace& f = GetParam();
  DLGPROC procedure = f.index == DIALOG_SMALL ? BitmapDialogProc : EndingDialogProc;
  HWND dialog = Modeless(f.index, procedure,
                         f.index == DIALOG_SMALL ? "AboutDialogBkg" : "EndingScrnDialogBkg");
  bool differ = false;
  // All probes lie within both button sizes, 128 x 50 and 124 x 52. If the two faces agreed at
  // every one, the check below could not tell which was drawn.
  for (POINT p : kProbes)
    differ |= ResourcePixel(f.up, p.x, p.y) != ResourcePixel(f.down, p.x, p.y);
  ASSERT_TRUE(differ) << "the two faces must be told apart";
  // The focus flag is tried with and without the pressed flag, because it must not change the
  // choice of picture.
  for (UINT state : {static_cast<UINT>(ODS_SELECTED), 0u,
                     static_cast<UINT>(ODS_SELECTED | ODS_FOCUS), static_cast<UINT>(ODS_FOCUS)}) {
    Surface surface(128, 52);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = IDOK;
    item.itemAction = ODA_SELECT;
    item.itemState = state;
    item.hwndItem = GetDlgItem(dialog, IDOK);
    item.hDC = surface.dc();
    // The procedure draws and yet answers FALSE, so the return value does not tell whether it
    // drew; the pixel checks do.
    EXPECT_EQ(procedure(dialog, WM_DRAWITEM, IDOK, reinterpret_cast<LPARAM>(&item)), FALSE);
    const char* face = (state & ODS_SELECTED) ? f.down : f.up;
    for (POINT p : kProbes) EXPECT_EQ(surface.At(p.x, p.y), ResourcePixel(face, p.x, p.y)) << state;
  }
  DestroyWindow(dialog);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogButtonFace,
                         ::testing::Values(ButtonFace{DIALOG_SMALL, "OKButtonUp", "OKButtonDown"},
                                           ButtonFace{DIALOG_ENDING, "QuitButtonUp",
                                                      "QuitButtonDown"}),
                         [](const ::testing::TestParamInfo<ButtonFace>& info) {
                           return std::string(info.param.index == DIALOG_SMALL ? "Ok" : "Quit");
                         });

}  // namespace
