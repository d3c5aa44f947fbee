#include "imaging/Printer.h"

#include "imaging/OffScreenBufferView.h"
#include "imaging/PrintLayout.h"
#include "base/ScopedHandles.h"
#include "base/SystemFunction.h"
#include "diag/Diagnostics.h"

#include <cstring>

namespace {

typedef BOOL(WINAPI* PrintDlgFunction)(PRINTDLGA* pd);

class CSystemPrintDevice : public CPrintDevice {
 public:
  // The common dialog library is loaded at the first print and kept: loaded with the program,
  // it and the libraries it brings would hold up the title screen at every start.
  BOOL ShowDialog(PRINTDLGA* pd) override {
    static const auto printDlg = SystemFunction<PrintDlgFunction>("comdlg32.dll", "PrintDlgA");
    return printDlg ? printDlg(pd) : FALSE;
  }
  int StartDocument(HDC dc, const DOCINFOA* info) override { return StartDocA(dc, info); }
  int StartPage(HDC dc) override { return ::StartPage(dc); }
  int EndPage(HDC dc) override { return ::EndPage(dc); }
  int EndDocument(HDC dc) override { return EndDoc(dc); }
  int AbortDocument(HDC dc) override { return AbortDoc(dc); }
};

}  // namespace

CPrintDevice& DefaultPrintDevice() {
  static CSystemPrintDevice device;
  return device;
}

CPrinter::CPrinter(HWND owner, const char* documentName, COffScreenBufferView& view)
    : CPrinter(owner, documentName, view, DefaultPrintDevice()) {}

CPrinter::CPrinter(HWND owner, const char* documentName, COffScreenBufferView& view,
                   CPrintDevice& device)
    : m_Device(device) {
  memset(&m_pd, 0, sizeof m_pd);
  memset(&m_di, 0, sizeof m_di);
  LogMessage("CPrinter::CPrinter: Printer Dialog");
  // The settings the dialog hands back belong to the caller.
  CGlobalMemory devMode;
  CGlobalMemory devNames;
  COwnedDC printer(GetPrinterDC(owner));
  devMode.reset(m_pd.hDevMode);
  devNames.reset(m_pd.hDevNames);
  m_pd.hDevMode = nullptr;
  m_pd.hDevNames = nullptr;
  if (!printer.get()) {
    LogMessage("CPrinter::CPrinter: Unable to get a printer DC");
    return;
  }
  // The structure's own size: a fixed 32-bit size would be refused by a 64-bit system.
  m_di.cbSize = sizeof m_di;
  m_di.lpszDocName = documentName;
  if (m_Device.StartDocument(printer.get(), &m_di) <= 0) {
    LogMessage("CPrinter::CPrinter: StartDoc failed");
    return;
  }
  if (m_Device.StartPage(printer.get()) <= 0) {
    LogMessage("CPrinter::CPrinter: StartPage failed");
    m_Device.AbortDocument(printer.get());  // no half-open job is left in the spooler
    return;
  }
  RECT rect;
  view.GetPrintRect(&rect);
  FitToPage(rect);
  view.PrintScene(printer.get(), rect);
  if (m_Device.EndPage(printer.get()) <= 0) LogMessage("CPrinter::CPrinter: EndPage failed");
  if (m_Device.EndDocument(printer.get()) <= 0) LogMessage("CPrinter::CPrinter: EndDoc failed");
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
  m_Device.ShowDialog(&m_pd);
  {
    CGlobalLock<DEVMODEA> mode(m_pd.hDevMode);
    if (mode.get()) {
      mode.get()->dmFields |= DM_ORIENTATION;
      mode.get()->dmOrientation = DMORIENT_LANDSCAPE;
      if (m_pd.hDC) ResetDCA(m_pd.hDC, mode.get());
    }
  }
  // Only the settings carry over into the dialog; the first device context is not printed on.
  COwnedDC first(m_pd.hDC);
  m_pd.hDC = nullptr;
  m_pd.Flags = PD_HIDEPRINTTOFILE | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
  const BOOL confirmed = m_Device.ShowDialog(&m_pd);
  if (first.get() == m_pd.hDC) first.release();  // handed back: it is the dialog's answer
  first.reset();
  if (!confirmed) {
    COwnedDC refused(m_pd.hDC);
    m_pd.hDC = nullptr;
  }
  return m_pd.hDC;
}

void CPrinter::FitToPage(RECT& rect) {
  FitRectToPage(rect, GetDeviceCaps(m_pd.hDC, HORZRES), GetDeviceCaps(m_pd.hDC, VERTRES));
}
