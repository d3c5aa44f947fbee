// The sequencer's stepping, driven by calling the timer procedure directly with a recording
// device (period 1 ms) whose fake clock moves on a millisecond per callback, and the music
// player over it.
#include "audio/MidiSequencer.h"

#include "audio/MusicPlayer.h"
#include "base/FileCalls.h"
#include "diag/Diagnostics.h"
#include "tests/support/AudioFixtures.h"
#include "tests/support/TestPlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace audio_test;

const Bytes kNoteOn = {0x90, 0x3C, 0x40};
const Bytes kNoteOff = {0x80, 0x3C, 0x40};
const DWORD kNoteOnMsg = 0x403C90;
const DWORD kNoteOffMsg = 0x403C80;

class MidiSequencerTest : public ::testing::Test {
 protected:
  MidiSequencerTest() {
    m_Sequencer.OpenDevice();
    m_Recorder.ClearSent();
  }
  void PlayFile(const Bytes& file) {
    ASSERT_TRUE(WriteFileBytes(m_strPath, file));
    m_Sequencer.Play(m_strPath.c_str());
    ASSERT_TRUE(m_Sequencer.IsPlaying()) << m_Sequencer.GetLastReport();
  }
  void Tick() {
    m_Recorder.BeginCallback();
    CMidiSequencer::TimerProc(m_Sequencer.GetTimerId(), 0, DWORD_PTR(&m_Sequencer), 0, 0);
  }
  // Callbacks until the first message equal to `message`, or -1 within `limit`.
  int TicksUntil(DWORD message, int limit) {
    for (int i = 0; i < limit; ++i) {
      Tick();
      for (const CMidiRecorder::Sent& s : m_Recorder.SentList())
        if (s.message == message) return s.callback;
    }
    return -1;
  }

  CTempDir m_Dir;
  std::string m_strPath = m_Dir.File("song.mid");
  CMidiRecorder m_Recorder{nullptr, true};
  CMidiSequencer m_Sequencer{&m_Recorder};
};

TEST_F(MidiSequencerTest, QuarterNoteLastsFiveHundredPeriods) {
  PlayFile(Smf(0, 96, {Cat({{0x00}, kNoteOn, {0x60}, kNoteOff, kEndOfTrack})}));
  EXPECT_EQ(1, TicksUntil(kNoteOnMsg, 1));
  EXPECT_EQ(501, TicksUntil(kNoteOffMsg, 600));
}

struct TempoCase {
  const char* name;
  Bytes tempo;
  int noteOffCallback;
};

TEST_F(MidiSequencerTest, TempoEventChangesTheIncrement) {
  const TempoCase cases[] = {
      {"500000 changes nothing", {0x07, 0xA1, 0x20}, 501},
      {"250000 doubles the speed", {0x03, 0xD0, 0x90}, 251},
      // A tempo of 0 would make the increment infinite and send the rest of the song at once.
      {"0 is ignored", {0x00, 0x00, 0x00}, 501},
      {"0 after 250000 keeps 250000",
       {0x03, 0xD0, 0x90, 0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00},
       251},
  };
  for (const TempoCase& c : cases) {
    m_Recorder.ClearSent();
    const int start = m_Recorder.Callbacks();
    PlayFile(Smf(
        0, 96,
        {Cat(
            {{0x00, 0xFF, 0x51, 0x03}, c.tempo, {0x00}, kNoteOn, {0x60}, kNoteOff, kEndOfTrack})}));
    EXPECT_EQ(c.noteOffCallback, TicksUntil(kNoteOffMsg, 600) - start) << c.name;
  }
}

TEST_F(MidiSequencerTest, RestartsOnlyAfterEveryTrackHasEnded) {
  PlayFile(Smf(1, 96, {kEndOfTrack, Cat({{0x00}, kNoteOn, {0x60}, kNoteOff, kEndOfTrack})}));
  const int starts = m_Recorder.Starts();
  for (int i = 0; i < 500; ++i) Tick();
  EXPECT_EQ(starts, m_Recorder.Starts());
  EXPECT_STREQ("", m_Sequencer.GetLastReport());
  Tick();  // callback 501: the note off, then the second track's end
  EXPECT_EQ(starts + 1, m_Recorder.Starts());
  EXPECT_TRUE(m_Sequencer.IsPlaying());
  // Played again from the beginning: the first note is due in the next callback.
  m_Recorder.ClearSent();
  Tick();
  EXPECT_EQ(std::vector<DWORD>{kNoteOnMsg}, m_Recorder.Messages());
}

