// The print job up to the printer: the two dialog requests (default printer turned landscape,
// then the dialog), the document calls and the log lines of each way a step fails, and the
// device contexts that are let go. The dialog and the document calls are stand-ins; printing on
// a real printer is the end-to-end test's.
#include "imaging/Printer.h"

#include "imaging/Image24.h"
#include "imaging/OffScreenBufferView.h"
#include "diag/Diagnostics.h"
#include "tests/support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Without a buffer the view prints nothing; the job itself is what is under test.
class CEmptyView : public COffScreenBufferView {
 public:
  void Compose(const RECT*) override {}
};

struct DialogCall {
  DWORD structSize;
  HWND owner;
  DWORD flags;
  WORD copies;
  HGLOBAL devMode;
  short orientation;       // of the device mode passed in, or 0
  DWORD orientationField;  // DM_ORIENTATION of dmFields, or 0
};

std::vector<DialogCall> g_Calls;
bool g_bConfirm = false;
std::vector<HDC> g_DCs;           // every device context handed out
std::vector<HGLOBAL> g_Settings;  // every device-mode handle handed out

// The device contexts and printer settings handed out have all been let go.
void ExpectNothingLeftBehind() {
  for (HDC dc : g_DCs) EXPECT_EQ(0u, GetObjectType(dc)) << "device context left behind";
  for (HGLOBAL handle : g_Settings)
    EXPECT_EQ(UINT(GMEM_INVALID_HANDLE), GlobalFlags(handle)) << "printer settings left behind";
}

HDC NewDC() {
  HDC dc = CreateCompatibleDC(nullptr);  // StartDoc fails on it, as on a printer that refuses
  g_DCs.push_back(dc);
  return dc;
}

BOOL WINAPI FakePrintDlg(PRINTDLGA* pd) {
  DialogCall call = {pd->lStructSize, pd->hwndOwner, pd->Flags, pd->nCopies, pd->hDevMode, 0, 0};
  if (pd->hDevMode) {
    const DEVMODEA* mode = static_cast<const DEVMODEA*>(GlobalLock(pd->hDevMode));
    call.orientation = mode->dmOrientation;
    call.orientationField = mode->dmFields & DM_ORIENTATION;
    GlobalUnlock(pd->hDevMode);
  }
  g_Calls.push_back(call);
  if (pd->Flags & PD_RETURNDEFAULT) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
    DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(handle));
    mode->dmSize = sizeof(DEVMODEA);
    mode->dmOrientation = DMORIENT_PORTRAIT;
    GlobalUnlock(handle);
    pd->hDevMode = handle;
    g_Settings.push_back(handle);
    pd->hDC = NewDC();
    return TRUE;
  }
  if (!g_bConfirm) return FALSE;
  pd->hDC = NewDC();
  return TRUE;
}

int WINAPI FakeStartDoc(HDC dc, const DOCINFOA* info);
int WINAPI FakeStartPage(HDC dc);
int WINAPI FakeEndPage(HDC dc);
int WINAPI FakeEndDoc(HDC dc);
int WINAPI FakeAbortDoc(HDC dc);

// The dialog stand-in in use, and the document calls: the stand-ins below or GDI's.
class CTestPrintDevice : public CPrintDevice {
 public:
  BOOL(WINAPI* dialog)(PRINTDLGA* pd) = FakePrintDlg;
  bool fakeJob = false;

  BOOL ShowDialog(PRINTDLGA* pd) override { return dialog(pd); }
  int StartDocument(HDC dc, const DOCINFOA* info) override {
    return fakeJob ? FakeStartDoc(dc, info) : DefaultPrintDevice().StartDocument(dc, info);
  }
  int StartPage(HDC dc) override {
    return fakeJob ? FakeStartPage(dc) : DefaultPrintDevice().StartPage(dc);
  }
  int EndPage(HDC dc) override {
    return fakeJob ? FakeEndPage(dc) : DefaultPrintDevice().EndPage(dc);
  }
  int EndDocument(HDC dc) override {
    return fakeJob ? FakeEndDoc(dc) : DefaultPrintDevice().EndDocument(dc);
  }
  int AbortDocument(HDC dc) override {
    return fakeJob ? FakeAbortDoc(dc) : DefaultPrintDevice().AbortDocument(dc);
  }
};

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Calls.clear();
    g_DCs.clear();
    g_Settings.clear();
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    m_strOldDir = cwd;
    ASSERT_TRUE(SetCurrentDirectoryA(m_Dir.Path().c_str()));
    SetLogging(true);
  }
  void TearDown() override {
    SetLogging(false);
    SetCurrentDirectoryA(m_strOldDir.c_str());
  }
  // The log's lines without their time stamps.
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::ifstream in(m_Dir.File("log.txt"));
    for (std::string line; std::getline(in, line);) {
      const size_t text = line.find(":  ");
      lines.push_back(text == std::string::npos ? line : line.substr(text + 3));
    }
    return lines;
  }

  audio_test::CTempDir m_Dir;
  std::string m_strOldDir;
  CTestPrintDevice m_Device;
  CEmptyView m_View;
  HWND m_hOwner = reinterpret_cast<HWND>(0x1234);
};

