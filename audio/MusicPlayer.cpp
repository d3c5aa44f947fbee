#include "audio/MusicPlayer.h"

#include <cstdio>

const char* const g_apszMusicFiles[] = {"Vellora2.mid", nullptr};
CMidiSequencer g_MidiSequencer;
CMusicPlayer g_MusicPlayer(g_MidiSequencer);

void CMusicPlayer::Init(const char* const* names, HWND) {
  char directory[MAX_PATH] = "";
  const DWORD length = GetCurrentDirectoryA(MAX_PATH, directory);
  MusicEntry& entry = m_Playlist[0];
  entry.name = names[0];
  // A directory too long for the path leaves the music off rather than playing a cut name.
  const int needed = (length == 0 || length >= MAX_PATH)
                         ? -1
                         : snprintf(entry.path, sizeof entry.path, "%s\\%s", directory, entry.name);
  if (needed < 0 || needed >= int(sizeof entry.path)) entry.path[0] = '\0';
  m_Sequencer.OpenDevice();
  StartIfAllowed();
}

void CMusicPlayer::StartIfAllowed() {
  // An activation that comes before Init has nothing to play yet; Init starts the music.
  if (m_bActive && m_Playlist[m_nCurrent].path[0]) m_Sequencer.Play(m_Playlist[m_nCurrent].path);
}

void CMusicPlayer::SetActive(BOOL active) {
  m_bActive = active;
  if (active) {
    StartIfAllowed();  // from the beginning, also when it was playing already
  } else {
    m_Sequencer.Pause();
  }
}

void CMusicPlayer::Close() { m_Sequencer.Close(); }
