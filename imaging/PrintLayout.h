// Where the printed scene goes on the page: three quarters of the page width, centred, in the
// picture's own proportions; on a page too wide for that, the page's height, centred.
#pragma once

#include "base/Platform.h"

// rect comes in as (0, 0, w0, h0), the picture's size, and goes out as x, y, width and height
// (in left, top, right and bottom) in page units. A picture that three quarters of the page
// width would make taller than the page is made as tall as the page instead, so nothing of it
// is cut.
void FitRectToPage(RECT& rect, int pageWidth, int pageHeight);
