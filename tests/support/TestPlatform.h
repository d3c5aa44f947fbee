// What the portable tests need to know of the platform they run on, where it differs, with a
// _win/_posix pair, so that no test file asks which platform it is built for.
#pragma once

#include <cstddef>
#include <string>

namespace vellora_test {

// The longest current directory the system takes, in characters.
size_t LongestCurrentDirectory();

// A file every write to fails, as on a full disk, and one every read from fails, as a damaged
// disk does; false where there are none.
bool FailingFiles(std::string& unwritable, std::string& unreadable);

}  // namespace vellora_test
