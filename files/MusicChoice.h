// The music switch: whether the album plays its music, remembered across runs.
//
// Kept in a file of its own beside the options ("\music2.dta"), so that the options file stays
// as it is: the text "STKRMUSC", the version 512 and the choice (1 on, 0 off), as archive
// primitives, 20 bytes. A missing or damaged file means the music is on. Written like the
// options, safely and where the pages are kept (files/SaveLocation.h).
#pragma once

#include <string>

class CMusicChoice {
 public:
  static constexpr const char* kFileName = "\\music2.dta";
  static constexpr long long kFileSize = 4 + 8 + 4 + 4;

  // Reads the file where the options are read from; true (music on) when it cannot be read.
  static bool Load();
  // Replaces the file; false when no folder took it (the choice holds for this run all the same).
  static bool Save(bool musicOn);

  // The file at path: false for a missing, short or foreign file, which leaves musicOn alone.
  static bool ReadFile(const std::string& path, bool& musicOn);
  static bool WriteFile(const std::string& path, bool musicOn);
};
