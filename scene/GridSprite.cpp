/*
 * Shows one cell of a picture sheet as a sprite by turning a scene point into an offset within the
 * sheet: the distance from the sprite's corner plus the cells skipped to its left and above.
 * Drawing and hit testing use the same sum. SetRows and SetColumns divide the picture loaded at
 * the time, so they come after loading and before SetRow and SetColumn, whose choice they reset.
 */
#include "scene/GridSprite.h"

#include "diag/Diagnostics.h"

// Until it is split, the frame is the whole blank 32 x 32 picture that CSprite starts with.
CGridSprite::CGridSprite(int serial, int stickerId)
    : CSprite(serial, stickerId, nullptr),
      m_nRows(1),
      m_nColumns(1),
      m_nRow(0),
      m_nColumn(0),
      m_nFrameHeight(GetHeight()),
      m_nFrameWidth(GetWidth()) {}

CGridSprite::~CGridSprite() = default;

void CGridSprite::GetRect(RECT* rect) {
  rect->left = m_nX;
  rect->top = m_nY;
  rect->right = m_nX + m_nFrameWidth;
  rect->bottom = m_nY + m_nFrameHeight;
}

void CGridSprite::Draw(CImage24* dest, const RECT* clip) {
  RECT r;
  GetRect(&r);
  if (clip) {
    RECT whole = r;
    if (!IntersectRect(&r, &whole, clip)) return;
  }
  // With the sprite at x 100, frames 50 wide, column 2 and a clip starting at 110, srcX is 10 +
  // 100 = 110.
  const int srcX = (r.left - m_nX) + m_nColumn * m_nFrameWidth;
  const int srcY = (r.top - m_nY) + m_nRow * m_nFrameHeight;
  if (srcX < 0 || srcX > GetWidth() || srcY < 0 || srcY > GetHeight()) return;
  Blit(dest, r.left, r.top, r.right - r.left, r.bottom - r.top, srcX, srcY, m_crKey);
}

int CGridSprite::HitTest(int x, int y) {
  if (!(m_nX < x && x < m_nX + m_nFrameWidth && m_nY < y && y < m_nY + m_nFrameHeight)) return 0;
  COLORREF value = 0;
  const int ok = GetPixel((x - m_nX) + m_nColumn * m_nFrameWidth,
                          (y - m_nY) + m_nRow * m_nFrameHeight, &value);
  return ok && value != m_crKey ? 1 : 0;
}

int CGridSprite::GetRows() { return m_nRows; }
int CGridSprite::GetColumns() { return m_nColumns; }
int CGridSprite::GetRow() { return m_nRow; }
int CGridSprite::GetColumn() { return m_nColumn; }
int CGridSprite::GetFrameHeight() { return m_nFrameHeight; }
int CGridSprite::GetFrameWidth() { return m_nFrameWidth; }

int CGridSprite::SetRows(int rows) {
  if (rows < 1) {
    LogMessage("Invalid number of rows");
    return 0;
  }
  // The division drops a remainder: 100 pixels in 3 rows give frames of 33, and the last pixel row
  // is in no frame.
  const int h = GetHeight() / rows;
  if (h < 1) {
    LogMessage("Can't make them that small");
    return 0;
  }
  m_nRows = rows;
  m_nRow = 0;
  m_nFrameHeight = h;
  return 1;
}

int CGridSprite::SetColumns(int columns) {
  if (columns < 1) return 0;
  const int w = GetWidth() / columns;
  if (w < 1) {
    LogMessage("Can't make them that small");
    return 0;
  }
  m_nColumns = columns;
  m_nColumn = 0;
  m_nFrameWidth = w;
  return 1;
}

int CGridSprite::SetRow(int row) {
  if (row >= m_nRows || row < 0) {
    LogMessage("Invalid row");
    return 0;
  }
  if (row == m_nRow) return 0;
  m_nRow = row;
  ReportFrameChanged();
  return 1;
}

int CGridSprite::SetColumn(int column) {
  if (column >= m_nColumns || column < 0) {
    LogMessage("Invalid column");
    return 0;
  }
  if (column == m_nColumn) return 0;
  m_nColumn = column;
  ReportFrameChanged();
  return 1;
}

// One rectangle is enough, since the old and new frames cover the same place.
void CGridSprite::ReportFrameChanged() {
  if (!m_pObserver) return;
  RECT r;
  GetRect(&r);
  m_pObserver->OnSpriteEvent(this, SPRITE_FRAME_CHANGED, &r, nullptr);
}
