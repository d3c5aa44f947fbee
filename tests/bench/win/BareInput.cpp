// The input benchmarks' baseline: the least a Win32 program does to follow the mouse and a key.
// One 1024 x 768 popup at the screen's origin in one colour; on WM_MOUSEMOVE it paints the
// background over the last square and a 96 x 96 picture centred on the mouse; on a key it
// fills the whole window with the other background colour and paints the square again. Both
// are painted at once through GetDC, and the message loop is the plain GetMessage one.
//
// The square's pixel (x, y) is RGB(40 + x, 40 + y, 90): every pixel differs from every other
// and from both backgrounds, so a read-back of a few of them tells where the square is.
#include <windows.h>

namespace {

const COLORREF kBackground[2] = {RGB(30, 120, 200), RGB(200, 60, 30)};
const int kSide = 96;

HDC g_Square = nullptr;
int g_Colour = 0;
RECT g_Last = {0, 0, 0, 0};

void MakeSquare() {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = kSide;
  bi.bmiHeader.biHeight = -kSide;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  DWORD* px = static_cast<DWORD*>(bits);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) px[y * kSide + x] = ((40 + x) << 16) | ((40 + y) << 8) | 90;
  g_Square = CreateCompatibleDC(nullptr);
  SelectObject(g_Square, bitmap);
}

void PaintSquare(HWND wnd, int x, int y, bool all) {
  HDC dc = GetDC(wnd);
  HBRUSH brush = CreateSolidBrush(kBackground[g_Colour]);
  if (all) {
    RECT whole = {0, 0, 1024, 768};
    FillRect(dc, &whole, brush);
  } else {
    FillRect(dc, &g_Last, brush);
  }
  DeleteObject(brush);
  BitBlt(dc, x - kSide / 2, y - kSide / 2, kSide, kSide, g_Square, 0, 0, SRCCOPY);
  SetRect(&g_Last, x - kSide / 2, y - kSide / 2, x + kSide / 2, y + kSide / 2);
  ReleaseDC(wnd, dc);
}

LRESULT CALLBACK BareProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(wnd, &ps);
      HBRUSH brush = CreateSolidBrush(kBackground[g_Colour]);
      FillRect(dc, &ps.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(wnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE:
      PaintSquare(wnd, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                  false);
      return 0;
    case WM_KEYDOWN: {
      g_Colour ^= 1;
      PaintSquare(wnd, (g_Last.left + g_Last.right) / 2, (g_Last.top + g_Last.bottom) / 2, true);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(wnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  MakeSquare();
  WNDCLASSA wc = {};
  wc.lpfnWndProc = BareProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "BareInputClass";
  RegisterClassA(&wc);
  HWND wnd = CreateWindowExA(0, wc.lpszClassName, "Bare input", WS_POPUP, 0, 0, 1024, 768, nullptr,
                             nullptr, instance, nullptr);
  if (!wnd) return 1;
  ShowWindow(wnd, showCommand);
  SetForegroundWindow(wnd);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
