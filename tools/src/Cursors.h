// The six 32 x 32 cursors and the program icon (16, 32 and 48 pixels).
#pragma once
#include "Writers.h"

namespace gen {

enum class CursorKind { Arrow, Hand, Grab, Hour, Remove, Flip };
Bytes CursorFile(CursorKind kind);
Bytes IconFile();
// For the contact sheet.
Surface CursorImageOf(CursorKind kind, int* hotX, int* hotY);

}  // namespace gen
