/*
 * Holds the file open with share mode 0, so later opens for reading fail meanwhile.
 */
#include "tests/support/Unreadable.h"

#include "base/ScopedHandles.h"

namespace vellora_test {

struct CUnreadable::CHold {
  CKernelHandle file;
};

CUnreadable::CUnreadable(const std::filesystem::path& path)
    : m_path(path), m_pHold(std::make_unique<CHold>()) {
  m_pHold->file.reset(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Defined here because unique_ptr needs CHold complete to delete it.
CUnreadable::~CUnreadable() = default;

}  // namespace vellora_test
