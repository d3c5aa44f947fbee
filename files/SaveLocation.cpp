#include "files/SaveLocation.h"

#include <stdio.h>

#include "diag/Diagnostics.h"
#include "files/Archive.h"
#include "files/SafeSave.h"
#include "files/StartDirectory.h"

CSaveLocation g_SaveLocation;

namespace {

const char kSaveDirectory[] = "\\save2";

// Makes every missing folder of an absolute path, from the top.
bool MakeDirectories(const std::string& path) {
  if (DirectoryExists(path)) return true;
  const size_t cut = path.find_last_of('\\');
  if (cut != std::string::npos && cut > 0 && path[cut - 1] != ':' && cut + 1 < path.size())
    MakeDirectories(path.substr(0, cut));
  return MakeDirectory(path) || DirectoryExists(path);
}

// Whether a new file can be made in the folder of path: a folder that takes one refused that
// file only (held by another program, a full disk), which may pass.
bool FolderTakesFiles(const std::string& path) {
  const size_t cut = path.find_last_of('\\');
  if (cut == std::string::npos) return false;
  try {
    CSafeSave probe(path.substr(0, cut) + "\\~vellora-probe");
    COutArchive out(probe.GetTempFilePath());
    return true;  // the probe's file goes with it
  } catch (...) {
    return false;
  }
}

}  // namespace

void CSaveLocation::Begin(const std::string& primary, const std::string& fallback) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bBegun = true;
  m_strPrimary = primary;
  m_strFallback = fallback;
  m_strNotice.clear();
  m_bFallback = !fallback.empty() && DirectoryExists(fallback + kSaveDirectory);
  if (m_bFallback) LogMessage("CSaveLocation: the pages are kept in %s", fallback.c_str());
  MakeSaveDirectory();
}

std::string CSaveLocation::Primary() const { return m_bBegun ? m_strPrimary : g_strStartDirectory; }

std::string CSaveLocation::Root() const { return m_bFallback ? m_strFallback : Primary(); }

void CSaveLocation::MakeSaveDirectory() { CheckForAndCreateDirectory(Root() + kSaveDirectory); }

std::string CSaveLocation::ReadPath(const std::string& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_bFallback && PathExists(m_strFallback + name)) return m_strFallback + name;
  return Primary() + name;
}

std::string CSaveLocation::WritePath(const std::string& name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return Root() + name;
}

bool CSaveLocation::UsesFallback() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bFallback;
}

bool CSaveLocation::KeepInProfile() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bFallback || TurnToFallback();
}

std::string CSaveLocation::TakeNotice() {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string notice;
  notice.swap(m_strNotice);
  return notice;
}

bool CSaveLocation::Save(const std::string& name,
                         const std::function<bool(const std::string&)>& write) {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Deleted while the program runs, it is made again rather than failing every save.
    if (!DirectoryExists(Root() + kSaveDirectory)) MakeSaveDirectory();
    path = Root() + name;
  }
  if (write(path)) return true;
  // A directory in the file's place stays there; a folder that takes no file stays so.
  if (!DirectoryExists(path) && FolderTakesFiles(path)) return false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!TurnToFallback()) return false;
    path = m_strFallback + name;
  }
  return write(path);
}

bool CSaveLocation::TurnToFallback() {
  if (m_bFallback || m_strFallback.empty()) return false;
  if (!MakeDirectories(m_strFallback + kSaveDirectory)) {
    LogMessage("CSaveLocation: %s could not be made", m_strFallback.c_str());
    return false;
  }
  m_bFallback = true;
  const std::string primary = Primary();
  LogMessage("CSaveLocation: %s cannot be written, the pages are kept in %s", primary.c_str(),
             m_strFallback.c_str());
  m_strNotice = "Vellora cannot keep the pages in its own folder,\n" + primary +
                "\n\nso they are kept here from now on:\n" + m_strFallback;
  return true;
}

std::string AlbumFolderName(const std::string& startDirectory) {
  // FNV-1a of the folder as Windows compares names: letters of either case are one.
  unsigned int hash = 2166136261u;
  for (unsigned char c : startDirectory) {
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    hash = (hash ^ c) * 16777619u;
  }
  std::string leaf = startDirectory;
  while (!leaf.empty() && leaf.back() == '\\') leaf.pop_back();
  const size_t cut = leaf.find_last_of("\\:");
  if (cut != std::string::npos) leaf = leaf.substr(cut + 1);
  if (leaf.empty()) leaf = "Album";
  // Long names would only bring the pages nearer the path limit.
  if (leaf.size() > 40) leaf.resize(40);
  char digits[16];
  snprintf(digits, sizeof digits, " %08x", hash);
  return "Vellora 2\\" + leaf + digits;
}
