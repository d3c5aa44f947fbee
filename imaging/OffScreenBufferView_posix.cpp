// The native build has no GDI: the frame buffer is a plain image of its own and there is no
// window to present to or printer to draw on, so composing can be exercised without them.
#include "imaging/OffScreenBufferView.h"

#include "diag/Diagnostics.h"

void COffScreenBufferView::ReleaseBuffer() { m_pBuffer.reset(); }

int COffScreenBufferView::CreateBuffer(HWND, CImage24& background) {
  if (HasBufferFor(background)) return 1;
  ReleaseBuffer();
  m_pBuffer = std::make_unique<CImage24>(32, 32);
  if (!m_pBuffer->Create(background.GetWidth(), background.GetHeight())) {
    LogMessage("Failed to create off screen dib");
    ReleaseBuffer();
    return 0;
  }
  return 1;
}

void COffScreenBufferView::Present(HWND, const RECT&) {}

void COffScreenBufferView::Present(HWND, const CDirtyRectList&) {}

void COffScreenBufferView::DrawToPrinter(HDC, const RECT&) { MakePrintPicture(); }
