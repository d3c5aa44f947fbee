// A limit on the size of the files this process writes. Native only: include from
// _posix.cpp files.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace coretest {

// While it lives, no file of this process can grow past `bytes`: a write beyond fails as on a
// disk that has filled up, and only when the stream is flushed.
class CFileSizeLimit {
 public:
  explicit CFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldSignal = signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~CFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    signal(SIGXFSZ, m_oldSignal);
  }
  CFileSizeLimit(const CFileSizeLimit&) = delete;
  CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

 private:
  rlimit m_old;
  void (*m_oldSignal)(int);
};

}  // namespace coretest
