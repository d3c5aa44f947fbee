/*
 * Passes paths through unchanged, a null one as empty, and reports no directories.
 */
#include "base/NativePath.h"

std::string NativePath(const char* path) { return std::string(path ? path : ""); }

bool StreamOpensDirectory(const std::string&) { return false; }
