// A small console helper for the end-to-end suite. It looks at the running Vellora 2 from
// inside the same Wine session, where the X screen cannot tell: the main window's state, the
// texts of a message box, the process's count of GDI objects, the cursor. It also plays the
// other program that holds one of the album's files.
//
//   WinProbe find                 main window: hwnd, pid, visible, iconic, rect (exit 1 if none)
//   WinProbe windows              visible top-level windows of the program's process
//   WinProbe texts TITLE          rect and texts of a visible top-level window and of its children
//   WinProbe gdi [PID]            GDI and USER object counts of the program's process
//   WinProbe gdi-selftest         proves the GDI count on this process: before, +64 brushes, after
//   WinProbe minimize             minimises the main window; prints whether it is iconic
//   WinProbe cursor               GetCursorInfo: shown flag
//   WinProbe foreground           whether the main window is the foreground window
//   WinProbe hold FILE            opens FILE without read sharing, prints "held" and keeps it
//                                 so until a line or the end of its input arrives
//   WinProbe health               whether the main window answers a message within 10 s, the
//                                 process's GDI and USER counts and the number of its other
//                                 visible top-level windows (dialogs)
//   WinProbe endsession           what Windows sends at a log-off: WM_QUERYENDSESSION, then
//                                 WM_ENDSESSION (TRUE, ENDSESSION_LOGOFF); prints both answers
//   WinProbe press-scene X Y      sends the scene window a left press at its client point,
//                                 whose release never comes
//   WinProbe cancel-mode          sends the main window WM_CANCELMODE
//   WinProbe lose-capture         sends the scene window WM_CAPTURECHANGED (released)
//   WinProbe start-twice          posts the Start command twice, back to back
//
// Wine's GetGuiResources is a stub, so the GDI count falls back to the process's own GDI
// handle table, whose address Wine publishes in the PEB as Windows does.
#include <windows.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kMainClass[] = "VelloraClass2";
const char kMainTitle[] = "Vellora 2";
const char kSceneClass[] = "ChildWindowTemplateClass";
const UINT kStartCommand = 1000;
// Long enough for a save on a loaded machine; a program that hangs still ends the probe.
const UINT kSendTimeoutMs = 60000;

// One entry of the GDI handle table as Wine lays it out (24 bytes on 64-bit).
#pragma pack(push, 1)
struct GdiHandleEntry {
  unsigned long long object;
  unsigned int owner;
  unsigned short unique;
  unsigned char type;
  unsigned char flags;
  unsigned long long userPointer;
};
#pragma pack(pop)
static_assert(sizeof(GdiHandleEntry) == 24, "GDI handle entry layout");
const size_t kGdiMaxHandles = 0x10000;
const size_t kPebGdiTableOffset = 0xF8;  // PEB64.GdiSharedHandleTable

HWND MainWindow() { return FindWindowA(kMainClass, nullptr); }

DWORD MainPid() {
  HWND w = MainWindow();
  DWORD pid = 0;
  if (w) GetWindowThreadProcessId(w, &pid);
  return pid;
}

// Counts the live, non-stock entries of a process's GDI handle table; -1 when unreadable.
long CountGdiFromTable(HANDLE process) {
  typedef NTSTATUS(WINAPI * QueryFn)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  QueryFn query = reinterpret_cast<QueryFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
  if (!query) return -1;
  PROCESS_BASIC_INFORMATION pbi;
  ZeroMemory(&pbi, sizeof(pbi));
  ULONG got = 0;
  if (query(process, ProcessBasicInformation, &pbi, sizeof(pbi), &got) != 0) return -1;
  unsigned long long table = 0;
  SIZE_T read = 0;
  const char* pebField = reinterpret_cast<const char*>(pbi.PebBaseAddress) + kPebGdiTableOffset;
  if (!ReadProcessMemory(process, pebField, &table, sizeof(table), &read) || !table) return -1;
  std::vector<GdiHandleEntry> entries(kGdiMaxHandles);
  if (!ReadProcessMemory(process, reinterpret_cast<const void*>(table), entries.data(),
                         entries.size() * sizeof(GdiHandleEntry), &read))
    return -1;
  long count = 0;
  for (size_t i = 0; i < read / sizeof(GdiHandleEntry); ++i) {
    const GdiHandleEntry& e = entries[i];
    const bool stock = (e.unique & 0x80) != 0;
    if (e.type != 0 && !stock) ++count;
  }
  return count;
}

long CountGdi(HANDLE process, const char** method) {
  SetLastError(0);
  DWORD n = GetGuiResources(process, GR_GDIOBJECTS);
  if (n != 0) {
    *method = "GetGuiResources";
    return static_cast<long>(n);
  }
  *method = "handle-table";
  return CountGdiFromTable(process);
}

