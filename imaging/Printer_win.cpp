#include "imaging/Printer.h"

#include "imaging/OffScreenBufferView.h"
#include "imaging/PrintLayout.h"
#include "shell/Diagnostics.h"

#include <cstring>

namespace {

// Deletes the printer device context on every way out of the job.
class CPrinterDC {
 public:
  explicit CPrinterDC(HDC dc) : m_hDC(dc) {}
  ~CPrinterDC() {
    if (m_hDC) DeleteDC(m_hDC);
  }
  CPrinterDC(const CPrinterDC&) = delete;
  CPrinterDC& operator=(const CPrinterDC&) = delete;
  HDC Get() const { return m_hDC; }

 private:
  HDC m_hDC;
};

// The printer settings the dialog hands back belong to the caller.
class CDialogHandles {
 public:
  explicit CDialogHandles(PRINTDLGA& pd) : m_pd(pd) {}
  ~CDialogHandles() {
    if (m_pd.hDevMode) GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames) GlobalFree(m_pd.hDevNames);
    m_pd.hDevMode = nullptr;
    m_pd.hDevNames = nullptr;
  }
  CDialogHandles(const CDialogHandles&) = delete;
  CDialogHandles& operator=(const CDialogHandles&) = delete;

 private:
  PRINTDLGA& m_pd;
};

BOOL WINAPI SystemPrintDlg(PRINTDLGA* pd) { return PrintDlgA(pd); }

PrintDlgFunction s_pfnPrintDlg = SystemPrintDlg;

const PrintJobFunctions kSystemPrintJob = {StartDocA, StartPage, EndPage, EndDoc, AbortDoc};

PrintJobFunctions s_Job = kSystemPrintJob;

}  // namespace

PrintDlgFunction SetPrintDlgFunction(PrintDlgFunction function) {
  PrintDlgFunction previous = s_pfnPrintDlg;
  s_pfnPrintDlg = function ? function : SystemPrintDlg;
  return previous;
}

PrintJobFunctions SetPrintJobFunctions(const PrintJobFunctions* functions) {
  const PrintJobFunctions previous = s_Job;
  s_Job = functions ? *functions : kSystemPrintJob;
  return previous;
}

CPrinter::CPrinter(HWND owner, const char* documentName, COffScreenBufferView& view) {
  memset(&m_pd, 0, sizeof m_pd);
  memset(&m_di, 0, sizeof m_di);
  LogMessage("CPrinter::CPrinter: Printer Dialog");
  CDialogHandles handles(m_pd);
  CPrinterDC printer(GetPrinterDC(owner));
  if (!printer.Get()) {
    LogMessage("CPrinter::CPrinter: Unable to get a printer DC");
    return;
  }
  // The structure's own size: a fixed 32-bit size would be refused by a 64-bit system.
  m_di.cbSize = sizeof m_di;
  m_di.lpszDocName = documentName;
  if (s_Job.startDoc(printer.Get(), &m_di) <= 0) {
    LogMessage("CPrinter::CPrinter: StartDoc failed");
    return;
  }
  if (s_Job.startPage(printer.Get()) <= 0) {
    LogMessage("CPrinter::CPrinter: StartPage failed");
    s_Job.abortDoc(printer.Get());  // no half-open job is left in the spooler
    return;
  }
  RECT rect;
  view.GetPrintRect(&rect);
  FitToPage(rect);
  view.PrintScene(printer.Get(), rect);
  if (s_Job.endPage(printer.Get()) <= 0) LogMessage("CPrinter::CPrinter: EndPage failed");
  if (s_Job.endDoc(printer.Get()) <= 0) LogMessage("CPrinter::CPrinter: EndDoc failed");
}

HDC CPrinter::GetPrinterDC(HWND owner) {
  m_pd.lStructSize = sizeof m_pd;
  m_pd.hwndOwner = owner;
  m_pd.hDevMode = nullptr;
  m_pd.hDevNames = nullptr;
  m_pd.hDC = nullptr;
  m_pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  m_pd.nFromPage = 0;
  m_pd.nToPage = 0;
  m_pd.nMinPage = 0;
  m_pd.nMaxPage = 0;
  m_pd.nCopies = 1;
  // Shows nothing: the default printer's settings and a device context for it.
  s_pfnPrintDlg(&m_pd);
  if (m_pd.hDevMode) {
    if (DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(m_pd.hDevMode))) {
      mode->dmFields |= DM_ORIENTATION;
      mode->dmOrientation = DMORIENT_LANDSCAPE;
      if (m_pd.hDC) ResetDCA(m_pd.hDC, mode);
      GlobalUnlock(m_pd.hDevMode);
    }
  }
  // Only the settings carry over into the dialog; the first device context is not printed on.
  HDC first = m_pd.hDC;
  m_pd.hDC = nullptr;
  m_pd.Flags = PD_HIDEPRINTTOFILE | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
  const BOOL confirmed = s_pfnPrintDlg(&m_pd);
  if (first && first != m_pd.hDC) DeleteDC(first);
  if (!confirmed) {
    if (m_pd.hDC) DeleteDC(m_pd.hDC);
    m_pd.hDC = nullptr;
  }
  return m_pd.hDC;
}

void CPrinter::FitToPage(RECT& rect) {
  FitRectToPage(rect, GetDeviceCaps(m_pd.hDC, HORZRES), GetDeviceCaps(m_pd.hDC, VERTRES));
}
