// Times a program's start-up as a person sees it: from CreateProcess until every given screen
// point shows its colour, read from the screen itself. The program is then ended (it is this
// helper's own child) and the time printed in milliseconds.
//
//   StartupTimer DIRECTORY EXE X,Y,RRGGBB...      prints "ms=12.3"; exit 2 if not seen in 60 s
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Point {
  int x, y;
  COLORREF colour;
};

bool ParsePoint(const char* text, Point* p) {
  unsigned rgb = 0;
  if (sscanf(text, "%d,%d,%x", &p->x, &p->y, &rgb) != 3) return false;
  p->colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return true;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

bool AllShown(const std::vector<Point>& points) {
  HDC screen = GetDC(nullptr);
  bool shown = true;
  for (const Point& p : points) {
    if (GetPixel(screen, p.x, p.y) != p.colour) {
      shown = false;
      break;
    }
  }
  ReleaseDC(nullptr, screen);
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: StartupTimer DIRECTORY EXE X,Y,RRGGBB...\n");
    return 1;
  }
  std::vector<Point> points;
  for (int i = 3; i < argc; ++i) {
    Point p;
    if (!ParsePoint(argv[i], &p)) {
      fprintf(stderr, "StartupTimer: bad point %s\n", argv[i]);
      return 1;
    }
    points.push_back(p);
  }
  if (AllShown(points)) {
    fprintf(stderr, "StartupTimer: the screen shows the points already\n");
    return 1;
  }

  std::string command = std::string("\"") + argv[2] + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  LARGE_INTEGER start, now;
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(argv[2], &command[0], nullptr, nullptr, FALSE, 0, nullptr, argv[1], &startup,
                      &process)) {
    fprintf(stderr, "StartupTimer: cannot start %s (%lu)\n", argv[2], GetLastError());
    return 1;
  }
  int result = 2;
  for (;;) {
    const bool shown = AllShown(points);
    QueryPerformanceCounter(&now);
    if (shown) {
      printf("ms=%.2f\n", Milliseconds(start, now));
      result = 0;
      break;
    }
    if (Milliseconds(start, now) > 60000.0 ||
        WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
      printf("ms=none\n");
      break;
    }
    Sleep(1);
  }
  fflush(stdout);
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}