TEST_F(PrinterTest, CancelledDialogWritesTwoLines) {
  g_bConfirm = false;
  { CPrinter printer(m_hOwner, "Vellora: Printing", m_View, m_Device); }
  EXPECT_EQ((std::vector<std::string>{"CPrinter::CPrinter: Printer Dialog",
                                      "CPrinter::CPrinter: Unable to get a printer DC"}),
            LogLines());
  ExpectNothingLeftBehind();
}

TEST_F(PrinterTest, DefaultPrinterIsTurnedLandscapeBeforeTheDialog) {
  g_bConfirm = false;
  { CPrinter printer(m_hOwner, "Vellora: Printing", m_View, m_Device); }
  ASSERT_EQ(2u, g_Calls.size());
  const DialogCall& fetch = g_Calls[0];
  EXPECT_EQ(DWORD(sizeof(PRINTDLGA)), fetch.structSize);
  EXPECT_EQ(m_hOwner, fetch.owner);
  EXPECT_EQ(DWORD(PD_RETURNDEFAULT | PD_RETURNDC), fetch.flags);
  EXPECT_EQ(1, fetch.copies);
  EXPECT_EQ(nullptr, fetch.devMode);
  const DialogCall& dialog = g_Calls[1];
  EXPECT_EQ(DWORD(PD_HIDEPRINTTOFILE | PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION), dialog.flags);
  EXPECT_NE(nullptr, dialog.devMode);  // the default printer's settings go into the dialog
  EXPECT_EQ(DMORIENT_LANDSCAPE, dialog.orientation);
  EXPECT_EQ(DWORD(DM_ORIENTATION), dialog.orientationField);
}

TEST_F(PrinterTest, RefusedDocumentEndsTheJobAndDeletesTheDeviceContext) {
  g_bConfirm = true;
  { CPrinter printer(m_hOwner, "Vellora: Printing", m_View, m_Device); }
  EXPECT_EQ((std::vector<std::string>{"CPrinter::CPrinter: Printer Dialog",
                                      "CPrinter::CPrinter: StartDoc failed"}),
            LogLines());
  ASSERT_EQ(2u, g_DCs.size());
  ASSERT_EQ(1u, g_Settings.size());
  ExpectNothingLeftBehind();
}

// The document calls of a confirmed job, with the results the stand-ins give.
struct JobCall {
  std::string name;
  HDC dc;
};
std::vector<JobCall> g_Job;
int g_nStartPage = 1, g_nEndPage = 1, g_nEndDoc = 1;
std::string g_strDocName;

int WINAPI FakeStartDoc(HDC dc, const DOCINFOA* info) {
  g_Job.push_back({"StartDoc", dc});
  g_strDocName = info->lpszDocName;
  return 1;
}
int WINAPI FakeStartPage(HDC dc) {
  g_Job.push_back({"StartPage", dc});
  return g_nStartPage;
}
int WINAPI FakeEndPage(HDC dc) {
  g_Job.push_back({"EndPage", dc});
  return g_nEndPage;
}
int WINAPI FakeEndDoc(HDC dc) {
  g_Job.push_back({"EndDoc", dc});
  return g_nEndDoc;
}
int WINAPI FakeAbortDoc(HDC dc) {
  g_Job.push_back({"AbortDoc", dc});
  return 1;
}

struct JobCase {
  const char* name;
  int startPage, endPage, endDoc;  // the results; 0 or below is a failure (SP_ERROR is -1)
  std::vector<std::string> calls;
  std::vector<std::string> logged;  // after "CPrinter::CPrinter: Printer Dialog"
};

