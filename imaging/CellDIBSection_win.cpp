#include "imaging/CellDIBSection.h"

#include "files/FileManager.h"
#include "base/ScopedHandles.h"
#include "resources/Assets.h"

namespace {

constexpr int kTileStep = 8;

}  // namespace

CCellDIBSection::CCellDIBSection() : m_pDescriptor(nullptr) {}

CCellDIBSection::~CCellDIBSection() = default;

void CCellDIBSection::Load(HWND hwnd) {
  if (!m_pDescriptor) return;
  CMappedFile file(true);
  // A missing file is reported by ReadSection as a short header read.
  file.OpenForRead(m_pDescriptor->fileName);
  ReadSection(file, hwnd);
  file.Close();
}

int CCellDIBSection::DrawCell(HDC hdc, int index, const POINT& dest) {
  if (!m_pDescriptor || index < 0 || index >= m_pDescriptor->cellCount) return 0;
  CellRect cell = m_pDescriptor->cells[index];
  return DrawRegion(hdc, dest, &cell);
}

int CCellDIBSection::DrawRegion(HDC hdc, const POINT& dest, const CellRect* source) {
  return Draw(hdc, dest, source);
}

void PaintTiledBackground(HDC hdc, CCellDIBSection& picture, CCellDIBSection& tile) {
  CMemoryDC memory(hdc);
  CGdiObject<HBITMAP> surface(CreateCompatibleBitmap(hdc, g_nScreenWidth, g_nScreenHeight));
  if (!memory.get() || !surface.get()) return;
  CSelectObject selected(memory, surface);

  for (int y = 0; y < g_nScreenHeight; y += kTileStep) {
    for (int x = 0; x < g_nScreenWidth; x += kTileStep) {
      tile.DrawCell(memory, 0, POINT{x, y});
    }
  }
  picture.DrawCell(memory, 0, POINT{TITLE_PICTURE_PLACE.x, TITLE_PICTURE_PLACE.y});
  BitBlt(hdc, 0, 0, g_nScreenWidth, g_nScreenHeight, memory, 0, 0, SRCCOPY);
}
