/* Times input to pixels on the X screen, as a person sees it: real input through XTest and the
 * screen read back with XGetImage, both from this one X client, so the time runs from the moment
 * the input is sent until the first read-back that shows the expected pixels.
 *
 * Commands, one a line on stdin; each answers one line on stdout:
 *   move X Y                     pointer to (X, Y)                                  -> ok
 *   button B 1|0                 presses or releases button B                       -> ok
 *   drag GAP_US N DX X0 Y0 P...  N moves GAP_US apart, move i putting the pointer at
 *                                (X0 + i * DX, Y0), i = 1..N; P = dx,dy,RRGGBB: a point
 *                                relative to the pointer and the colour it shows once the
 *                                picture under the pointer has followed it
 *                                -> us=T1 T2 ... TN: for each move, the microseconds until a
 *                                   read-back showed every point of that move or of a later
 *                                   one (the screen may skip a place); -1 when never seen
 *   key NAME TIMEOUT_MS P...     presses and releases the key (an X keysym name); P = x,y,
 *                                RRGGBB on the screen                 -> us=T, or us=-1
 * Pixels are compared as 24-bit RGB.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define MAX_POINTS 64
#define MAX_MOVES 1000
/* A move still not seen this long after the last one was sent counts as never seen. */
#define DRAG_TIMEOUT_US 3000000.0

typedef struct {
  int x, y;
  unsigned long rgb;
} Point;

static Display* g_dpy;
static Window g_root;

static double NowUs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

static void Pause(long ns) {
  struct timespec t = {0, ns};
  nanosleep(&t, NULL);
}

static int ParsePoints(char** words, int count, Point* points) {
  int n = 0;
  for (int i = 0; i < count && n < MAX_POINTS; ++i) {
    unsigned rgb;
    if (sscanf(words[i], "%d,%d,%x", &points[n].x, &points[n].y, &rgb) != 3) return -1;
    points[n].rgb = rgb & 0xFFFFFF;
    ++n;
  }
  return n;
}

/* Whether every point, moved by (ox, oy), shows its colour in the image taken at (ix, iy). */
static int Shows(XImage* img, int ix, int iy, const Point* points, int n, int ox, int oy) {
  for (int i = 0; i < n; ++i) {
    int x = points[i].x + ox - ix, y = points[i].y + oy - iy;
    if (x < 0 || y < 0 || x >= img->width || y >= img->height) return 0;
    if ((XGetPixel(img, x, y) & 0xFFFFFF) != points[i].rgb) return 0;
  }
  return 1;
}

static void Bounds(const Point* points, int n, int* x0, int* y0, int* x1, int* y1) {
  *x0 = *y0 = 1 << 30;
  *x1 = *y1 = -(1 << 30);
  for (int i = 0; i < n; ++i) {
    if (points[i].x < *x0) *x0 = points[i].x;
    if (points[i].y < *y0) *y0 = points[i].y;
    if (points[i].x > *x1) *x1 = points[i].x;
    if (points[i].y > *y1) *y1 = points[i].y;
  }
}

static XImage* Grab(int x0, int y0, int x1, int y1) {
  int sw = DisplayWidth(g_dpy, DefaultScreen(g_dpy)),
      sh = DisplayHeight(g_dpy, DefaultScreen(g_dpy));
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 >= sw) x1 = sw - 1;
  if (y1 >= sh) y1 = sh - 1;
  if (x1 < x0 || y1 < y0) return NULL;
  return XGetImage(g_dpy, g_root, x0, y0, x1 - x0 + 1, y1 - y0 + 1, AllPlanes, ZPixmap);
}

