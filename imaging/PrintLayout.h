// Where the printed scene goes on the page: three quarters of the page width, centred, in the
// picture's own proportions.
#pragma once

#include "shell/Platform.h"

// rect comes in as (0, 0, w0, h0), the picture's size, and goes out as x, y, width and height
// (in left, top, right and bottom) in page units. Nothing keeps the height within the page: a
// picture relatively taller than the page gets a negative y and is cut top and bottom.
void FitRectToPage(RECT& rect, int pageWidth, int pageHeight);
