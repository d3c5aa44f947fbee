#include "imaging/CellDIBSection.h"

#include <algorithm>

#include "files/FileManager.h"
#include "base/ScopedHandles.h"
#include "resources/Assets.h"

namespace {

constexpr int kTileStep = 8;

// What remains of the tile after all its draws: each draw is clipped to the tile picture, and
// every later draw covers all of it but the first step x step block of what it really copied.
// So the whole background is that block, from `offset` on, repeated every step pixels.
struct VisibleBlock {
  CellRect source;  // the block in the tile picture
  POINT offset;     // where the block of the draw at (0, 0) lands
};

// False where the block does not tell the whole story: nothing is loaded (every draw then
// logs), a cell of no or negative size, or a clipped cell narrower or lower than a step (the
// draws then leave gaps between them).
bool FindVisibleBlock(CCellDIBSection& tile, VisibleBlock* block) {
  const BitmapDescriptor* descriptor = tile.GetDescriptor();
  if (!descriptor || descriptor->cellCount < 1 || !tile.GetInfo() || !tile.GetBitmap())
    return false;
  const CellRect& cell = descriptor->cells[0];
  if (cell.width <= 0 || cell.height <= 0) return false;
  // In 64 bits: a cell's far edge may lie beyond what an int holds.
  const long long left = std::max<long long>(cell.x, 0);
  const long long top = std::max<long long>(cell.y, 0);
  const long long right =
      std::min<long long>(static_cast<long long>(cell.x) + cell.width, tile.GetWidth());
  const long long bottom =
      std::min<long long>(static_cast<long long>(cell.y) + cell.height, tile.GetHeight());
  if (right - left < kTileStep || bottom - top < kTileStep) return false;
  const long long dx = left - cell.x;
  const long long dy = top - cell.y;
  if (dx >= g_nScreenWidth || dy >= g_nScreenHeight) return false;
  block->source = CellRect{static_cast<int>(left), static_cast<int>(top), kTileStep, kTileStep};
  block->offset = POINT{static_cast<LONG>(dx), static_cast<LONG>(dy)};
  return true;
}

// The block once, then doubled across its band and the band doubled down: about fifteen
// copies instead of 12 288 draws of the whole cell.
void TileByDoubling(HDC surface, CCellDIBSection& tile, const VisibleBlock& block) {
  const int x0 = block.offset.x;
  const int y0 = block.offset.y;
  tile.DrawRegion(surface, block.offset, &block.source);
  for (int done = kTileStep; x0 + done < g_nScreenWidth; done *= 2) {
    BitBlt(surface, x0 + done, y0, std::min(done, g_nScreenWidth - x0 - done), kTileStep, surface,
           x0, y0, SRCCOPY);
  }
  for (int done = kTileStep; y0 + done < g_nScreenHeight; done *= 2) {
    BitBlt(surface, x0, y0 + done, g_nScreenWidth - x0, std::min(done, g_nScreenHeight - y0 - done),
           surface, x0, y0, SRCCOPY);
  }
}

}  // namespace

CCellDIBSection::CCellDIBSection() : m_pDescriptor(nullptr) {}

CCellDIBSection::~CCellDIBSection() = default;

void CCellDIBSection::Load(HWND hwnd) {
  if (!m_pDescriptor) return;
  m_hLoadWindow = hwnd;
  m_bParked = false;
  CMappedFile file(true);
  // A missing file is reported by ReadSection as a short header read.
  file.OpenForRead(m_pDescriptor->fileName);
  ReadSection(file, hwnd);
  file.Close();
}

void CCellDIBSection::Park() {
  if (!m_pDescriptor || !m_hBitmap) return;
  Release();
  m_bParked = true;
}

int CCellDIBSection::DrawCell(HDC hdc, int index, const POINT& dest) {
  if (!m_pDescriptor || index < 0 || index >= m_pDescriptor->cellCount) return 0;
  CellRect cell = m_pDescriptor->cells[index];
  return DrawRegion(hdc, dest, &cell);
}

void CCellDIBSection::Unpark() {
  if (m_bParked) Load(m_hLoadWindow);
}

int CCellDIBSection::DrawRegion(HDC hdc, const POINT& dest, const CellRect* source) {
  Unpark();
  return Draw(hdc, dest, source);
}

void PaintTiledBackground(HDC hdc, CCellDIBSection& picture, CCellDIBSection& tile) {
  // The tile's header decides how it is laid; a parked tile has none until it is read again.
  tile.Unpark();
  CMemoryDC memory(hdc);
  CGdiObject<HBITMAP> surface(CreateCompatibleBitmap(hdc, g_nScreenWidth, g_nScreenHeight));
  if (!memory.get() || !surface.get()) return;
  CSelectObject selected(memory, surface);

  VisibleBlock block;
  if (FindVisibleBlock(tile, &block)) {
    TileByDoubling(memory, tile, block);
  } else {
    for (int y = 0; y < g_nScreenHeight; y += kTileStep) {
      for (int x = 0; x < g_nScreenWidth; x += kTileStep) {
        tile.DrawCell(memory, 0, POINT{x, y});
      }
    }
  }
  picture.DrawCell(memory, 0, POINT{TITLE_PICTURE_PLACE.x, TITLE_PICTURE_PLACE.y});
  BitBlt(hdc, 0, 0, g_nScreenWidth, g_nScreenHeight, memory, 0, 0, SRCCOPY);
}
