#include "audio/MusicPlayer.h"

const char* const g_apszMusicFiles[] = {"Vellora2.mid", nullptr};
CMidiSequencer g_MidiSequencer;
CMusicPlayer g_MusicPlayer(g_MidiSequencer);

void CMusicPlayer::Init(const char* const* names, HWND, const std::string& directory) {
  MusicEntry& entry = m_Playlist[0];
  entry.name = names[0];
  entry.path = directory.empty() || !entry.name ? std::string() : directory + "\\" + entry.name;
  m_Sequencer.OpenDevice();
  StartIfAllowed();
}

void CMusicPlayer::StartIfAllowed() {
  // An activation that comes before Init has nothing to play yet; Init starts the music.
  if (m_bActive && m_bMusicOn && !m_Playlist[m_nCurrent].path.empty())
    m_Sequencer.Play(m_Playlist[m_nCurrent].path.c_str());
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

void CMusicPlayer::SetMusicOn(bool on) {
  if (on == m_bMusicOn) return;
  m_bMusicOn = on;
  if (on) {
    StartIfAllowed();
  } else {
    m_Sequencer.Pause();
  }
}
