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
  // Gives back the section of a loaded picture that is not shown for a while (a sheet's slot
  // pictures while another sheet is up): the next draw reads the file again, for the same
  // window, and shows the same pixels. A picture that did not load stays as it is.
  void Park();
  bool IsParked() const { return m_bParked; }
  // Reads a parked picture's file again now, rather than at its next draw.
  void Unpark();

  void SetDescriptor(const BitmapDescriptor* descriptor) { m_pDescriptor = descriptor; }
  const BitmapDescriptor* GetDescriptor() const { return m_pDescriptor; }

 protected:
  const BitmapDescriptor* m_pDescriptor;

 private:
  HWND m_hLoadWindow = nullptr;  // the window the last Load made the section for
  bool m_bParked = false;
};

// The title screen's painting: the picture that the tile's cell 0 drawn every 8 pixels over
// 1024 x 768 (rows outermost) leaves, built from the one block of it that stays visible, then
// the picture's cell 0 at (282, 150), all composed off screen and copied to hdc in one BitBlt
// so that the screen never shows a half-built background.
void PaintTiledBackground(HDC hdc, CCellDIBSection& picture, CCellDIBSection& tile);
