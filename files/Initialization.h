// The options: the four one-time hint flags and the options file that remembers them.
//
// The flags are process-wide and outlive every CInitialization; a record only loads them (the
// loading constructor) or writes them (Save). The file, "\options2.dta" in the start directory,
// is 32 bytes: the text "STKROPTN", the version 512 and the flags flip, remove, new sticker,
// move, as archive primitives. Where the album's folder cannot be written it is kept with the
// pages (files/SaveLocation.h).
#pragma once

#include <string>

#include "files/Archive.h"

// Non-zero: the hint is still to be shown. Each starts at 1.
extern int g_nShowFlipHint;
extern int g_nShowRemoveHint;
extern int g_nShowNewStickerHint;
extern int g_nShowMoveHint;
// Full path of the options file, set by the loading constructor.
extern std::string g_strOptionsPath;

class CInitialization : public CSerializable {
 public:
  // Touches no value and no file; for handlers that only Save.
  CInitialization() {}
  // Sets every flag to 1, takes the path in startDirectory and loads the file.
  explicit CInitialization(const std::string& startDirectory);

  void Serialize(COutArchive& out) override;
  void DeSerialize(CInArchive& in) override;
  virtual ~CInitialization() {}
  // Replaces the file with the values in memory; a failure, also one of the write itself, leaves
  // the old file as it was and the values in memory stay.
  virtual void Save();
  // Reads the file; on any failure writes it afresh with the values in memory.
  virtual void Load();

 private:
  // Replaces the file at path; false leaves it as it was.
  bool WriteFile(const std::string& path);
};