static void Drag(long gap_us, int moves, int dx, int px, int py, const Point* points, int n) {
  static double sent[MAX_MOVES + 1], seen[MAX_MOVES + 1];
  int bx0, by0, bx1, by1;
  Bounds(points, n, &bx0, &by0, &bx1, &by1);
  if (moves > MAX_MOVES) moves = MAX_MOVES;
  int next = 1;     /* the next move to send */
  int resolved = 0; /* every move up to this one has been seen */
  double next_at = NowUs();
  for (int i = 0; i <= moves; ++i) seen[i] = -1;
  while (resolved < moves) {
    double now = NowUs();
    if (next <= moves && now >= next_at) {
      sent[next] = NowUs();
      XTestFakeMotionEvent(g_dpy, -1, px + next * dx, py, 0);
      XFlush(g_dpy);
      ++next;
      next_at += gap_us;
    }
    int last = next - 1;
    if (last > resolved) {
      /* One read-back covering the places of every move sent and not yet seen. */
      int lo = px + (resolved + 1) * dx, hi = px + last * dx;
      if (lo > hi) {
        int t = lo;
        lo = hi;
        hi = t;
      }
      XImage* img = Grab(lo + bx0, py + by0, hi + bx1, py + by1);
      double at = NowUs();
      if (img) {
        for (int m = last; m > resolved; --m) {
          if (Shows(img, lo + bx0 < 0 ? 0 : lo + bx0, py + by0 < 0 ? 0 : py + by0, points, n,
                    px + m * dx, py)) {
            for (int k = resolved + 1; k <= m; ++k) seen[k] = at - sent[k];
            resolved = m;
            break;
          }
        }
        XDestroyImage(img);
      }
      if (next > moves && at - sent[moves] > DRAG_TIMEOUT_US) break;
    }
    /* A short breath between read-backs, so that the polling does not crowd the server. */
    Pause(100000);
  }
  printf("us=");
  for (int i = 1; i <= moves; ++i) printf(i > 1 ? " %.0f" : "%.0f", seen[i]);
  printf("\n");
}

static void Key(const char* name, long timeout_ms, const Point* points, int n) {
  KeySym sym = XStringToKeysym(name);
  KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(g_dpy, sym);
  if (!code) {
    printf("us=-1 unknown key\n");
    return;
  }
  int bx0, by0, bx1, by1;
  Bounds(points, n, &bx0, &by0, &bx1, &by1);
  double start = NowUs();
  XTestFakeKeyEvent(g_dpy, code, True, 0);
  XTestFakeKeyEvent(g_dpy, code, False, 0);
  XFlush(g_dpy);
  double took = -1;
  while (NowUs() - start < timeout_ms * 1000.0) {
    XImage* img = Grab(bx0, by0, bx1, by1);
    double at = NowUs();
    if (img) {
      int ok = Shows(img, bx0 < 0 ? 0 : bx0, by0 < 0 ? 0 : by0, points, n, 0, 0);
      XDestroyImage(img);
      if (ok) {
        took = at - start;
        break;
      }
    }
    Pause(100000);
  }
  printf("us=%.0f\n", took);
}

int main(void) {
  g_dpy = XOpenDisplay(NULL);
  if (!g_dpy) {
    fprintf(stderr, "PixelTimer: no X display\n");
    return 1;
  }
  int ev, er, major, minor;
  if (!XTestQueryExtension(g_dpy, &ev, &er, &major, &minor)) {
    fprintf(stderr, "PixelTimer: the X server has no XTEST\n");
    return 1;
  }
  g_root = DefaultRootWindow(g_dpy);
  static char line[65536];
  setvbuf(stdout, NULL, _IOLBF, 0);
  while (fgets(line, sizeof line, stdin)) {
    char* words[MAX_POINTS + 16];
    int count = 0;
    for (char* w = strtok(line, " \t\r\n"); w && count < MAX_POINTS + 16;
         w = strtok(NULL, " \t\r\n"))
      words[count++] = w;
    if (count == 0) continue;
    Point points[MAX_POINTS];
    if (!strcmp(words[0], "move") && count == 3) {
      XTestFakeMotionEvent(g_dpy, -1, atoi(words[1]), atoi(words[2]), 0);
      XSync(g_dpy, False);
      printf("ok\n");
    } else if (!strcmp(words[0], "button") && count == 3) {
      XTestFakeButtonEvent(g_dpy, atoi(words[1]), atoi(words[2]) != 0, 0);
      XSync(g_dpy, False);
      printf("ok\n");
    } else if (!strcmp(words[0], "drag") && count >= 7) {
      int n = ParsePoints(words + 6, count - 6, points);
      if (n <= 0) {
        printf("error bad points\n");
        continue;
      }
      Drag(atol(words[1]), atoi(words[2]), atoi(words[3]), atoi(words[4]), atoi(words[5]), points,
           n);
    } else if (!strcmp(words[0], "key") && count >= 4) {
      int n = ParsePoints(words + 3, count - 3, points);
      if (n <= 0) {
        printf("error bad points\n");
        continue;
      }
      Key(words[1], atol(words[2]), points, n);
    } else {
      printf("error unknown command\n");
    }
  }
  XCloseDisplay(g_dpy);
  return 0;
}
