/*
 * Loads a bitmap data file into a GDI DIB section and copies rectangles of it to a device context.
 * ReadSection makes three reads in file order, and the checks after each one decide whether the
 * next may happen: file header, header block, then pixel rows straight into the section's own
 * memory. The header block stays in m_pInfo beside the bitmap, since Draw takes the picture's size
 * from it and needs both. Failures are logged and returned as 0.
 */
#include "imaging/DIBSection.h"

#include <new>

#include "base/ScopedHandles.h"
#include "diag/Diagnostics.h"
#include "files/FileManager.h"
#include "imaging/DIBHeader.h"

namespace {

const char kBadRead[] = "CDIBSection::ReadSection: Bad file read.";
const char kSizeProblem[] = "CDIBSection::ReadSection: BITMAPINFOHEADER size problem.";
const char kNotWindows[] =
    "CDIBSection::ComputeMetrics: Not a valid Windows bitmap -- probably an OS/2 bitmap\n";

// The log line of a header the portable checks refused; ComputeMetrics' own line for an info
// header of another kind comes first.
void LogFault(DIBHeaderFault fault) {
  // There is no default label, so a compiler that checks enum switches can point out a fault added
  // without a log line.
  switch (fault) {
    case DIB_HEADER_OK: break;
    case DIB_SHORT_FILE: LogMessage(kBadRead); break;
    case DIB_WRONG_TYPE: LogMessage("CDIBSection::ReadSection: Not the correct file type."); break;
    case DIB_COMPRESSED: LogMessage("CDIBSection::ReadSection: Not an uncompressed format."); break;
    case DIB_NOT_WINDOWS:
      LogMessage(kNotWindows);
      LogMessage(kSizeProblem);
      break;
    case DIB_OFFSET_TOO_SMALL:
    case DIB_BAD_METRICS: LogMessage(kSizeProblem); break;
    case DIB_PIXELS_PAST_END: LogMessage("CDIBSection::ReadSection: Bad bitmap image read."); break;
  }
}

}  // namespace

CDIBSection::CDIBSection()
    : m_pBits(nullptr), m_nImageSize(0), m_nInfoSize(0), m_bNoImageLogged(false) {}

// Virtual dispatch inside a destructor stops at this class, and the qualified call says so: an
// override of Release does not run here.
CDIBSection::~CDIBSection() { CDIBSection::Release(); }

// m_pBits points into the section's memory, so it is cleared together with the bitmap. Clearing
// m_bNoImageLogged lets Draw report once more after the next read.
void CDIBSection::Release() {
  m_hBitmap.reset();
  m_pBits = nullptr;
  m_pInfo.reset();
  m_nImageSize = 0;
  m_nInfoSize = 0;
  m_bNoImageLogged = false;
}

int CDIBSection::ReadSection(CFileManager& file, HWND hwnd) {
  // The old picture goes first, so a read that fails early leaves nothing of it to draw.
  Release();

  BYTE fileHeader[DIB_FILE_HEADER_SIZE];
  int got = 0;
  file.Read(fileHeader, sizeof fileHeader, &got);
  const int fileSize = file.GetSize();
  // A negative size counts as an empty file instead of turning into a huge unsigned one.
  const unsigned long long bytesInFile = fileSize < 0 ? 0 : static_cast<unsigned>(fileSize);
  DWORD infoSize = 0;
  DIBHeaderFault fault = CheckDIBFileHeader(fileHeader, got < 0 ? 0 : static_cast<size_t>(got),
                                            bytesInFile, &infoSize);
  if (fault != DIB_HEADER_OK) {
    LogFault(fault);
    return 0;
  }

  m_pInfo.reset(new (std::nothrow) BYTE[DIBInfoBlockSize(infoSize)]());
  if (!m_pInfo) {
    LogMessage(kBadRead);
    return 0;
  }
  m_nInfoSize = infoSize;
  got = 0;
  file.Read(m_pInfo.get(), static_cast<int>(infoSize), &got);
  if (got != static_cast<int>(infoSize)) {
    LogMessage(kBadRead);
    m_pInfo.reset();
    return 0;
  }

  // This unsigned subtraction relies on the file header check having refused a pixel offset past
  // the end; otherwise it would wrap. A 154-byte file with a 40-byte header block leaves 100 bytes
  // for pixels.
  const unsigned long long pixelBytes = bytesInFile - DIB_FILE_HEADER_SIZE - infoSize;
  fault = CheckDIBInfoBlock(m_pInfo.get(), infoSize, pixelBytes, &m_nImageSize);
  if (fault != DIB_HEADER_OK) {
    LogFault(fault);
    return 0;
  }

  {
    CScreenDC dc(hwnd);
    void* bits = nullptr;
    m_hBitmap.reset(CreateDIBSection(dc, GetInfo(), DIB_RGB_COLORS, &bits, nullptr, 0));
    m_pBits = static_cast<BYTE*>(bits);
  }
  // GDI sizes the section by its own rules; it must hold every byte about to be copied in.
  DIBSECTION section{};
  // The product is taken in 64 bits so that it cannot wrap. For a 24-bit picture 5 pixels wide and
  // 2 high, each 15-byte row is padded to 16, so the section must hold 32 bytes.
  if (m_pBits && (GetObject(m_hBitmap, sizeof section, &section) != sizeof section ||
                  static_cast<unsigned long long>(section.dsBm.bmWidthBytes) *
                          static_cast<unsigned long long>(section.dsBm.bmHeight) <
                      m_nImageSize)) {
    m_hBitmap.reset();
    m_pBits = nullptr;
  }
  if (!m_pBits) {
    LogMessage("CDIBSection::ReadSection: CreateDIBSection failed.");
    return 0;
  }

  got = 0;
  file.Read(m_pBits, static_cast<int>(m_nImageSize), &got);
  if (got != static_cast<int>(m_nImageSize)) {
    LogMessage("CDIBSection::ReadSection: Bad bitmap image read.");
    return 0;
  }
  return 1;
}

// Recomputes m_nImageSize from the block kept by ReadSection, without touching the file or the
// section.
int CDIBSection::ComputeMetrics() {
  if (!m_pInfo) return 0;
  const DIBHeaderFault fault = ComputeDIBMetrics(m_pInfo.get(), m_nInfoSize, &m_nImageSize);
  if (fault == DIB_NOT_WINDOWS) LogMessage(kNotWindows);
  return fault == DIB_HEADER_OK ? 1 : 0;
}

int CDIBSection::Draw(HDC hdc, const POINT& dest, const CellRect* source) {
  // Without a section there is nothing to copy; a memory DC's default bitmap would draw black.
  if (!m_pInfo || !m_hBitmap) {
    // A damaged picture is drawn again on every paint: one line tells it.
    if (!m_bNoImageLogged) LogMessage("CDIBSection::Draw: No image to draw.");
    m_bNoImageLogged = true;
    return 0;
  }
  const CellRect whole{0, 0, GetInfo()->bmiHeader.biWidth, GetInfo()->bmiHeader.biHeight};
  const CellRect& r = source ? *source : whole;

  SetStretchBltMode(hdc, COLORONCOLOR);
  // Locals are destroyed in reverse order, so the selection ends before the memory DC it was made
  // in.
  CMemoryDC memory(hdc);
  CSelectObject selected(memory, m_hBitmap);
  BitBlt(hdc, dest.x, dest.y, r.width, r.height, memory, r.x, r.y, SRCCOPY);
  return 1;
}