struct NoNotesCase {
  const char* name;
  Bytes song;
  bool atTheRestart;  // the file changed while a song played; the loop's restart meets it
};

// A song that never sends anything would be loaded, reset and started again in every period
// while the program is active: it stays off, said once in the log.
TEST_F(MidiSequencerTest, SongWithoutNotesIsNotPlayedInALoop) {
  const Bytes playing = Smf(0, 96, {Cat({{0x00}, kNoteOn, kEndOfTrack})});
  const NoNotesCase cases[] = {
      {"no tracks", Smf(1, 96, {}), false},
      {"only ends of track", Smf(1, 96, {kEndOfTrack, kEndOfTrack}), false},
      {"tempo, text and SysEx only",
       Smf(0, 96,
           {Cat({{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20},
                 {0x10, 0xFF, 0x01, 0x01, 'x'},
                 {0x00, 0xF0, 0x01, 0xF7},
                 kEndOfTrack})}),
       false},
      {"only ends of track, at the restart", Smf(1, 96, {kEndOfTrack, kEndOfTrack}), true},
  };
  char cwd[MAX_PATH];
  ASSERT_NE(0u, GetCurrentDirectoryA(MAX_PATH, cwd));
  ASSERT_TRUE(SetCurrentDirectoryA(m_Dir.Path().c_str()));
  SetLogging(true);
  for (const NoNotesCase& c : cases) {
    SCOPED_TRACE(c.name);
    remove(m_Dir.File("log.txt").c_str());
    PlayFile(playing);
    const int starts = m_Recorder.Starts(), timers = m_Recorder.TimersSet();
    ASSERT_TRUE(WriteFileBytes(m_strPath, c.song));
    if (c.atTheRestart) {
      Tick();  // the note, the end of the song, and the restart meets the new file
    } else {
      m_Sequencer.Play(m_strPath.c_str());
    }
    EXPECT_FALSE(m_Sequencer.IsPlaying());
    EXPECT_EQ(starts, m_Recorder.Starts());
    EXPECT_EQ(timers, m_Recorder.TimersSet()) << "no timer is left to wake";
    const std::string line = m_strPath + " has no notes, the music stays off";
    EXPECT_EQ("CMidiSequencer::Play: " + line + "\n", m_Sequencer.GetLastReport());
    // The timer thread does not log.
    const std::vector<std::string> expectedLog =
        c.atTheRestart ? std::vector<std::string>{}
                       : std::vector<std::string>{"CMidiSequencer::Play: " + line};
    EXPECT_EQ(expectedLog, m_Dir.LogLines());
  }
  SetLogging(false);
  SetCurrentDirectoryA(cwd);
}

