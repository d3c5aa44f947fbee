// The one door from the program's paths to the C and C++ libraries' files.
//
// The program writes its paths with backslashes, Windows' separators. On Windows they go to
// the libraries unchanged; natively the backslashes become slashes, since a backslash there
// would be part of a name. So portable code opens files the same way on both builds.
#pragma once

#include <string>

// The path for fopen, open and the file streams. A null path gives an empty one.
std::string NativePath(const char* path);
inline std::string NativePath(const std::string& path) { return NativePath(path.c_str()); }

// True when the path names a directory that a file stream would open as if it were a file:
// the native libraries do, Windows' refuse on their own.
bool StreamOpensDirectory(const std::string& path);