int CmdFind() {
  HWND w = MainWindow();
  if (!w) {
    std::printf("none\n");
    return 1;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  RECT r;
  GetWindowRect(w, &r);
  char title[256] = "";
  GetWindowTextA(w, title, sizeof(title));
  std::printf("hwnd=%llu pid=%lu visible=%d iconic=%d enabled=%d rect=%ld,%ld,%ld,%ld title=%s\n",
              static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(w)), pid,
              IsWindowVisible(w) ? 1 : 0, IsIconic(w) ? 1 : 0, IsWindowEnabled(w) ? 1 : 0, r.left,
              r.top, r.right, r.bottom, title);
  return 0;
}

struct ListContext {
  DWORD pid;
  int count;
};

BOOL CALLBACK ListOne(HWND w, LPARAM lp) {
  ListContext* ctx = reinterpret_cast<ListContext*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (!IsWindowVisible(w) || (ctx->pid && pid != ctx->pid)) return TRUE;
  char cls[128] = "", title[256] = "";
  GetClassNameA(w, cls, sizeof(cls));
  GetWindowTextA(w, title, sizeof(title));
  RECT r;
  GetWindowRect(w, &r);
  std::printf("window class=%s rect=%ld,%ld,%ld,%ld title=%s\n", cls, r.left, r.top, r.right,
              r.bottom, title);
  ++ctx->count;
  return TRUE;
}

int CmdWindows() {
  ListContext ctx = {MainPid(), 0};
  EnumWindows(ListOne, reinterpret_cast<LPARAM>(&ctx));
  std::printf("count=%d\n", ctx.count);
  return 0;
}

BOOL CALLBACK PrintChildText(HWND w, LPARAM) {
  char cls[128] = "";
  GetClassNameA(w, cls, sizeof(cls));
  // In UTF-8, whatever the code page: a text may name a folder in any letters.
  wchar_t wide[2048] = L"";
  GetWindowTextW(w, wide, 2048);
  char text[8192] = "";
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof(text), nullptr, nullptr);
  std::printf("child class=%s text=%s\n", cls, text);
  return TRUE;
}

int CmdTexts(const char* title) {
  HWND w = FindWindowA(nullptr, title);
  if (!w || !IsWindowVisible(w)) {
    std::printf("none\n");
    return 1;
  }
  char cls[128] = "";
  GetClassNameA(w, cls, sizeof(cls));
  RECT r;
  GetWindowRect(w, &r);
  std::printf("window class=%s rect=%ld,%ld,%ld,%ld\n", cls, r.left, r.top, r.right, r.bottom);
  EnumChildWindows(w, PrintChildText, 0);
  return 0;
}

int CmdGdi(DWORD pid) {
  if (!pid) pid = MainPid();
  if (!pid) {
    std::printf("none\n");
    return 1;
  }
  HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!h) {
    std::printf("openprocess-failed %lu\n", GetLastError());
    return 1;
  }
  const char* method = "";
  long gdi = CountGdi(h, &method);
  DWORD user = GetGuiResources(h, GR_USEROBJECTS);
  CloseHandle(h);
  std::printf("gdi=%ld user=%lu method=%s\n", gdi, user, method);
  return gdi < 0 ? 1 : 0;
}

int CmdGdiSelftest() {
  const char* method = "";
  long before = CountGdi(GetCurrentProcess(), &method);
  std::vector<HBRUSH> brushes;
  for (int i = 0; i < 64; ++i) brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
  long during = CountGdi(GetCurrentProcess(), &method);
  for (HBRUSH b : brushes) DeleteObject(b);
  long after = CountGdi(GetCurrentProcess(), &method);
  std::printf("before=%ld during=%ld after=%ld method=%s\n", before, during, after, method);
  return 0;
}

int CmdMinimize() {
  HWND w = MainWindow();
  if (!w) {
    std::printf("none\n");
    return 1;
  }
  ShowWindow(w, SW_MINIMIZE);
  std::printf("iconic=%d\n", IsIconic(w) ? 1 : 0);
  return 0;
}

int CmdCursor() {
  CURSORINFO ci;
  ZeroMemory(&ci, sizeof(ci));
  ci.cbSize = sizeof(ci);
  if (!GetCursorInfo(&ci)) {
    std::printf("failed %lu\n", GetLastError());
    return 1;
  }
  std::printf("showing=%d cursor=%llu\n", (ci.flags & CURSOR_SHOWING) ? 1 : 0,
              static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(ci.hCursor)));
  return 0;
}

int CmdForeground() {
  HWND w = MainWindow();
  HWND f = GetForegroundWindow();
  std::printf("foreground=%d\n", (w && f == w) ? 1 : 0);
  return 0;
}

