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
class CPrintDevice;

class CPrinter {
 public:
  // documentName is the job's title ("Vellora: Printing" from the print command); view is the
  // scene view that composes and draws the picture.
  CPrinter(HWND owner, const char* documentName, COffScreenBufferView& view);
  // The same job through the device's calls.
  CPrinter(HWND owner, const char* documentName, COffScreenBufferView& view, CPrintDevice& device);
  virtual ~CPrinter() {}

  // Fetches the default printer set to landscape, then shows the dialog with it. The dialog's
  // device context, or null when the user cancels or there is no printer.
  HDC GetPrinterDC(HWND owner);
  // The picture's size in rect becomes its place on this printer's page.
  void FitToPage(RECT& rect);

 private:
  CPrinter(const CPrinter&) = delete;
  CPrinter& operator=(const CPrinter&) = delete;

  CPrintDevice& m_Device;
  PRINTDLGA m_pd;
  DOCINFOA m_di;
};

// CPrintDevice: the calls that show the print dialog and open and close the document and its
// page. The program always uses comdlg32's and GDI's (DefaultPrintDevice); a test hands the
// printer stand-ins to see the dialog's settings and each step's failure.
class CPrintDevice {
 public:
  virtual ~CPrintDevice() = default;
  // PrintDlgA.
  virtual BOOL ShowDialog(PRINTDLGA* pd) = 0;
  // StartDocA, StartPage, EndPage, EndDoc, AbortDoc.
  virtual int StartDocument(HDC dc, const DOCINFOA* info) = 0;
  virtual int StartPage(HDC dc) = 0;
  virtual int EndPage(HDC dc) = 0;
  virtual int EndDocument(HDC dc) = 0;
  virtual int AbortDocument(HDC dc) = 0;
};

// comdlg32's dialog, loaded at the first print, and GDI's document calls.
CPrintDevice& DefaultPrintDevice();
