// CSaveLocation: the folder where the pages ("save2\...") and the options file are kept.
//
// They are kept in the album's own folder. When a save cannot be written there (a read-only or
// protected folder, "save2" turned into a file, a page file turned into a directory), every
// later save goes to a folder of this album's own in the user's profile, and files are read
// from there first; a file only the album's folder holds is still read from it. Once the
// profile folder holds a "save2", later runs keep to it, so that what was kept there is never
// hidden by older files beside the program. The parent is told once, when that folder is made.
//
// The writer thread of the pages and the window's thread both ask it: every call locks.
#pragma once

#include <functional>
#include <mutex>
#include <string>

class CSaveLocation {
 public:
  // Until Begin the album's folder is the start directory and there is no fallback.
  // primary: the start directory; fallback: this album's folder in the user's profile, or
  // empty when there is none. Makes the save directory of the folder in use.
  void Begin(const std::string& primary, const std::string& fallback);

  // name: one of the program's names, "\save2\page01.sav", "\options2.dta".
  std::string ReadPath(const std::string& name);
  std::string WritePath(const std::string& name);

  // Writes the named file with write(path). The save directory is made again when it went;
  // when the album's folder refuses the file for good (it takes no new file, or a directory
  // is in the file's place) it is tried once more in the profile's. False when it was not
  // written: a refusal that may pass (a file held open, a full disk) is the caller's to retry.
  bool Save(const std::string& name, const std::function<bool(const std::string&)>& write);

  bool UsesFallback();
  // From now on the profile's folder, whatever the album's would take: the last resort for
  // pages that could not be saved when the program ends. False when there is none.
  bool KeepInProfile();
  // The text for the parent, once after the pages moved to the profile's folder; else empty.
  std::string TakeNotice();

 private:
  bool TurnToFallback();
  void MakeSaveDirectory();
  // The album's folder, and the folder in use.
  std::string Primary() const;
  std::string Root() const;

  std::mutex m_mutex;
  bool m_bBegun = false;
  std::string m_strPrimary;
  std::string m_strFallback;
  bool m_bFallback = false;
  std::string m_strNotice;
};

extern CSaveLocation g_SaveLocation;

// This album's folder in the user's profile (under the local application data folder on
// Windows), one per start directory; empty when the profile has no such folder.
std::string UserFolderFor(const std::string& startDirectory);

// The part of UserFolderFor below the profile: "Vellora 2\<album folder's name> <8 hex digits>".
// The digits tell apart albums whose folders have the same name.
std::string AlbumFolderName(const std::string& startDirectory);
