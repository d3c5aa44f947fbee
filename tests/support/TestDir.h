// A new empty directory for one test, removed with everything in it when the object goes.
// Test processes run side by side, so every name is fresh and creation retries until the
// directory is new.
#pragma once

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace vellora_test {

class CTestDir {
 public:
  explicit CTestDir(const std::string& tag = "vellora_test") {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    for (;;) {
      m_path = std::filesystem::temp_directory_path() /
               (tag + "_" + std::to_string(random()) + "_" + std::to_string(counter++));
      std::error_code ec;
      if (std::filesystem::create_directory(m_path, ec)) break;
    }
  }
  ~CTestDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  CTestDir(const CTestDir&) = delete;
  CTestDir& operator=(const CTestDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::string Str() const { return m_path.string(); }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

}  // namespace vellora_test
