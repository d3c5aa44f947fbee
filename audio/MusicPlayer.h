// The background music front that the application talks to.
//
// CMusicPlayer holds the playlist (one entry: the music file in the start directory) and
// whether the program is the active application, and drives one CMidiSequencer: the music
// starts from the beginning on every activation, stops at once and is unloaded on every
// deactivation, and everything is closed at exit.
#pragma once

#include <string>

#include "audio/MidiSequencer.h"
#include "base/Platform.h"

class MusicEntry {
 public:
  virtual ~MusicEntry() {}
  // As long as the folder's name makes it: the file calls take long paths (base/WidePath.h).
  std::string path;
  const char* name = nullptr;
};

class CMusicPlayer {
 public:
  explicit CMusicPlayer(CMidiSequencer& sequencer) : m_Sequencer(sequencer) {}
  virtual ~CMusicPlayer() {}

  // Builds the playlist from names[0] in the directory (UTF-8, the start directory), opens the
  // device and starts the music if the program is already active. An empty directory leaves
  // the music off.
  void Init(const char* const* names, HWND hwnd, const std::string& directory);
  void SetActive(BOOL active);
  // The music switch: off stops the music at once and keeps it off through activations; on
  // starts it from the beginning when the program is active. On until switched off.
  void SetMusicOn(bool on);
  bool IsMusicOn() const { return m_bMusicOn; }
  void Close();
  void StartIfAllowed();

  const char* GetPath() const { return m_Playlist[m_nCurrent].path.c_str(); }

 private:
  int m_nCurrent = 0;
  MusicEntry m_Playlist[1];
  BOOL m_bActive = FALSE;
  bool m_bMusicOn = true;
  CMidiSequencer& m_Sequencer;
};

// The program's music: "Vellora2.mid" followed by a null entry.
extern const char* const g_apszMusicFiles[];
// The program's one sequencer and its player.
extern CMidiSequencer g_MidiSequencer;
extern CMusicPlayer g_MusicPlayer;
