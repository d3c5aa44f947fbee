// Times a program's start-up as a person sees it: from CreateProcess until every given screen
// point shows its colour, read from the screen itself. The program is then ended (it is this
// timer's own child process) and the time printed in milliseconds.
//
//   StartupTimer DIRECTORY EXE X,Y,RRGGBB...      prints "ms=12.3"; exit 2 if not seen in 60 s
// and then, for a closer look, when each point first showed its colour: "points=1.2 3.4 ...".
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

// Marks the points that show their colour now; true when all of them have shown it.
bool AllShown(const std::vector<Point>& points, std::vector<double>* seen, double now) {
  HDC screen = GetDC(nullptr);
  bool shown = true;
  for (size_t i = 0; i < points.size(); ++i) {
    if ((*seen)[i] >= 0) continue;
    if (GetPixel(screen, points[i].x, points[i].y) == points[i].colour)
      (*seen)[i] = now;
    else
      shown = false;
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
  std::vector<double> seen(points.size(), -1.0);
  std::vector<double> before(points.size(), -1.0);
  if (AllShown(points, &before, 0.0)) {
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
    QueryPerformanceCounter(&now);
    const bool shown = AllShown(points, &seen, Milliseconds(start, now));
    if (shown) {
      QueryPerformanceCounter(&now);
      printf("ms=%.2f\npoints=", Milliseconds(start, now));
      for (double t : seen) printf("%.1f ", t);
      printf("\n");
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
