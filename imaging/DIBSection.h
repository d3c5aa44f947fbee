// DIB section pictures of the screens and buttons, read from the program's bitmap data files.
//
// CDIBSection owns one GDI DIB section and the header block it was made from, from a
// successful ReadSection until Release, the next read, or destruction. A CCellDIBSection
// points at a static BitmapDescriptor (never owned) that names its data file and cuts the
// picture into numbered cells; a CStateBitmap shows the cell that belongs to a button state.
// The header checks are portable (imaging/DIBHeader.h); everything here is Windows-only.
#pragma once

#include <memory>
#include <string>

#include "base/Platform.h"
#include "base/ScopedHandles.h"

class CFileManager;

// A rectangle of a picture: top-left corner (y counted from the top) and size. Not a RECT.
struct CellRect {
  int x;
  int y;
  int width;
  int height;
};

// Names a data file and lists its cells, numbered from 0.
struct BitmapDescriptor {
  int cellCount;
  const CellRect* cells;
  std::string fileName;
};

class CDIBSection {
 public:
  CDIBSection();
  virtual int ReadSection(CFileManager& file, HWND hwnd);
  virtual int Draw(HDC hdc, const POINT& dest, const CellRect* source);
  virtual void Release();
  virtual ~CDIBSection();

  CDIBSection(const CDIBSection&) = delete;
  CDIBSection& operator=(const CDIBSection&) = delete;

  // Checks the header that ReadSection read and computes the pixel block's size.
  int ComputeMetrics();

  HBITMAP GetBitmap() const { return m_hBitmap.get(); }
  const BYTE* GetBits() const { return m_pBits; }
  const BITMAPINFO* GetInfo() const { return reinterpret_cast<const BITMAPINFO*>(m_pInfo.get()); }
  DWORD GetImageSize() const { return m_nImageSize; }
  int GetWidth() const { return m_pInfo ? GetInfo()->bmiHeader.biWidth : 0; }
  int GetHeight() const { return m_pInfo ? GetInfo()->bmiHeader.biHeight : 0; }

 protected:
  BITMAPINFOHEADER& Header() { return reinterpret_cast<BITMAPINFO*>(m_pInfo.get())->bmiHeader; }

  CGdiObject<HBITMAP> m_hBitmap;
  BYTE* m_pBits;                    // owned by the section, freed with it
  std::unique_ptr<BYTE[]> m_pInfo;  // BITMAPINFO block as read, colour table included
  DWORD m_nImageSize;
  DWORD m_nInfoSize;      // bytes of m_pInfo that came from the file
  bool m_bNoImageLogged;  // Draw has said once that there is nothing to draw
};
