// CPrinter: the print job for the scene, run entirely by its constructor (Windows only).
//
// It presets the default printer to landscape, shows the print dialog, and on confirmation
// prints one page with the scene view's framed picture three quarters of the page wide (as tall
// as the page where that would not fit), centred. Every step that fails writes a log line and
// nothing else; the user sees only the dialog. Afterwards the object holds only the dialog's
// structure.
#pragma once

#include "base/Platform.h"

#include <commdlg.h>

class COffScreenBufferView;

class CPrinter {
 public:
  // documentName is the job's title ("Vellora: Printing" from the print command); view is the
  // scene view that composes and draws the picture.
  CPrinter(HWND owner, const char* documentName, COffScreenBufferView& view);
  virtual ~CPrinter() {}

  // Fetches the default printer set to landscape, then shows the dialog with it. The dialog's
  // device context, or null when the user cancels or there is no printer.
  HDC GetPrinterDC(HWND owner);
  // The picture's size in rect becomes its place on this printer's page.
  void FitToPage(RECT& rect);

 private:
  CPrinter(const CPrinter&) = delete;
  CPrinter& operator=(const CPrinter&) = delete;

  PRINTDLGA m_pd;
  DOCINFOA m_di;
};

// What shows the print dialog; PrintDlgA unless a test puts a stand-in in. Returns the previous
// one; null restores PrintDlgA.
typedef BOOL(WINAPI* PrintDlgFunction)(PRINTDLGA* pd);
PrintDlgFunction SetPrintDlgFunction(PrintDlgFunction function);

// The calls that open and close the document and its page; GDI's unless a test puts stand-ins
// in. Returns the previous set; null restores GDI's.
struct PrintJobFunctions {
  int(WINAPI* startDoc)(HDC dc, const DOCINFOA* info);
  int(WINAPI* startPage)(HDC dc);
  int(WINAPI* endPage)(HDC dc);
  int(WINAPI* endDoc)(HDC dc);
  int(WINAPI* abortDoc)(HDC dc);
};
PrintJobFunctions SetPrintJobFunctions(const PrintJobFunctions* functions);
