// The header checks of a "V2" bitmap data file for the DIB section pictures, on the file's bytes.
//
// CDIBSection (Windows-only) reads such a file in three pieces: the 14-byte file header, the
// header block up to the pixel offset (the info header and its colour table), then the pixel
// rows. The checks here sit between those reads, so that nothing is allocated from a size the
// file gives and nothing reaches GDI before the bytes are known to be sound. They are portable
// so that the native build's unit tests, sanitizers and fuzzer see them; they do not log, the
// caller turns each fault into its own log lines.
#pragma once

#include <cstddef>

#include "base/Platform.h"

enum DIBHeaderFault {
  DIB_HEADER_OK = 0,
  DIB_SHORT_FILE,        // the file ends inside the file header, or before the pixel offset
  DIB_WRONG_TYPE,        // not "V2"
  DIB_OFFSET_TOO_SMALL,  // the pixel offset leaves no room for a whole info header
  DIB_COMPRESSED,        // not uncompressed rows
  DIB_NOT_WINDOWS,       // an info header of another size than 40 (OS/2 and later headers)
  DIB_BAD_METRICS,       // dimensions, colour table or pixel block size out of range
  DIB_PIXELS_PAST_END,   // the rows the header asks for are not all in the file
};

constexpr DWORD DIB_FILE_HEADER_SIZE = 14;
constexpr DWORD DIB_INFO_HEADER_SIZE = 40;

// From the `count` bytes of the file header that could be read and the file's size: the size of
// the header block that follows it (the pixel offset less the file header).
DIBHeaderFault CheckDIBFileHeader(const BYTE* bytes, size_t count, unsigned long long fileSize,
                                  DWORD* infoSize);

// The bytes to allocate for a header block of infoSize bytes: never fewer than a BITMAPINFO, so
// that every field GDI may look at lies in the block. The bytes past infoSize are zero.
size_t DIBInfoBlockSize(DWORD infoSize);

// Checks a header block read whole from the file (infoSize bytes of it came from the file), after
// clearing the four fields that GDI must not take from it (resolution and colour counts), and
// gives the byte size of the pixel rows; pixelBytes is what the file holds after the offset.
DIBHeaderFault CheckDIBInfoBlock(BYTE* block, DWORD infoSize, unsigned long long pixelBytes,
                                 DWORD* imageSize);

// The size check alone: rows padded to whole 32-bit words times the height. DIB_NOT_WINDOWS or
// DIB_BAD_METRICS when the block cannot be drawn as it stands.
DIBHeaderFault ComputeDIBMetrics(const BYTE* block, DWORD infoSize, DWORD* imageSize);
