#include "tests/support/TestPlatform.h"

#include "base/Platform.h"

namespace vellora_test {

// MAX_PATH holds the backslash that ends a current directory and the terminating zero.
size_t LongestCurrentDirectory() { return MAX_PATH - 2; }

// Under Wine, drive Z: is the root of the Unix file system.
bool FailingFiles(std::string& unwritable, std::string& unreadable) {
  unwritable = "Z:\\dev\\full";
  unreadable = "Z:\\proc\\self\\mem";
  return GetFileAttributesA("Z:\\proc\\self") != INVALID_FILE_ATTRIBUTES;
}

}  // namespace vellora_test
