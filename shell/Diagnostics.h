// Diagnostics: the time-stamped log file and the assertion box.
//
// Logging is off in the program; a diagnostic build (VELLORA_LOGGING) and tests switch it on.
#pragma once

// printf-style; appends "<tenths of a second>:  <text>\n" to "log.txt" when logging is on.
// Returns 1 when written or when logging is off, 0 when the file cannot be opened.
int LogMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
