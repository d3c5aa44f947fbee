// Keeps a file from being opened for reading while the object lives, as another program that
// holds it without read sharing does. On Windows the file is held open without sharing;
// natively it loses its permissions, and the process gives up its right to override them
// meanwhile (the tests may run as root).
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

namespace vellora_test {

class CUnreadable {
 public:
  explicit CUnreadable(const std::filesystem::path& path);
  ~CUnreadable();
  CUnreadable(const CUnreadable&) = delete;
  CUnreadable& operator=(const CUnreadable&) = delete;
  bool Holds() const { return !std::ifstream(m_path, std::ios::binary).is_open(); }

 private:
  struct CHold;  // what each platform keeps until the end
  std::filesystem::path m_path;
  std::unique_ptr<CHold> m_pHold;
};

}  // namespace vellora_test
