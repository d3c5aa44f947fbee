/*
 * Keeps a scene picture in memory, recomposes the parts reported as dirty and hands them on to the
 * window, a printer or a separate framed picture. Changes gather in m_DirtyRects until Flush,
 * while printing and TakePicture compose the whole scene first. Without a buffer there is nothing
 * to show, and each path returns early or yields an empty rectangle.
 */
#include "imaging/OffScreenBufferView.h"

#include <cstring>

const int g_anInnerCornerRows[MASK_INNER_ROWS] = {7, 4, 3, 2, 1, 1, 1};
const int g_anOuterCornerRows[MASK_OUTER_ROWS] = {6, 4, 3, 2, 1, 1};

namespace {

void PaintPixel(CImage24& image, int x, int y, COLORREF colour) {
  BYTE* p = image.PixelAddress(x, y);
  if (!p) return;
  p[0] = GetBValue(colour);
  p[1] = GetGValue(colour);
  p[2] = GetRValue(colour);
}

}  // namespace

// Each table entry says how many pixels to paint inwards from both ends of a row, counting rows
// from the top and bottom edges alike. With the inner table, the outermost rows lose 7 pixels at
// each end and the next ones 4. Pixels outside the image are skipped by PaintPixel.
void MaskCorners(CImage24& image, const RECT& rect, COLORREF colour, const int* table, int rows) {
  for (int i = 0; i < rows; ++i) {
    const int top = rect.top + i;
    const int bottom = rect.bottom - 1 - i;
    for (int k = 0; k < table[i]; ++k) {
      const int left = rect.left + k;
      const int right = rect.right - 1 - k;
      PaintPixel(image, left, top, colour);
      PaintPixel(image, left, bottom, colour);
      PaintPixel(image, right, top, colour);
      PaintPixel(image, right, bottom, colour);
    }
  }
}

COffScreenBufferView::COffScreenBufferView() = default;

COffScreenBufferView::~COffScreenBufferView() { ReleaseBuffer(); }

void COffScreenBufferView::GetViewRect(RECT* rect) {
  if (m_pBuffer)
    m_pBuffer->GetRect(rect);
  else
    SetRectEmpty(rect);
}

void COffScreenBufferView::GetPrintRect(RECT* rect) {
  GetViewRect(rect);
  // Room for the 2-pixel frame that MakePrintPicture puts on every side.
  rect->right += 4;
  rect->bottom += 4;
}

bool COffScreenBufferView::HasBufferFor(CImage24& background) const {
  return m_pBuffer && m_pBuffer->GetWidth() == background.GetWidth() &&
         m_pBuffer->GetHeight() == background.GetHeight();
}

void COffScreenBufferView::AddDirtyRect(const RECT& rect) { m_DirtyRects.Add(rect); }

void COffScreenBufferView::Flush(HWND hwnd) {
  if (!m_pBuffer) {
    // Dropped, so that reports do not pile up while there is no buffer.
    m_DirtyRects.Clear();
    return;
  }
  m_DirtyRects.Flush([this](const RECT* r) { Compose(r); },
                     [this, hwnd](const CDirtyRectList& rects) { Present(hwnd, rects); });
}

void COffScreenBufferView::PrintScene(HDC printer, const RECT& dest) {
  if (!m_pBuffer) return;
  RECT whole;
  GetViewRect(&whole);
  Compose(&whole);
  DrawToPrinter(printer, dest);
}

std::unique_ptr<CImage24> COffScreenBufferView::TakePicture() {
  if (!m_pBuffer) return nullptr;
  RECT whole;
  GetViewRect(&whole);
  Compose(&whole);
  std::unique_ptr<CImage24> picture = MakePrintPicture();
  // MakePrintPicture blackens the corners of the buffer itself, so the scene is composed again
  // afterwards.
  Compose(&whole);
  return picture;
}

std::unique_ptr<CImage24> COffScreenBufferView::MakePrintPicture() {
  if (!m_pBuffer) return nullptr;
  const int w = m_pBuffer->GetWidth();
  const int h = m_pBuffer->GetHeight();
  auto picture = std::make_unique<CImage24>(32, 32);
  if (!picture->Create(w + 4, h + 4)) return nullptr;
  // Create leaves the pixels uninitialised; the zeros make the frame black.
  std::memset(picture->GetBits(), 0, picture->GetImageSize());

  const RECT scene = {0, 0, w, h};
  // Must come before the Blit, which carries these black corners into the picture.
  MaskCorners(*m_pBuffer, scene, RGB(0, 0, 0), g_anInnerCornerRows, MASK_INNER_ROWS);
  const RECT framed = {0, 0, w + 4, h + 4};
  MaskCorners(*picture, framed, RGB(255, 255, 255), g_anOuterCornerRows, MASK_OUTER_ROWS);
  m_pBuffer->Blit(picture.get(), 2, 2, w, h, 0, 0, IMAGE24_NO_KEY);
  return picture;
}