// A page that cannot be started aborts the document, so no half-open job stays in the spooler;
// a page or document that cannot be ended is logged and the document is still ended. The
// device context goes in every case.
TEST_F(PrinterTest, EachDocumentStepThatFailsIsLogged) {
  const JobCase cases[] = {
      {"every step works", 1, 1, 1, {"StartDoc", "StartPage", "EndPage", "EndDoc"}, {}},
      {"StartPage fails",
       0,
       1,
       1,
       {"StartDoc", "StartPage", "AbortDoc"},
       {"CPrinter::CPrinter: StartPage failed"}},
      {"StartPage gives SP_ERROR",
       SP_ERROR,
       1,
       1,
       {"StartDoc", "StartPage", "AbortDoc"},
       {"CPrinter::CPrinter: StartPage failed"}},
      {"EndPage fails",
       1,
       0,
       1,
       {"StartDoc", "StartPage", "EndPage", "EndDoc"},
       {"CPrinter::CPrinter: EndPage failed"}},
      {"EndDoc fails",
       1,
       1,
       SP_ERROR,
       {"StartDoc", "StartPage", "EndPage", "EndDoc"},
       {"CPrinter::CPrinter: EndDoc failed"}},
      {"both ends fail",
       1,
       SP_ERROR,
       0,
       {"StartDoc", "StartPage", "EndPage", "EndDoc"},
       {"CPrinter::CPrinter: EndPage failed", "CPrinter::CPrinter: EndDoc failed"}},
  };
  m_Device.fakeJob = true;
  g_bConfirm = true;
  for (const JobCase& c : cases) {
    SCOPED_TRACE(c.name);
    remove(m_Dir.File("log.txt").c_str());
    g_Job.clear();
    g_DCs.clear();
    g_Settings.clear();
    g_nStartPage = c.startPage;
    g_nEndPage = c.endPage;
    g_nEndDoc = c.endDoc;
    { CPrinter printer(m_hOwner, "Vellora: Printing", m_View, m_Device); }
    std::vector<std::string> logged = {"CPrinter::CPrinter: Printer Dialog"};
    logged.insert(logged.end(), c.logged.begin(), c.logged.end());
    EXPECT_EQ(logged, LogLines());
    std::vector<std::string> calls;
    for (const JobCall& call : g_Job) calls.push_back(call.name);
    EXPECT_EQ(c.calls, calls);
    ASSERT_EQ(2u, g_DCs.size());
    for (const JobCall& call : g_Job) EXPECT_EQ(g_DCs[1], call.dc) << call.name;  // the dialog's
    EXPECT_EQ("Vellora: Printing", g_strDocName);
    ExpectNothingLeftBehind();
  }
}

// A real job on the default printer, with the dialog's OK taken as given: the dialog request
// makes the device context from the settings the first request returned. Opt-in (it prints a
// page): set VELLORA_PRINT_TEST=1 with a default printer, e.g. a CUPS PDF queue.
BOOL WINAPI ConfirmDefaultPrinter(PRINTDLGA* pd) {
  if (pd->Flags & PD_RETURNDEFAULT) return PrintDlgA(pd);
  if (!pd->hDevNames || !pd->hDevMode) return FALSE;
  const DEVNAMES* names = static_cast<const DEVNAMES*>(GlobalLock(pd->hDevNames));
  const DEVMODEA* mode = static_cast<const DEVMODEA*>(GlobalLock(pd->hDevMode));
  const char* base = reinterpret_cast<const char*>(names);
  pd->hDC = CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
  GlobalUnlock(pd->hDevMode);
  GlobalUnlock(pd->hDevNames);
  return pd->hDC != nullptr;
}

TEST_F(PrinterTest, PrintsOneLandscapePageOnTheDefaultPrinter) {
  if (!getenv("VELLORA_PRINT_TEST")) GTEST_SKIP() << "prints a page: set VELLORA_PRINT_TEST=1";
  m_Device.dialog = ConfirmDefaultPrinter;
  CImage24 background(844, 588);
  for (int y = 0; y < 588; ++y)
    for (int x = 0; x < 844; ++x) {
      BYTE* p = background.PixelAddress(x, y);
      p[0] = BYTE(x * 255 / 844);  // blue grows to the right
      p[1] = 0x40;
      p[2] = BYTE(y * 255 / 588);  // red grows downwards
    }
  ASSERT_EQ(1, m_View.CreateBuffer(nullptr, background));
  background.Blit(m_View.GetBuffer(), 0, 0, 844, 588, 0, 0, COLORREF(-1));
  { CPrinter printer(m_hOwner, "Vellora: Printing", m_View, m_Device); }
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ("CPrinter::CPrinter: Printer Dialog", lines.front());
  for (const std::string& line : lines) {
    EXPECT_EQ(std::string::npos, line.find("failed")) << line;
    EXPECT_EQ(std::string::npos, line.find("Unable")) << line;
  }
  for (const std::string& line : lines) printf("  log: %s\n", line.c_str());
}

}  // namespace
