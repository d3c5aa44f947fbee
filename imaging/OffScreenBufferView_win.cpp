#include "imaging/OffScreenBufferView.h"

#include "base/ScopedHandles.h"
#include "diag/Diagnostics.h"

void COffScreenBufferView::ReleaseBuffer() {
  // The image first: it only borrows the section's pixels.
  m_pBuffer.reset();
  m_hSection.reset();
}

int COffScreenBufferView::CreateBuffer(HWND hwnd, CImage24& background) {
  if (m_hSection && HasBufferFor(background)) return 1;
  ReleaseBuffer();
  m_pBuffer = std::make_unique<CImage24>(32, 32);
  CScreenDC dc(hwnd);

  // Only the background's size is taken over: a picture read from a damaged data file keeps
  // the rest of the file's header, which need not describe the 24-bit rows written here.
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = background.GetWidth();
  info.bmiHeader.biHeight = background.GetHeight();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  m_hSection.reset(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!m_hSection) bits = nullptr;
  if (!m_pBuffer->Attach(&info, bits)) {
    LogMessage("Failed to create off screen dib");
    ReleaseBuffer();
    return 0;
  }
  return 1;
}

void COffScreenBufferView::Present(HWND hwnd, const RECT& rect) {
  // No window yet (the book screen paints before its scene window exists): GetDC(null) would
  // be the whole screen.
  if (!hwnd || !m_pBuffer || !m_hSection) return;
  RECT view, r;
  GetViewRect(&view);
  if (!IntersectRect(&r, &rect, &view)) return;
  CScreenDC dc(hwnd);
  if (!dc) return;
  CMemoryDC memory(dc);
  CSelectObject section(memory, m_hSection);
  BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left, r.top, SRCCOPY);
}

void COffScreenBufferView::Present(HWND hwnd, const CDirtyRectList& rects) {
  if (!hwnd || !m_pBuffer || !m_hSection) return;
  // Making and freeing the two contexts costs more than copying a dragged sticker's
  // rectangle, so a flush of several rectangles makes them once.
  CScreenDC dc(hwnd);
  if (!dc) return;
  CMemoryDC memory(dc);
  CSelectObject section(memory, m_hSection);
  for (const RECT& rect : rects) {
    RECT view, r;
    GetViewRect(&view);
    if (!IntersectRect(&r, &rect, &view)) continue;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, r.left, r.top, SRCCOPY);
  }
}

void COffScreenBufferView::DrawToPrinter(HDC printer, const RECT& dest) {
  if (!m_pBuffer) return;
  const int w = m_pBuffer->GetWidth();
  const int h = m_pBuffer->GetHeight();
  LogMessage("rcDIB.left %i top %i right %i bottom %i", 0, 0, w, h);
  LogMessage("rcDraw->left %i top %i right %i bottom %i", static_cast<int>(dest.left),
             static_cast<int>(dest.top), static_cast<int>(dest.right),
             static_cast<int>(dest.bottom));
  LogMessage("COffScreenBufferView::DrawToPrinter: Using StretchDIBits to draw");
  const std::unique_ptr<CImage24> picture = MakePrintPicture();
  if (!picture) return;
  StretchDIBits(printer, dest.left, dest.top, dest.right, dest.bottom, 0, 0, w + 4, h + 4,
                picture->GetBits(), picture->GetInfo(), DIB_RGB_COLORS, SRCCOPY);
}
