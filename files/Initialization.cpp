#include "files/Initialization.h"

#include "diag/Diagnostics.h"
#include "files/SafeSave.h"
#include "files/SaveLocation.h"

int g_nShowFlipHint = 1;
int g_nShowRemoveHint = 1;
int g_nShowNewStickerHint = 1;
int g_nShowMoveHint = 1;
std::string g_strOptionsPath;

namespace {

const char* const kOptionsFileName = "\\options2.dta";
const char* const kFileText = "STKROPTN";
const int kFileVersion = 512;
const char* const kTextWrong = "CInitialization::DeSerialize: file text is wrong";
const char* const kVersionWrong = "CInitialization::DeSerialize: file version number is wrong";
// What Serialize writes: the text with its length, the version and the four flags.
const long long kFileSize = 4 + 8 + 4 + 4 * 4;

}  // namespace

CInitialization::CInitialization(const std::string& startDirectory) {
  g_nShowFlipHint = 1;
  g_nShowRemoveHint = 1;
  g_nShowNewStickerHint = 1;
  g_nShowMoveHint = 1;
  g_strOptionsPath = startDirectory + kOptionsFileName;
  Load();
}

void CInitialization::Serialize(COutArchive& out) {
  out.WriteString(kFileText);
  out.WriteInt(kFileVersion);
  out.WriteInt(g_nShowFlipHint);
  out.WriteInt(g_nShowRemoveHint);
  out.WriteInt(g_nShowNewStickerHint);
  out.WriteInt(g_nShowMoveHint);
}

void CInitialization::DeSerialize(CInArchive& in) {
  if (in.ReadString() != kFileText) {
    LogMessage("%s", kTextWrong);
    throw kTextWrong;
  }
  if (in.ReadInt() != kFileVersion) {
    LogMessage("%s", kVersionWrong);
    throw kVersionWrong;
  }
  // Each flag is taken as soon as it is read, so a short file keeps what it had.
  g_nShowFlipHint = in.ReadInt();
  g_nShowRemoveHint = in.ReadInt();
  g_nShowNewStickerHint = in.ReadInt();
  g_nShowMoveHint = in.ReadInt();
}

bool CInitialization::WriteFile(const std::string& path) {
  try {
    // Written beside the file and moved over it only when complete: a write that fails (a full
    // disk reports itself only when the stream closes) leaves the old file as it was.
    CSafeSave save(path);
    {
      COutArchive out(save.GetTempFilePath());
      Serialize(out);
    }
    return save.Commit(kFileSize);
  } catch (...) {
    return false;
  }
}

void CInitialization::Save() {
  if (!g_SaveLocation.UsesFallback() && WriteFile(g_strOptionsPath)) return;
  // Where the album's folder cannot be written, the options go where the pages go; where no
  // folder takes them the values in memory stay.
  g_SaveLocation.Save(kOptionsFileName,
                      [this](const std::string& path) { return WriteFile(path); });
}

void CInitialization::Load() {
  const std::string path =
      g_SaveLocation.UsesFallback() ? g_SaveLocation.ReadPath(kOptionsFileName) : g_strOptionsPath;
  try {
    CInArchive in(path);
    DeSerialize(in);
  } catch (...) {
    // Missing, damaged or of another version: start again from the values in memory.
    Save();
  }
}
