// Diagnostics: the time-stamped log file and the assertion box.
//
// Logging is off in the program; a diagnostic build (VELLORA_LOGGING) switches it on, and tests
// may switch it with SetLogging. The log keeps no open file between calls: each line is appended
// to "log.txt" and the file is closed again, so a line written is on disk even if the program
// stops right afterwards. The file is in the log folder once start-up names it (the start
// directory), in the current directory before.
#pragma once

#include <string>

#include "base/Platform.h"

// printf-style; appends "<tenths of a second>:  <text>\n" to "log.txt" when logging is on.
// Returns 1 when written or when logging is off, 0 when the file cannot be opened.
int LogMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// The folder of "log.txt" (UTF-8); an empty one means the current directory.
void SetLogDirectory(const std::string& directory);

// Switches the log on or off (off in the program unless built with VELLORA_LOGGING).
void SetLogging(bool on);

// The text of the assertion box for a failed check of `expression` at `file`:`line`.
std::string FormatAssertion(const char* expression, const char* file, unsigned line);

// Reports a failed internal check: beeps and shows the assertion box. OK returns to the caller;
// Cancel destroys the main window, which ends the program.
void AssertionReport(const char* expression, const char* file, unsigned line);

// The main window's class: the shell registers it, and the assertion box finds the window by it.
constexpr char MAIN_WINDOW_CLASS[] = "VelloraClass2";

// The window the assertion box destroys on Cancel. The shell registers its main window once it
// exists; until then the box looks for this process's MAIN_WINDOW_CLASS window. Natively there
// is no box and the window is not kept.
void SetAssertionMainWindow(HWND hwnd);
