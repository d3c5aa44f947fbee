/*
 * Takes away the file's permission bits and the two effective capabilities that let root read it
 * anyway, and gives the owner read and write back at the end.
 */
#include "tests/support/Unreadable.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vellora_test {

struct CUnreadable::CHold {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved[2] = {};
  bool lowered = false;
};

CUnreadable::CUnreadable(const std::filesystem::path& path)
    : m_path(path), m_pHold(std::make_unique<CHold>()) {
  CHold& h = *m_pHold;
  std::filesystem::permissions(path, std::filesystem::perms::none);
  h.lowered = syscall(SYS_capget, &h.header, h.saved) == 0;
  if (h.lowered) {
    __user_cap_data_struct lowered[2] = {h.saved[0], h.saved[1]};
    // The permitted set keeps both bits; without them there the destructor could not raise them
    // again.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    // False when the drop failed, so nothing is restored.
    h.lowered = syscall(SYS_capset, &h.header, lowered) == 0;
  }
}

CUnreadable::~CUnreadable() {
  CHold& h = *m_pHold;
  if (h.lowered) syscall(SYS_capset, &h.header, h.saved);
  std::filesystem::permissions(
      m_path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace vellora_test
