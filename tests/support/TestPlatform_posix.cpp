#include "tests/support/TestPlatform.h"

#include <climits>

namespace vellora_test {

size_t LongestCurrentDirectory() { return PATH_MAX - 1; }

// Every write to /dev/full fails; reading the process's memory from address 0, which is never
// mapped, fails.
bool FailingFiles(std::string& unwritable, std::string& unreadable) {
  unwritable = "/dev/full";
  unreadable = "/proc/self/mem";
  return true;
}

}  // namespace vellora_test
