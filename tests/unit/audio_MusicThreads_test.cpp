// The music player and sequencer with a running timer: natively the thread timer, under Wine
// winmm's multimedia timer. The user-interface thread toggles activation while callbacks play,
// restart the song from inside the callback and stop it; nothing may be sent after a
// deactivation has returned, and every start plays the song from its first event.
#include "audio/MidiDevice.h"
#include "audio/MidiSequencer.h"
#include "audio/MusicPlayer.h"
#include "tests/support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace audio_test;

const DWORD kMarker = 0x6407B0;  // the song's first event: volume on channel 0

// A marker, then a note every 8 ticks (about 40 periods at 1 ms) for a while, then the end.
Bytes LongSong() {
  Bytes events = {0x00, 0xB0, 0x07, 0x64};
  for (int i = 0; i < 40; ++i) events = Cat({events, {0x08, 0x90, 0x3C, 0x40}});
  return Smf(0, 96, {Cat({events, kEndOfTrack})});
}

// Ends in every callback, so every callback restarts it from inside the timer thread.
Bytes InstantSong() {
  return Smf(1, 96, {{0x00, 0xB0, 0x07, 0x64, 0x00, 0xFF, 0x2F, 0x00}, kEndOfTrack});
}

void Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Waits (up to a generous limit, not a timing assertion) until something has been sent.
bool WaitForSends(CMidiRecorder& recorder, size_t count) {
  for (int i = 0; i < 5000 && recorder.SentCount() < count; ++i) Pause(1);
  return recorder.SentCount() >= count;
}

// Every start's first message is the song's first event: each start is from the beginning.
// (What goes out before the first start is the device's opening.)
void ExpectEveryStartFromTheBeginning(CMidiRecorder& recorder) {
  int start = 0;
  for (const CMidiRecorder::Sent& s : recorder.SentList()) {
    if (s.start != start) {
      EXPECT_EQ(kMarker, s.message) << "first message of start " << s.start;
      start = s.start;
    }
  }
}

// The recorder and sequencer of every test outlive it: a callback that the timer had already
// begun when it was killed may still come in after the test has ended, and it must find a
// closed sequencer rather than freed memory. (The timers' threads are joined at exit before
// these are destroyed: the default device is made after the list.)
struct CMusicRig {
  CMidiRecorder recorder{&DefaultMidiDevice(), true};  // a device: without one no timer runs
  CMidiSequencer sequencer{&recorder};
};

CMusicRig& NewRig() {
  static std::vector<std::unique_ptr<CMusicRig>> s_Rigs;
  s_Rigs.push_back(std::make_unique<CMusicRig>());
  return *s_Rigs.back();
}

class MusicThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryA(MAX_PATH, cwd));
    m_strOldDir = cwd;
    ASSERT_TRUE(SetCurrentDirectoryA(m_Dir.Path().c_str()));
  }
  void TearDown() override {
    m_Player.Close();
    SetCurrentDirectoryA(m_strOldDir.c_str());
  }
  void WriteSong(const Bytes& song) {
    ASSERT_TRUE(WriteFileBytes(m_Dir.File("Vellora2.mid"), song));
  }

  CTempDir m_Dir;
  std::string m_strOldDir;
  CMusicRig& m_Rig = NewRig();
  CMidiRecorder& m_Recorder = m_Rig.recorder;
  CMidiSequencer& m_Sequencer = m_Rig.sequencer;
  CMusicPlayer m_Player{m_Sequencer};
};

TEST_F(MusicThreadsTest, StartsOnActivationStopsAtOnceOnDeactivation) {
  WriteSong(LongSong());
  m_Player.Init(g_apszMusicFiles, nullptr, m_Dir.Path());
  m_Recorder.ClearSent();  // the device's opening
  Pause(20);
  EXPECT_EQ(0u, m_Recorder.SentCount());  // not active yet

  for (int round = 0; round < 3; ++round) {
    const size_t before = m_Recorder.SentCount();
    m_Player.SetActive(TRUE);
    ASSERT_TRUE(WaitForSends(m_Recorder, before + 3)) << m_Sequencer.GetLastReport();
    m_Player.SetActive(FALSE);
    const size_t atStop = m_Recorder.SentCount();
    Pause(60);  // longer than the gap between two notes
    EXPECT_EQ(atStop, m_Recorder.SentCount()) << "sent after the deactivation returned";
  }
  ExpectEveryStartFromTheBeginning(m_Recorder);
}

TEST_F(MusicThreadsTest, ActivationWhilePlayingStartsAgain) {
  WriteSong(LongSong());
  m_Player.Init(g_apszMusicFiles, nullptr, m_Dir.Path());
  m_Recorder.ClearSent();  // the device's opening
  m_Player.SetActive(TRUE);
  ASSERT_TRUE(WaitForSends(m_Recorder, 3));
  for (int i = 0; i < 5; ++i) {
    const size_t before = m_Recorder.SentCount();
    m_Player.SetActive(TRUE);
    ASSERT_TRUE(WaitForSends(m_Recorder, before + 2));
  }
  m_Player.SetActive(FALSE);
  EXPECT_GE(m_Recorder.TimersSet(), 6);
  ExpectEveryStartFromTheBeginning(m_Recorder);
}

