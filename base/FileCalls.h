// The file calls that portable code makes by a path, whatever letters the path holds and
// however long it is. On Windows each is the wide call on the path's WidePath; natively it is
// the C library's (or the stand-in's) on the NativePath, since UTF-8 is the native form there.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "base/Platform.h"

// GetFileAttributes: INVALID_FILE_ATTRIBUTES with the last error set when there is none.
DWORD PathAttributes(const std::string& path);
// CreateDirectory with no security attributes; the system's result and last error.
bool CreateOneDirectory(const std::string& path);
// fopen.
FILE* OpenCFile(const std::string& path, const char* mode);
// Opens a stream's buffer (the mode as the buffer takes it, in or out included).
bool OpenStreamBuffer(std::filebuf& buffer, const std::string& path, std::ios::openmode mode);

// The folder of the running program's own file, without a separator at its end unless it is
// a drive root. Empty when the system cannot tell.
std::string ProgramFolder();

// Whether a path that cannot be used fails for its length: the system says the name is too
// long, or cannot find or name it while its folder is there.
bool PathIsTooLong(const std::string& path);
// The same for a file the program would make there: made and at once removed again, since a
// name the system refuses to make may still be looked up. A file already there is no problem.
bool NewFileIsTooLong(const std::string& path);
