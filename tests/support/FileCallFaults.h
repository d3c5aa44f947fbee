// Makes one chosen call among the file calls of a save fail, for tests of what a failed save
// leaves on the disk: the Nth open, write, flush, close or rename.
//
// The test program defines these C library calls itself. The program's own definitions come
// first in the lookup, also for the C++ library's file streams, so every call of the process
// passes through here on its way to the real one. Only while a CFileCallFaults lives are the
// calls counted, and the armed one fails as a disk would fail it. Native only: include this
// header in exactly one _posix.cpp part of a test program.
#pragma once

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace coretest {

class CFileCallFaults {
 public:
  // Counts the calls from now on; the one numbered failAt (from 1) fails, 0 fails none.
  explicit CFileCallFaults(int failAt = 0) {
    State& s = Get();
    s.calls.clear();
    s.failAt = failAt;
    s.armed = true;
  }
  ~CFileCallFaults() { Get().armed = false; }
  CFileCallFaults(const CFileCallFaults&) = delete;
  CFileCallFaults& operator=(const CFileCallFaults&) = delete;

  // The calls counted so far, by name ("open", "write", "flush", "close", "rename").
  const std::vector<std::string>& Calls() const { return Get().calls; }
  // The name of the call that was made to fail, "" while none has.
  std::string Failed() const {
    const State& s = Get();
    return s.failAt > 0 && s.failAt <= static_cast<int>(s.calls.size()) ? s.calls[s.failAt - 1]
                                                                        : "";
  }

  // Whether this call, of the given kind, is the one to fail. Used by the definitions below.
  static bool Fails(const char* kind) {
    State& s = Get();
    if (!s.armed) return false;
    s.armed = false;  // recording allocates: no call of ours is counted meanwhile
    s.calls.push_back(kind);
    s.armed = true;
    return static_cast<int>(s.calls.size()) == s.failAt;
  }

  template <typename F>
  static F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
  }

 private:
  struct State {
    bool armed = false;
    int failAt = 0;
    std::vector<std::string> calls;
  };
  static State& Get() {
    static State state;
    return state;
  }
};

}  // namespace coretest

// A full disk for the writes, a failing device for the flush, close and rename: what the
// program must survive. A failed close still closes, as the system's does.
extern "C" {

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list ap;
    va_start(ap, flags);
    mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
  }
  if (coretest::CFileCallFaults::Fails("open")) {
    errno = EACCES;
    return -1;
  }
  static auto real = coretest::CFileCallFaults::Real<int (*)(const char*, int, ...)>("open");
  return real(path, flags, mode);
}

FILE* fopen64(const char* path, const char* how) {
  if (coretest::CFileCallFaults::Fails("open")) {
    errno = EACCES;
    return nullptr;
  }
  static auto real =
      coretest::CFileCallFaults::Real<FILE* (*)(const char*, const char*)>("fopen64");
  return real(path, how);
}

FILE* fopen(const char* path, const char* how) { return fopen64(path, how); }

ssize_t write(int fd, const void* data, size_t size) {
  if (coretest::CFileCallFaults::Fails("write")) {
    errno = ENOSPC;
    return -1;
  }
  static auto real =
      coretest::CFileCallFaults::Real<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, data, size);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
  if (coretest::CFileCallFaults::Fails("write")) {
    errno = ENOSPC;
    return -1;
  }
  static auto real =
      coretest::CFileCallFaults::Real<ssize_t (*)(int, const struct iovec*, int)>("writev");
  return real(fd, parts, count);
}

int fsync(int fd) {
  if (coretest::CFileCallFaults::Fails("flush")) {
    errno = EIO;
    return -1;
  }
  static auto real = coretest::CFileCallFaults::Real<int (*)(int)>("fsync");
  return real(fd);
}

int close(int fd) {
  const bool fail = coretest::CFileCallFaults::Fails("close");
  static auto real = coretest::CFileCallFaults::Real<int (*)(int)>("close");
  const int result = real(fd);
  if (!fail) return result;
  errno = EIO;
  return -1;
}

int fclose(FILE* file) {
  const bool fail = coretest::CFileCallFaults::Fails("close");
  static auto real = coretest::CFileCallFaults::Real<int (*)(FILE*)>("fclose");
  const int result = real(file);
  if (!fail) return result;
  errno = EIO;
  return EOF;
}

int rename(const char* from, const char* to) {
  if (coretest::CFileCallFaults::Fails("rename")) {
    errno = EIO;
    return -1;
  }
  static auto real = coretest::CFileCallFaults::Real<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

}  // extern "C"
