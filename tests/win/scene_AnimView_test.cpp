// The scene view's cases under Wine, linked with the whole program.
#include "tests/support/AnimViewCases.h"
