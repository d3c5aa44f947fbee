// CImage24: a 24-bit picture kept in the layout of a bottom-up Windows DIB, so that its header
// and rows go to GDI unconverted.
//
// The image always owns its 44-byte info block (header plus one colour entry); it owns the pixel
// rows unless they were adopted with Attach, in which case they belong to whoever supplied them.
// Pixels are 3 bytes (blue, green, red), rows are padded to 4 bytes and stored bottom-up; a pixel
// read as a number is red | green << 8 | blue << 16 (a COLORREF). Mirrored addressing reads
// column width - 1 - x, so the stored pixels of flipped stickers are never rearranged.
//
// A keyed blit copies runs of non-key pixels, found in one pass over the picture (for a
// mirrored blit, over a mirrored copy of the rows) once the keyed blits have covered as many
// pixels as the picture has; until then it copies pixel by pixel. The runs are kept until the
// pixels may change: Create, Attach, ReadFromFile, Share, being a blit's destination and every
// writable pixel pointer handed out (PixelAddress, PixelAddressMirrored, GetBits) drop them. A
// caller that writes through such a pointer asks for it again after any keyed blit of this
// image. Pixels adopted with Attach never have runs, since GDI writes them too.
// Share reads another image's pixels in place (a picture decoded once for many sprites); the
// first writable pointer gives the sharing image a copy of its own.
#pragma once

#include <memory>
#include <string>

#include "base/Platform.h"

class CFileManager;
class COpaqueRuns;

// Blit key that copies every pixel: no pixel value has all 32 bits set.
constexpr COLORREF IMAGE24_NO_KEY = 0xFFFFFFFFu;

class CImage24 {
 public:
  CImage24(int width, int height);
  virtual ~CImage24();
  // The header's height and width (0 when the image holds no picture).
  virtual int GetHeight();
  virtual int GetWidth();
  // (0, 0, width, height); the sprite overrides this with its place on the scene.
  virtual void GetRect(RECT* rect);

  // A blank picture of that size (pixels not initialised); 1, or 0 when it cannot be allocated.
  int Create(int width, int height);
  // Adopts foreign pixel memory described by a 44-byte info block; 0 when either is null.
  int Attach(const BITMAPINFO* info, void* bits);
  // Reads a "V2" bitmap data file at the file object's current position; 1 or 0. A file that
  // does not hold every row its header claims is refused before anything is allocated for them.
  int ReadFromFile(CFileManager& file);
  // Opens a data file (relative to the start directory, leading backslash), reads it, closes it.
  int LoadFile(const std::string& name);
  // Shows the picture's pixels (and the runs it finds) without copying them; the picture stays
  // alive while this image shares it. 0 for a null or empty picture, or this image itself.
  int Share(const std::shared_ptr<CImage24>& picture);

  // Copies the width x height rectangle at (srcX, srcY) here to (destX, destY) in dest; pixels
  // whose value equals key are skipped (IMAGE24_NO_KEY copies all). The rectangle is clipped to
  // both images.
  void Blit(CImage24* dest, int destX, int destY, int width, int height, int srcX, int srcY,
            COLORREF key);
  // The same, reading this image mirrored left to right.
  void BlitMirrored(CImage24* dest, int destX, int destY, int width, int height, int srcX, int srcY,
                    COLORREF key);

  // Address of the pixel (y from the top), or null outside the image; for writing (see above).
  BYTE* PixelAddress(int x, int y);
  BYTE* PixelAddressMirrored(int x, int y);
  // 1 and the pixel value, or 0 with the value 0 (and a log line) outside the image.
  int GetPixel(int x, int y, COLORREF* out);
  int GetPixelMirrored(int x, int y, COLORREF* out);

  BITMAPINFOHEADER* GetHeader() { return m_pHeader; }
  BITMAPINFO* GetInfo() { return m_pInfo; }
  // For writing (see above); null when the image has no pixels.
  BYTE* GetBits();
  const BYTE* GetBits() const { return m_pBits; }
  DWORD GetImageSize() const { return m_nImageSize; }
  // Bytes per row for a width: width * 3 rounded up to a multiple of 4.
  static int Stride(int width) { return (width * 3 + 3) & ~3; }

 protected:
  BITMAPINFOHEADER* m_pHeader;
  BITMAPINFO* m_pInfo;
  BYTE* m_pBits;
  int m_nWidth;
  int m_nHeight;
  DWORD m_nImageSize;
  BOOL m_bOwnsBits;

 private:
  CImage24(const CImage24&) = delete;
  CImage24& operator=(const CImage24&) = delete;
  void Release();
  // Before pixels are written: the runs go, and shared pixels become a copy of this image's
  // own. False when that copy cannot be allocated.
  bool PrepareForWriting();
  // Reading addresses, which keep the runs.
  const BYTE* ReadAddress(int x, int y);
  const BYTE* ReadAddressMirrored(int x, int y);
  // The runs of this image's pixels (read plain or mirrored) for the key, found now or earlier,
  // for a blit of that many pixels; null when the blit goes pixel by pixel. Kept by this image
  // or the picture it shares, until its pixels may change.
  const COpaqueRuns* RunsFor(COLORREF key, bool mirrored, long long pixels);
  // True when the two images' pixel rows share any byte of memory.
  bool SharesMemoryWith(CImage24* other);

  std::shared_ptr<const COpaqueRuns> m_pRuns;
  std::shared_ptr<const COpaqueRuns> m_pMirroredRuns;
  // Pixels keyed blits copied one by one since the runs were last dropped.
  long long m_nPixelsCopied = 0;
  long long m_nMirroredPixelsCopied = 0;
  std::shared_ptr<CImage24> m_pSharedPicture;  // whose pixels m_pBits shows, when shared
  // Clips the rectangle to both images; false when nothing is left to copy.
  bool Clip(CImage24* dest, int& destX, int& destY, int& width, int& height, int& srcX, int& srcY);
};
