// The options file's tests: the file written byte by byte, the hint flags, and a fixture with
// a fresh current directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diag/Diagnostics.h"
#include "files/Initialization.h"
#include "tests/support/CoreTestFiles.h"

namespace options_test {

using coretest::Bytes;
using coretest::TempDir;

// The length is that of the text alone, with no terminator counted: "ab" gives the int 2, the two
// characters, then the five ints in parameter order.
inline Bytes OptionsFile(const std::string& text, int version, int flip, int remove, int sticker,
                         int move) {
  Bytes b;
  coretest::AppendInt(b, static_cast<int>(text.size()));
  b.insert(b.end(), text.begin(), text.end());
  for (int v : {version, flip, remove, sticker, move}) coretest::AppendInt(b, v);
  return b;
}

// Filled by position in braces, so the member order matters; it is also the order of the flags in
// OptionsFile.
struct Flags {
  int flip, remove, sticker, move;
};

inline Flags Current() {
  return {g_nShowFlipHint, g_nShowRemoveHint, g_nShowNewStickerHint, g_nShowMoveHint};
}

inline void SetFlags(const Flags& f) {
  g_nShowFlipHint = f.flip;
  g_nShowRemoveHint = f.remove;
  g_nShowNewStickerHint = f.sticker;
  g_nShowMoveHint = f.move;
}

class OptionsFileTest : public ::testing::Test {
 protected:
  // The globals outlive each test, so they are put back here; this runs before the members are
  // destroyed, so logging stops while m_dir still exists.
  void TearDown() override {
    SetLogging(false);
    SetFlags({1, 1, 1, 1});
    g_strOptionsPath.clear();
  }
  coretest::fs::path File() const { return m_dir / "options2.dta"; }
  // The loader is destroyed before this returns.
  void Load() { CInitialization load(m_dir.Str()); }
  std::vector<std::string> LogLines() const { return coretest::ReadLines(m_dir / "log.txt"); }

  // Must stay declared before m_cwd, which is built from its path and destroyed first.
  TempDir m_dir;
  coretest::CurrentDirectory m_cwd{m_dir.Path()};
};

}  // namespace options_test
