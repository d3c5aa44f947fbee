#include "diag/Diagnostics.h"

#include <stdarg.h>
#include <stdio.h>

#include "base/FileCalls.h"

namespace {

#if defined(VELLORA_LOGGING) && VELLORA_LOGGING
int s_bLogging = 1;
#else
int s_bLogging = 0;
#endif

// Subtracted from every time stamp; 0, so stamps count tenths of a second since the system started.
const int kTimeBase = 0;

// A function's static: a static object's constructor elsewhere may log before this file's
// statics are made.
std::string& LogPath() {
  static std::string path = "log.txt";
  return path;
}

}  // namespace

void SetLogging(bool on) { s_bLogging = on ? 1 : 0; }

void SetLogDirectory(const std::string& directory) {
  const bool separated =
      !directory.empty() && (directory.back() == '\\' || directory.back() == '/');
  LogPath() = directory.empty() ? std::string("log.txt")
                                : directory + (separated ? "log.txt" : "\\log.txt");
}

int LogMessage(const char* format, ...) {
  if (!s_bLogging) return 1;
  // Logging must not change the reason a caller is about to report. Taken before the time
  // stamp: the first timeGetTime loads winmm, which sets the last error.
  const DWORD lastError = GetLastError();
  const int stamp = static_cast<int>(timeGetTime()) / 100 - kTimeBase;
  char prefix[32];
  snprintf(prefix, sizeof prefix, "%i:  ", stamp);

  FILE* file = OpenCFile(LogPath(), "a+");
  if (!file) {
    SetLastError(lastError);
    return 0;
  }
  fputs(prefix, file);
  if (format) {
    va_list args;
    va_start(args, format);
    vfprintf(file, format, args);
    va_end(args);
  }
  fputc('\n', file);
  fclose(file);
  SetLastError(lastError);
  return 1;
}

std::string FormatAssertion(const char* expression, const char* file, unsigned line) {
  const char* const format = "at line %u in file %s: \"%s\": OK to continue.";
  if (!expression) expression = "";
  if (!file) file = "";
  const int length = snprintf(nullptr, 0, format, line, file, expression);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  snprintf(&text[0], text.size(), format, line, file, expression);
  text.resize(static_cast<size_t>(length));
  return text;
}
