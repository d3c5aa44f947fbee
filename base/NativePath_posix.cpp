/*
 * Turns backslashes into slashes for the C library; the directory test runs on the converted path.
 */
#include "base/NativePath.h"

#include <sys/stat.h>

std::string NativePath(const char* path) {
  std::string s(path ? path : "");
  for (char& c : s) {
    if (c == '\\') c = '/';
  }
  return s;
}

bool StreamOpensDirectory(const std::string& path) {
  struct stat st;
  return stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