int CmdHold(const char* path) {
  HANDLE file =
      CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::printf("failed %lu\n", GetLastError());
    return 1;
  }
  std::printf("held\n");
  char line[16];
  std::fgets(line, sizeof(line), stdin);
  CloseHandle(file);
  std::printf("released\n");
  return 0;
}

BOOL CALLBACK CountOther(HWND w, LPARAM lp) {
  ListContext* ctx = reinterpret_cast<ListContext*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  if (pid == ctx->pid && IsWindowVisible(w) && w != MainWindow()) ++ctx->count;
  return TRUE;
}

int CmdHealth() {
  HWND w = MainWindow();
  if (!w) {
    std::printf("none\n");
    return 1;
  }
  DWORD_PTR result = 0;
  const bool answers =
      SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 10000, &result) != 0;
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!h) {
    std::printf("openprocess-failed %lu\n", GetLastError());
    return 1;
  }
  const char* method = "";
  const long gdi = CountGdi(h, &method);
  const DWORD user = GetGuiResources(h, GR_USEROBJECTS);
  CloseHandle(h);
  ListContext others = {pid, 0};
  EnumWindows(CountOther, reinterpret_cast<LPARAM>(&others));
  std::printf("answers=%d gdi=%ld user=%lu dialogs=%d\n", answers ? 1 : 0, gdi, user, others.count);
  return answers ? 0 : 1;
}

HWND TitledMainWindow() { return FindWindowA(kMainClass, kMainTitle); }

HWND SceneWindow() {
  HWND main = TitledMainWindow();
  return main ? FindWindowExA(main, nullptr, kSceneClass, nullptr) : nullptr;
}

// SendMessage with a time limit; prints the answer as NAME=RESULT, or NAME=timeout.
bool SendAndPrint(HWND w, UINT message, WPARAM wParam, LPARAM lParam, const char* name) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(w, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result)) {
    std::printf("%s=timeout\n", name);
    return false;
  }
  std::printf("%s=%lld\n", name, static_cast<long long>(result));
  return true;
}

int CmdEndSession() {
  HWND w = TitledMainWindow();
  if (!w) {
    std::printf("none\n");
    return 1;
  }
  if (!SendAndPrint(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, "query")) return 1;
  return SendAndPrint(w, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, "end") ? 0 : 1;
}

int CmdPressScene(int x, int y) {
  HWND scene = SceneWindow();
  if (!scene) {
    std::printf("none\n");
    return 1;
  }
  return SendAndPrint(scene, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y), "pressed") ? 0 : 1;
}

int CmdSendTo(HWND w, UINT message, const char* name) {
  if (!w) {
    std::printf("none\n");
    return 1;
  }
  return SendAndPrint(w, message, 0, 0, name) ? 0 : 1;
}

int CmdStartTwice() {
  HWND w = TitledMainWindow();
  if (!w) {
    std::printf("none\n");
    return 1;
  }
  const bool posted = PostMessageA(w, WM_COMMAND, kStartCommand, 0) &&
                      PostMessageA(w, WM_COMMAND, kStartCommand, 0);
  std::printf("posted=%d\n", posted ? 1 : 0);
  return posted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: WinProbe find|windows|texts T|gdi "
                 "[PID]|gdi-selftest|minimize|cursor|foreground|hold F|health|endsession|"
                 "press-scene X Y|cancel-mode|lose-capture|start-twice\n");
    return 2;
  }
  const std::string cmd = argv[1];
  if (cmd == "find") return CmdFind();
  if (cmd == "windows") return CmdWindows();
  if (cmd == "texts" && argc > 2) return CmdTexts(argv[2]);
  if (cmd == "gdi")
    return CmdGdi(argc > 2 ? static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)) : 0);
  if (cmd == "gdi-selftest") return CmdGdiSelftest();
  if (cmd == "minimize") return CmdMinimize();
  if (cmd == "cursor") return CmdCursor();
  if (cmd == "foreground") return CmdForeground();
  if (cmd == "hold" && argc > 2) return CmdHold(argv[2]);
  if (cmd == "health") return CmdHealth();
  if (cmd == "endsession") return CmdEndSession();
  if (cmd == "press-scene" && argc > 3)
    return CmdPressScene(std::atoi(argv[2]), std::atoi(argv[3]));
  if (cmd == "cancel-mode") return CmdSendTo(TitledMainWindow(), WM_CANCELMODE, "cancelled");
  if (cmd == "lose-capture") return CmdSendTo(SceneWindow(), WM_CAPTURECHANGED, "lost");
  if (cmd == "start-twice") return CmdStartTwice();
  std::fprintf(stderr, "unknown command %s\n", cmd.c_str());
  return 2;
}