// Without an output device nothing would be heard: the song is loaded (its problems reported
// as always) but no timer wakes for it.
TEST(MidiSequencerDevice, WithoutADeviceNoTimerRuns) {
  CTempDir dir;
  const std::string path = dir.File("song.mid");
  ASSERT_TRUE(
      WriteFileBytes(path, Smf(0, 96, {Cat({{0x00}, kNoteOn, {0x60}, kNoteOff, kEndOfTrack})})));
  CMidiRecorder recorder;
  CMidiSequencer sequencer(&recorder);
  sequencer.OpenDevice();
  ASSERT_EQ(nullptr, sequencer.GetDeviceHandle());
  sequencer.Play(path.c_str());
  EXPECT_FALSE(sequencer.IsPlaying());
  EXPECT_STREQ("", sequencer.GetLastReport());
  EXPECT_NE(nullptr, sequencer.GetSong().m_pTracks);
  EXPECT_EQ(0, recorder.TimersSet());
  EXPECT_EQ(0, recorder.Starts());
  sequencer.Pause();
  sequencer.Close();
  EXPECT_EQ(0, recorder.TimersKilled());
  EXPECT_EQ(0, recorder.Resets());
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST_F(MidiSequencerTest, RunningStatusSendsEachNote) {
  PlayFile(Smf(
      0, 96,
      {Cat({{0x00}, kNoteOn, {0x00, 0x3E, 0x40}, {0x00, 0xC1, 0x05}, {0x00, 0x07}, kEndOfTrack})}));
  Tick();
  EXPECT_EQ((std::vector<DWORD>{kNoteOnMsg, 0x403E90, 0x05C1, 0x07C1}), m_Recorder.Messages());
}

TEST_F(MidiSequencerTest, SeekSendsControllersAndProgramsButNoNotes) {
  PlayFile(Smf(0, 96,
               {Cat({{0x00},
                     kNoteOn,
                     {0x00, 0xB0, 0x07, 0x64},
                     {0x00, 0xC0, 0x05},
                     {0x10, 0xD0, 0x20},
                     {0x10},
                     kNoteOff,
                     {0x60},
                     kNoteOn,
                     kEndOfTrack})}));
  EXPECT_TRUE(m_Recorder.Messages().empty());  // Play rewinds to 0 without sending anything
  m_Sequencer.Seek(50);
  EXPECT_EQ((std::vector<DWORD>{0x6407B0, 0x05C0}), m_Recorder.Messages());
  EXPECT_GE(m_Sequencer.GetPosition(), 50.0f);
}

TEST_F(MidiSequencerTest, SysExAndMetaEventsSendNothing) {
  Bytes longMeta = {0x00, 0xFF, 0x58, 0x81, 0x00};
  longMeta.insert(longMeta.end(), 128, 0x90);
  PlayFile(Smf(0, 96,
               {Cat({{0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7},
                     {0x00, 0xFF, 0x03, 0x01, 'x'},
                     longMeta,
                     {0x00},
                     kNoteOn,
                     kEndOfTrack})}));
  const int starts = m_Recorder.Starts();
  Tick();
  EXPECT_EQ(std::vector<DWORD>{kNoteOnMsg}, m_Recorder.Messages());
  EXPECT_EQ(starts + 1, m_Recorder.Starts());  // the end of the track was reached: restart
}

// Events whose stated length and content part: playback continues where the scan continued.
TEST_F(MidiSequencerTest, ShortTempoEventAndBareEndOfTrackStayInsideTheTrack) {
  PlayFile(Smf(1, 96,
               {Cat({{0x00, 0xFF, 0x51, 0x00},
                     {0x00},
                     kNoteOn,
                     {0x00, 0xFF, 0x51, 0x04},
                     {0x03, 0xD0, 0x90, 0x00},
                     {0x60},
                     kNoteOff,
                     kEndOfTrack}),
                {0x00, 0xFF, 0x2F}}));
  Tick();
  EXPECT_EQ(std::vector<DWORD>{kNoteOnMsg}, m_Recorder.Messages());
  EXPECT_EQ(250000, m_Sequencer.GetSong().m_nTempo);
  EXPECT_TRUE(m_Sequencer.GetSong().m_pTracks[1].ended);
  EXPECT_EQ(251, TicksUntil(kNoteOffMsg, 300));
}

TEST_F(MidiSequencerTest, StopSilencesOnceAndKeepsTheSong) {
  PlayFile(Smf(0, 96, {Cat({{0x00}, kNoteOn, kEndOfTrack})}));
  const int resets = m_Recorder.Resets(), kills = m_Recorder.TimersKilled();
  m_Sequencer.Stop();
  EXPECT_FALSE(m_Sequencer.IsPlaying());
  EXPECT_EQ(resets + 1, m_Recorder.Resets());
  EXPECT_EQ(kills + 1, m_Recorder.TimersKilled());
  m_Sequencer.Stop();
  EXPECT_EQ(resets + 1, m_Recorder.Resets());
  EXPECT_EQ(kills + 1, m_Recorder.TimersKilled());
  EXPECT_NE(nullptr, m_Sequencer.GetSong().m_pTracks);
  // A callback of the stopped timer that comes late does nothing.
  Tick();
  EXPECT_TRUE(m_Recorder.Messages().empty());
}

TEST_F(MidiSequencerTest, FailedLoadKeepsTheSongPlaying) {
  PlayFile(Smf(0, 96, {Cat({{0x00}, kNoteOn, {0x60}, kNoteOff, kEndOfTrack})}));
  const UINT timer = m_Sequencer.GetTimerId();
  const std::string broken = m_Dir.File("broken.mid");
  ASSERT_TRUE(WriteFileBytes(broken, Smf(2, 96, {kEndOfTrack})));
  m_Sequencer.Play(broken.c_str());
  EXPECT_STREQ(
      "LoadMidiFile reports: The format of this MIDI file is not supported by this program.\n",
      m_Sequencer.GetLastReport());
  EXPECT_TRUE(m_Sequencer.IsPlaying());
  EXPECT_EQ(timer, m_Sequencer.GetTimerId());
  Tick();
  EXPECT_EQ(std::vector<DWORD>{kNoteOnMsg}, m_Recorder.Messages());
}

struct DivisionZeroCase {
  const char* name;
  bool playingBefore;
  bool atTheRestart;  // the file changed while the song played; the loop's restart meets it
};

// A division of 0 would hold the first note for as long as the program stays active.
TEST_F(MidiSequencerTest, SongOfDivisionZeroIsNotPlayed) {
  const DivisionZeroCase cases[] = {
      {"nothing playing", false, false},
      {"another song playing", true, false},
      {"at the loop's restart", true, true},
  };
  const Bytes stalled = Smf(0, 0, {Cat({{0x00}, kNoteOn, {0x60}, kNoteOff, kEndOfTrack})});
  const char* const text = "CMidiSequencer::Play: division 0, the song is not played";
  char cwd[MAX_PATH];
  ASSERT_NE(0u, GetCurrentDirectoryA(MAX_PATH, cwd));
  ASSERT_TRUE(SetCurrentDirectoryA(m_Dir.Path().c_str()));
  SetLogging(true);
  for (const DivisionZeroCase& c : cases) {
    SCOPED_TRACE(c.name);
    remove(m_Dir.File("log.txt").c_str());
    if (c.playingBefore) PlayFile(Smf(0, 96, {Cat({{0x00}, kNoteOn, kEndOfTrack})}));
    const int resets = m_Recorder.Resets(), timers = m_Recorder.TimersSet();
    ASSERT_TRUE(WriteFileBytes(m_strPath, stalled));
    if (c.atTheRestart) {
      Tick();
    } else {
      m_Sequencer.Play(m_strPath.c_str());
    }
    EXPECT_FALSE(m_Sequencer.IsPlaying());
    EXPECT_EQ(timers, m_Recorder.TimersSet());
    EXPECT_EQ(resets + (c.playingBefore ? 1 : 0), m_Recorder.Resets());  // every note off
    EXPECT_EQ(std::string(text) + "\n", m_Sequencer.GetLastReport());
    // The timer thread does not log.
    const std::vector<std::string> expectedLog =
        c.atTheRestart ? std::vector<std::string>{} : std::vector<std::string>{text};
    EXPECT_EQ(expectedLog, m_Dir.LogLines());
    m_Recorder.ClearSent();
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_TRUE(m_Recorder.Messages().empty());
  }
  SetLogging(false);
  SetCurrentDirectoryA(cwd);
}

TEST_F(MidiSequencerTest, RestartWithTheFileGoneFallsSilent) {
  PlayFile(Smf(0, 96, {Cat({{0x00}, kNoteOn, kEndOfTrack})}));
  ASSERT_EQ(0, remove(m_strPath.c_str()));
  const int timers = m_Recorder.TimersSet();
  Tick();
  EXPECT_STREQ("LoadMidiFile reports: File cannot be loaded for reading.\n",
               m_Sequencer.GetLastReport());
  EXPECT_EQ(std::vector<DWORD>{kNoteOnMsg}, m_Recorder.Messages());
  EXPECT_EQ(timers, m_Recorder.TimersSet());
  m_Recorder.ClearSent();
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_TRUE(m_Recorder.Messages().empty());
}

TEST_F(MidiSequencerTest, PauseUnloadsAndCloseEndsEverything) {
  const Bytes song = Smf(0, 96, {Cat({{0x00}, kNoteOn, kEndOfTrack})});
  PlayFile(song);
  m_Sequencer.Pause();
  EXPECT_FALSE(m_Sequencer.IsPlaying());
  EXPECT_EQ(nullptr, m_Sequencer.GetSong().m_pTracks);
  PlayFile(song);
  const int kills = m_Recorder.TimersKilled();
  m_Sequencer.Close();
  EXPECT_FALSE(m_Sequencer.IsPlaying());
  EXPECT_EQ(kills + 1, m_Recorder.TimersKilled());
  EXPECT_EQ(nullptr, m_Sequencer.GetSong().m_pTracks);
  EXPECT_EQ(1, m_Recorder.Closes());
}

TEST(MidiSequencerDevice, OpenSetsEveryChannelToProgramZero) {
  CMidiRecorder recorder(nullptr, true);
  CMidiSequencer sequencer(&recorder);
  sequencer.OpenDevice();
  EXPECT_NE(nullptr, sequencer.GetDeviceHandle());
  EXPECT_EQ(1, recorder.Resets());
  std::vector<DWORD> expected;
  for (DWORD channel = 0; channel < 16; ++channel) expected.push_back(0xC0 | channel);
  EXPECT_EQ(expected, recorder.Messages());
  sequencer.Close();
  EXPECT_EQ(1, recorder.Closes());
  EXPECT_EQ(nullptr, sequencer.GetDeviceHandle());
}

// The handle is closed once, by Close or else when the sequencer goes.
TEST(MidiSequencerDevice, AnOpenDeviceIsClosedOnce) {
  CMidiRecorder recorder(nullptr, true);
  { CMidiSequencer(&recorder).OpenDevice(); }
  EXPECT_EQ(1, recorder.Closes());
  {
    CMidiSequencer sequencer(&recorder);
    sequencer.OpenDevice();
    sequencer.Close();
    sequencer.Close();
  }
  EXPECT_EQ(2, recorder.Closes());
}

TEST(MidiSequencerDevice, NoDeviceLeavesTheHandleNull) {
  CMidiRecorder recorder;
  CMidiSequencer sequencer(&recorder);
  sequencer.OpenDevice();
  EXPECT_EQ(nullptr, sequencer.GetDeviceHandle());
  EXPECT_EQ(0, recorder.Resets());
  EXPECT_TRUE(recorder.Messages().empty());
}

// The player: the music plays only while the program is active, from the start each time.
class MusicPlayerTest : public MidiSequencerTest {
 protected:
  void SetUp() override {
    m_strPath = m_Dir.File("Vellora2.mid");
    ASSERT_TRUE(WriteFileBytes(
        m_strPath, Smf(0, 96, {Cat({{0x00}, kNoteOn, {0x60}, kNoteOff, kEndOfTrack})})));
    char cwd[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryA(MAX_PATH, cwd));
    m_strOldDir = cwd;
    ASSERT_TRUE(SetCurrentDirectoryA(m_Dir.Path().c_str()));
  }
  void TearDown() override { SetCurrentDirectoryA(m_strOldDir.c_str()); }

  std::string m_strOldDir;
  CMusicPlayer m_Player{m_Sequencer};
};

TEST_F(MusicPlayerTest, InitPlaysOnlyWhenAlreadyActive) {
  m_Player.Init(g_apszMusicFiles, nullptr, m_Dir.Path());
  EXPECT_FALSE(m_Sequencer.IsPlaying());
  const std::string path = m_Player.GetPath();
  EXPECT_EQ("\\Vellora2.mid", path.substr(path.size() - 13));
  m_Player.SetActive(TRUE);
  EXPECT_TRUE(m_Sequencer.IsPlaying()) << m_Sequencer.GetLastReport();

  CMusicPlayer second(m_Sequencer);
  m_Sequencer.Pause();
  const int timers = m_Recorder.TimersSet();
  second.SetActive(TRUE);  // before Init: nothing to play yet, and no failed load either
  EXPECT_FALSE(m_Sequencer.IsPlaying());
  EXPECT_EQ(timers, m_Recorder.TimersSet());
  EXPECT_STREQ("", m_Sequencer.GetLastReport());
  second.Init(g_apszMusicFiles, nullptr, m_Dir.Path());
  EXPECT_TRUE(m_Sequencer.IsPlaying());
}

TEST_F(MusicPlayerTest, EveryActivationStartsFromTheBeginning) {
  m_Player.Init(g_apszMusicFiles, nullptr, m_Dir.Path());
  m_Player.SetActive(TRUE);
  for (int round = 0; round < 3; ++round) {
    m_Recorder.ClearSent();
    for (int i = 0; i < 300; ++i) Tick();
    EXPECT_EQ(std::vector<DWORD>{kNoteOnMsg}, m_Recorder.Messages());
    m_Player.SetActive(TRUE);  // again while playing: back to the start
  }
  m_Player.SetActive(FALSE);
  EXPECT_FALSE(m_Sequencer.IsPlaying());
  EXPECT_EQ(nullptr, m_Sequencer.GetSong().m_pTracks);
  m_Recorder.ClearSent();
  Tick();
  EXPECT_TRUE(m_Recorder.Messages().empty());
  m_Player.Close();
  EXPECT_FALSE(m_Sequencer.IsPlaying());
}

// The music is found in the directory Init is given, however long its name: past MAX_PATH
// as well, where the file calls take the long form.
TEST_F(MusicPlayerTest, PlaysFromTheGivenDirectoryWhateverItsLength) {
  const size_t lengths[] = {246, 247, 259, 300};
  const char separator = m_Dir.Path().find('\\') != std::string::npos ? '\\' : '/';
  for (size_t length : lengths) {
    SCOPED_TRACE(::testing::Message() << length << " characters");
    // Components of at most 100 characters until the directory has the length wanted.
    std::string dir = m_Dir.Path();
    for (char fill = 'a'; dir.size() < length; ++fill) {
      const size_t need = length - dir.size();
      dir += separator;
      dir.append(need <= 101 ? need - 1 : 100, fill);
      ASSERT_TRUE(CreateOneDirectory(dir) || PathAttributes(dir) != INVALID_FILE_ATTRIBUTES);
    }
    ASSERT_EQ(length, dir.size());
    const Bytes song = Smf(0, 96, {Cat({{0x00}, kNoteOn, kEndOfTrack})});
    FILE* file = OpenCFile(dir + separator + "Vellora2.mid", "wb");
    ASSERT_NE(nullptr, file);
    ASSERT_EQ(song.size(), fwrite(song.data(), 1, song.size(), file));
    fclose(file);

    m_Sequencer.Pause();
    CMusicPlayer player(m_Sequencer);
    player.Init(g_apszMusicFiles, nullptr, dir);
    player.SetActive(TRUE);
    EXPECT_EQ(dir + "\\Vellora2.mid", player.GetPath());
    EXPECT_TRUE(m_Sequencer.IsPlaying()) << m_Sequencer.GetLastReport();
  }
}

// The start directory unknown: nothing is tried.
TEST_F(MusicPlayerTest, NoDirectoryLeavesTheMusicOff) {
  const int timers = m_Recorder.TimersSet();
  CMusicPlayer player(m_Sequencer);
  player.Init(g_apszMusicFiles, nullptr, std::string());
  player.SetActive(TRUE);
  EXPECT_STREQ("", player.GetPath());
  EXPECT_FALSE(m_Sequencer.IsPlaying());
  EXPECT_EQ(timers, m_Recorder.TimersSet());
  EXPECT_STREQ("", m_Sequencer.GetLastReport());
}

}  // namespace

namespace {

// The generated music plays notes within its first seconds.
TEST(MidiSequencerMusic, GeneratedMusicSendsNotes) {
  const std::string path = GeneratedMusicPath();
  if (path.empty()) GTEST_SKIP() << "no generated assets";
  CMidiRecorder recorder(nullptr, true);
  CMidiSequencer sequencer(&recorder);
  sequencer.OpenDevice();
  recorder.ClearSent();
  sequencer.Play(path.c_str());
  ASSERT_TRUE(sequencer.IsPlaying()) << sequencer.GetLastReport();
  int notes = 0;
  for (int i = 0; i < 5000; ++i) {
    recorder.BeginCallback();
    CMidiSequencer::TimerProc(sequencer.GetTimerId(), 0, DWORD_PTR(&sequencer), 0, 0);
  }
  for (DWORD message : recorder.Messages())
    if ((message & 0xF0) == 0x90 && (message >> 16) != 0) ++notes;
  EXPECT_GT(notes, 0);
}

}  // namespace
