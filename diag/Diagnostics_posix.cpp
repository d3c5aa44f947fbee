// Natively there is no message box: the report goes to stderr and the log, and the caller
// carries on as if OK had been chosen.
#include <stdio.h>

#include "diag/Diagnostics.h"

void AssertionReport(const char* expression, const char* file, unsigned line) {
  const std::string text = FormatAssertion(expression, file, line);
  fprintf(stderr, "ASSERTION FAILURE: Value tested to 0: %s\n", text.c_str());
  LogMessage("%s", text.c_str());
}

void SetAssertionMainWindow(HWND) {}
