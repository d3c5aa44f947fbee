#include "imaging/PrintLayout.h"

void FitRectToPage(RECT& rect, int pageWidth, int pageHeight) {
  const long long w0 = rect.right, h0 = rect.bottom;
  int width = pageWidth * 3 / 4;
  // The products in 64 bits: a large page times a tall picture must not wrap.
  int height = w0 > 0 ? int(width * h0 / w0) : 0;
  // Only a picture with a height can be taller than a page that has one: h0 > 0 here.
  if (height > pageHeight && pageHeight > 0) {
    height = pageHeight;
    width = int(pageHeight * w0 / h0);
  }
  const int x = (pageWidth - width) >> 1;
  const int y = (pageHeight - height) / 2;
  rect.left = x;
  rect.top = y;
  rect.right = width;
  rect.bottom = height;
}
