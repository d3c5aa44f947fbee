#include "imaging/CellDIBSection.h"

#include "files/FileManager.h"
#include "base/ScopedHandles.h"

namespace {

constexpr int kSurfaceWidth = 1024;
constexpr int kSurfaceHeight = 768;
constexpr int kTileStep = 8;
const POINT kPicturePosition = {282, 150};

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
  CGdiObject<HBITMAP> surface(CreateCompatibleBitmap(hdc, kSurfaceWidth, kSurfaceHeight));
  if (!memory.get() || !surface.get()) return;
  CSelectObject selected(memory, surface);

  for (int y = 0; y < kSurfaceHeight; y += kTileStep) {
    for (int x = 0; x < kSurfaceWidth; x += kTileStep) {
      tile.DrawCell(memory, 0, POINT{x, y});
    }
  }
  picture.DrawCell(memory, 0, kPicturePosition);
  BitBlt(hdc, 0, 0, kSurfaceWidth, kSurfaceHeight, memory, 0, 0, SRCCOPY);
}
