// The Win32 vocabulary of the window-free code.
//
// On Windows this is <windows.h> and nothing else. The native Linux build (tests, sanitizers,
// fuzzers) gets the few types, structures and calls that the portable files use, with
// Windows' layouts and numeric codes, so that both builds read and write the same bytes and
// report the same errors. Anything that draws or owns a window stays out of this header.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#else

#include <cstddef>
#include <cstdint>
#include <string>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t UINT;
typedef int32_t INT;
typedef int BOOL;
typedef char CHAR;
typedef DWORD COLORREF;
typedef void* HANDLE;
typedef const char* LPCSTR;
typedef char* LPSTR;

// Handles are distinct pointer types, as with STRICT on Windows. Natively nothing is behind them;
// they only let portable declarations name windows, device contexts and bitmaps.
struct HWND__;
typedef HWND__* HWND;
struct HDC__;
typedef HDC__* HDC;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
// The window roles' parameters, which the portable code only hands on.
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
struct HCURSOR__;
typedef HCURSOR__* HCURSOR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

#define MAX_PATH 260
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

// Windows' numeric error codes, as GetLastError reports them there.
#define ERROR_SUCCESS 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_READ_FAULT 30L
#define ERROR_HANDLE_EOF 38L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L

struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef tagRECT RECT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct tagPOINT {
  LONG x;
  LONG y;
};
typedef tagPOINT POINT;

struct tagSIZE {
  LONG cx;
  LONG cy;
};
typedef tagSIZE SIZE;

#pragma pack(push, 2)
struct tagBITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
typedef tagBITMAPFILEHEADER BITMAPFILEHEADER;

struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
typedef tagBITMAPINFOHEADER BITMAPINFOHEADER;

struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
typedef tagRGBQUAD RGBQUAD;

struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
typedef tagBITMAPINFO BITMAPINFO;

#define BI_RGB 0L

static_assert(sizeof(BITMAPFILEHEADER) == 14, "file header layout");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "info header layout");
static_assert(sizeof(RECT) == 16, "RECT layout");

// Multimedia types for the music sequencer's seam; natively there is no device behind them.
typedef uintptr_t DWORD_PTR;
typedef UINT MMRESULT;
struct HMIDIOUT__;
typedef HMIDIOUT__* HMIDIOUT;
#define CALLBACK
typedef void(CALLBACK* LPTIMECALLBACK)(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1,
                                       DWORD_PTR dw2);
struct timecaps_tag {
  UINT wPeriodMin;
  UINT wPeriodMax;
};
typedef timecaps_tag TIMECAPS;
#define MMSYSERR_NOERROR 0
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_INVALPARAM 11
#define MIDIERR_NODEVICE 68
#define MIDIERR_INVALIDSETUP 69
#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97
#define TIME_ONESHOT 0x0000
#define TIME_PERIODIC 0x0001

// Rectangle helpers with user32's results: an empty result is all zeros and returns FALSE.
BOOL SetRect(RECT* rc, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rc);
BOOL IsRectEmpty(const RECT* rc);
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

// The calling thread's last-error code.
DWORD GetLastError();
void SetLastError(DWORD code);

// Milliseconds since an arbitrary start, wrapping at 2^32, like winmm's clock.
DWORD timeGetTime();

// ---- files and directories (kernel32), in base/PlatformFiles_posix.cpp ----
// Paths may use backslashes, which are separators here as on Windows. Failures leave Windows'
// error code for the errno behind them.
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;

#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080

struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  void* lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef _SECURITY_ATTRIBUTES SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// With a buffer too small (or none) returns the size needed including the terminating zero;
// otherwise the length copied without it. 0 on failure.
DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);
BOOL SetCurrentDirectoryA(LPCSTR lpPathName);
DWORD GetFileAttributesA(LPCSTR lpFileName);
BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);

// The Windows error code that stands for an errno value (ERROR_ACCESS_DENIED for EACCES...).
DWORD Win32ErrorFromErrno(int err);

#endif  // _WIN32
