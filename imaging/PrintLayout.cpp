#include "imaging/PrintLayout.h"

void FitRectToPage(RECT& rect, int pageWidth, int pageHeight) {
  const long long w0 = rect.right, h0 = rect.bottom;
  const int width = pageWidth * 3 / 4;
  const int x = (pageWidth - width) >> 1;
  // The product in 64 bits: a large page times a tall picture must not wrap.
  const int height = w0 > 0 ? int(width * h0 / w0) : 0;
  const int y = (pageHeight - height) / 2;
  rect.left = x;
  rect.top = y;
  rect.right = width;
  rect.bottom = height;
}
