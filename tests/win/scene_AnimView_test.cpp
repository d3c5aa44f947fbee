// The scene view's cases under Wine, linked with the whole program.
#include "tests/unit/AnimViewCases.h"
