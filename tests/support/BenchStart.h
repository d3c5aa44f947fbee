// The benchmarks' start directory: a temporary folder whose data2/ is the generated one, with
// an empty save2/ beside it, made the program's start directory for the object's lifetime.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "files/StartDirectory.h"
#include "tests/support/BenchPictures.h"

class BenchStart {
 public:
  BenchStart() : m_saved(g_strStartDirectory) {
    char name[] = "/tmp/vellora-bench-XXXXXX";
    if (BenchAssetDirectory().empty() || !mkdtemp(name)) return;
    m_dir = name;
    std::error_code ec;
    std::filesystem::create_directory_symlink(BenchAssetDirectory() + "/data2", m_dir / "data2",
                                              ec);
    std::filesystem::create_directory(m_dir / "save2", ec);
    g_strStartDirectory = m_dir.string();
  }
  ~BenchStart() {
    g_strStartDirectory = m_saved;
    std::error_code ec;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ec);
  }
  bool Ready() const { return !m_dir.empty(); }
  std::string SaveFile() const { return (m_dir / "save2" / "page01.sav").string(); }

 private:
  std::string m_saved;
  std::filesystem::path m_dir;
};