// Restarts from inside the callback race with activation changes from this thread; under the
// address sanitizer any callback on a freed or replaced song would show.
TEST_F(MusicThreadsTest, ManyTogglesWhileTheTimerRestartsTheSong) {
  std::mt19937 random(7);
  for (const Bytes& song : {InstantSong(), LongSong()}) {
    WriteSong(song);
    m_Player.Init(g_apszMusicFiles, nullptr, m_Dir.Path());
    m_Recorder.ClearSent();  // the device's opening
    m_Recorder.ClearSent();  // the device's opening
    for (int i = 0; i < 150; ++i) {
      m_Player.SetActive(TRUE);
      Pause(int(random() % 3));
      if (i % 3 == 0) continue;  // sometimes a second activation follows directly
      m_Player.SetActive(FALSE);
      const size_t atStop = m_Recorder.SentCount();
      if (i % 25 == 1) {
        Pause(10);
        EXPECT_EQ(atStop, m_Recorder.SentCount()) << "round " << i;
      }
    }
    m_Player.SetActive(TRUE);
    ASSERT_TRUE(WaitForSends(m_Recorder, m_Recorder.SentCount() + 2));
    m_Player.SetActive(FALSE);
    ExpectEveryStartFromTheBeginning(m_Recorder);
  }
}

TEST_F(MusicThreadsTest, CloseWhilePlayingEndsTheCallbacks) {
  WriteSong(InstantSong());
  m_Player.Init(g_apszMusicFiles, nullptr, m_Dir.Path());
  m_Recorder.ClearSent();  // the device's opening
  m_Player.SetActive(TRUE);
  ASSERT_TRUE(WaitForSends(m_Recorder, 5));
  m_Player.Close();
  EXPECT_FALSE(m_Sequencer.IsPlaying());
  const size_t atClose = m_Recorder.SentCount();
  Pause(20);
  EXPECT_EQ(atClose, m_Recorder.SentCount());
  EXPECT_EQ(nullptr, m_Sequencer.GetSong().m_pTracks);
}

}  // namespace

// The music switch: off sends nothing more from the moment it returns, an activation while off
// starts nothing, and on again starts the song from its first event.
TEST_F(MusicThreadsTest, MusicOffStopsAtOnceAndStaysOffUntilOn) {
  WriteSong(LongSong());
  m_Player.Init(g_apszMusicFiles, nullptr, m_Dir.Path());
  m_Recorder.ClearSent();  // the device's opening
  m_Player.SetActive(TRUE);
  ASSERT_TRUE(WaitForSends(m_Recorder, 3)) << m_Sequencer.GetLastReport();

  m_Player.SetMusicOn(false);
  EXPECT_FALSE(m_Player.IsMusicOn());
  EXPECT_FALSE(m_Sequencer.IsPlaying());
  const size_t atOff = m_Recorder.SentCount();
  const int startsAtOff = m_Recorder.Starts();
  m_Player.SetActive(FALSE);
  m_Player.SetActive(TRUE);
  m_Player.StartIfAllowed();
  Pause(60);  // longer than the gap between two notes
  EXPECT_EQ(atOff, m_Recorder.SentCount()) << "sent while the music was off";
  EXPECT_EQ(startsAtOff, m_Recorder.Starts());
  EXPECT_FALSE(m_Sequencer.IsPlaying());

  m_Player.SetMusicOn(true);
  EXPECT_TRUE(m_Sequencer.IsPlaying());
  ASSERT_TRUE(WaitForSends(m_Recorder, atOff + 2));
  m_Player.SetActive(FALSE);
  ExpectEveryStartFromTheBeginning(m_Recorder);
}

// Switched off before the program is active (a choice remembered from an earlier run), nothing
// ever starts; switched on while inactive, it waits for the activation.
TEST_F(MusicThreadsTest, MusicOffFromTheStartPlaysNothing) {
  WriteSong(LongSong());
  m_Player.SetMusicOn(false);
  m_Player.Init(g_apszMusicFiles, nullptr, m_Dir.Path());
  m_Recorder.ClearSent();
  m_Player.SetActive(TRUE);
  Pause(60);
  EXPECT_EQ(0u, m_Recorder.SentCount());
  EXPECT_EQ(0, m_Recorder.Starts());
  m_Player.SetActive(FALSE);
  m_Player.SetMusicOn(true);
  EXPECT_FALSE(m_Sequencer.IsPlaying());  // not active
  m_Player.SetActive(TRUE);
  ASSERT_TRUE(WaitForSends(m_Recorder, 2)) << m_Sequencer.GetLastReport();
  m_Player.SetActive(FALSE);
}
