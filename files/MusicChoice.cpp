/*
 * Loads and saves one on/off switch as a small tagged file. Load and Save let g_SaveLocation
 * choose the place, then ReadFile or WriteFile does the work and turns exceptions into false. Both
 * must agree on field order and on kFileSize, which is checked before reading and before
 * replacing.
 */
#include "files/MusicChoice.h"

#include "files/Archive.h"
#include "files/SafeSave.h"
#include "files/SaveLocation.h"

namespace {

const char* const kFileText = "STKRMUSC";
const int kFileVersion = 512;

}  // namespace

bool CMusicChoice::ReadFile(const std::string& path, bool& musicOn) {
  try {
    CInArchive in(path);
    // A short read is only told by the read after it: a file of another size is not this one.
    if (in.GetFileSize() != kFileSize) return false;
    if (in.ReadString() != kFileText) return false;
    if (in.ReadInt() != kFileVersion) return false;
    const int value = in.ReadInt();
    if (value != 0 && value != 1) return false;
    musicOn = value == 1;
    return true;
  } catch (...) {
    return false;
  }
}

bool CMusicChoice::WriteFile(const std::string& path, bool musicOn) {
  try {
    CSafeSave save(path);
    {
      COutArchive out(save.GetTempFilePath());
      out.WriteString(kFileText);
      out.WriteInt(kFileVersion);
      out.WriteInt(musicOn ? 1 : 0);
    }
    // The inner block has closed the stream by now, as Commit requires.
    return save.Commit(kFileSize);
  } catch (...) {
    return false;
  }
}

bool CMusicChoice::Load() {
  bool musicOn = true;
  // The result can be ignored: on failure musicOn is untouched and stays true.
  ReadFile(g_SaveLocation.ReadPath(kFileName), musicOn);
  return musicOn;
}

bool CMusicChoice::Save(bool musicOn) {
  return g_SaveLocation.Save(
      kFileName, [musicOn](const std::string& path) { return WriteFile(path, musicOn); });
}
