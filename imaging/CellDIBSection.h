// A DIB section bound to a BitmapDescriptor: one data file holding several images (a
// button's faces, the bands of a frame, a column of labels), drawn by cell number.
// The descriptor is static data owned by whoever declares it. Windows-only.
#pragma once

#include "imaging/DIBSection.h"

class CCellDIBSection : public CDIBSection {
 public:
  CCellDIBSection();
  virtual ~CCellDIBSection();
  virtual int DrawCell(HDC hdc, int index, const POINT& dest);
  virtual int DrawRegion(HDC hdc, const POINT& dest, const CellRect* source);

  // Reads the descriptor's file (nothing happens without a descriptor).
  void Load(HWND hwnd);

  void SetDescriptor(const BitmapDescriptor* descriptor) { m_pDescriptor = descriptor; }
  const BitmapDescriptor* GetDescriptor() const { return m_pDescriptor; }

 protected:
  const BitmapDescriptor* m_pDescriptor;
};

// The title screen's painting: the picture that the tile's cell 0 drawn every 8 pixels over
// 1024 x 768 (rows outermost) leaves, built from the one block of it that stays visible, then
// the picture's cell 0 at (282, 150), all composed off screen and copied to hdc in one BitBlt
// so that the screen never shows a half-built background.
void PaintTiledBackground(HDC hdc, CCellDIBSection& picture, CCellDIBSection& tile);
