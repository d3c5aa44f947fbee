// The scene view's cases in the native build, under the sanitizers. The Windows build runs the
// same cases from tests/win, where the program's scene host links.
#ifndef _WIN32
#include "tests/support/AnimViewCases.h"
#endif
