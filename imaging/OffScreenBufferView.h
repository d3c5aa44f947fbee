// COffScreenBufferView: the frame buffer into which the scene is composed, the rectangles that
// changed since the last repaint, and the framed print of the scene.
//
// The view owns the frame buffer and, on Windows, the GDI DIB section whose pixel memory the
// buffer uses, so the blits write straight into what BitBlt reads. Painting is pull-based:
// changes only report rectangles (AddDirtyRect); Flush, run from the message loop's idle turns,
// composes every one of them and only then presents them. The derived view supplies Compose.
#pragma once

#include <memory>

#include "base/Platform.h"
#include "base/PortableHandles.h"
#include "imaging/DirtyRectList.h"
#include "imaging/Image24.h"

// Rows of the rounded corners, counted inwards from the edge row: pixels painted per row.
constexpr int MASK_INNER_ROWS = 7;  // the scene's own black corners
constexpr int MASK_OUTER_ROWS = 6;  // the white outer corners of the 2-pixel frame
extern const int g_anInnerCornerRows[MASK_INNER_ROWS];
extern const int g_anOuterCornerRows[MASK_OUTER_ROWS];

// Paints the four corners of rect in image: row i from the top and from the bottom edge gets
// table[i] pixels from the left and from the right edge. Pixels outside the image are skipped.
void MaskCorners(CImage24& image, const RECT& rect, COLORREF colour, const int* table, int rows);

class COffScreenBufferView {
 public:
  COffScreenBufferView();
  // Redraws the frame buffer inside rect (null: everything).
  virtual void Compose(const RECT* rect) = 0;
  virtual ~COffScreenBufferView();
  // (0, 0, width, height) of the buffer; empty without one.
  virtual void GetViewRect(RECT* rect);
  // The printed picture's size: the view rectangle plus a 2-pixel frame on every side.
  virtual void GetPrintRect(RECT* rect);

  // A frame buffer of the background's size for drawing into hwnd; 1, or 0 (no buffer). A
  // buffer of that size is kept as it is, old pixels and all: the caller marks the whole
  // background dirty, and Flush composes every dirty rectangle before it presents any.
  int CreateBuffer(HWND hwnd, CImage24& background);
  void AddDirtyRect(const RECT& rect);
  // Composes and presents every reported rectangle, then forgets them.
  void Flush(HWND hwnd);
  // Copies one rectangle of the buffer to the same place in the window.
  void Present(HWND hwnd, const RECT& rect);
  // Copies each of the rectangles, front to back, through one window DC and one memory DC.
  void Present(HWND hwnd, const CDirtyRectList& rects);
  // Composes the whole buffer, then DrawToPrinter.
  void PrintScene(HDC printer, const RECT& dest);
  // dest holds x, y, width and height in left, top, right and bottom.
  void DrawToPrinter(HDC printer, const RECT& dest);

  // The (W + 4) x (H + 4) picture that DrawToPrinter sends: the buffer with black rounded
  // corners in a 2-pixel black frame with white rounded outer corners. Rounds the buffer's own
  // corners too (they stay so until next composed). Null without a buffer.
  std::unique_ptr<CImage24> MakePrintPicture();
  // The picture as printed, of the whole scene composed now; the buffer is composed again
  // afterwards, so that it keeps no rounded corners. Null without a buffer.
  std::unique_ptr<CImage24> TakePicture();

  CImage24* GetBuffer() { return m_pBuffer.get(); }
  const CDirtyRectList& GetDirtyRects() const { return m_DirtyRects; }

 protected:
  // Declared after the section, so that it goes first: on Windows it borrows the section's pixels.
  CGdiObject<HBITMAP> m_hSection;
  std::unique_ptr<CImage24> m_pBuffer;
  CDirtyRectList m_DirtyRects;

 private:
  COffScreenBufferView(const COffScreenBufferView&) = delete;
  COffScreenBufferView& operator=(const COffScreenBufferView&) = delete;
  void ReleaseBuffer();
  // A page change to a background of the same size needs no new section: making one (and
  // touching its fresh pages) cost as much as composing the scene.
  bool HasBufferFor(CImage24& background) const;
};
