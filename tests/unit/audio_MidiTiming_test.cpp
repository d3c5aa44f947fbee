// The sequencer's timer wakes only when an event falls due, yet every event goes out in the same
// step as when a periodic timer called it every period. The reference below is that periodic
// loop, written out from the song's bytes step by step; the sequencer runs on the recorder's
// fake clock, each callback at the time its one-shot timer asked for. Both lists are (time in
// milliseconds since the start, message), through the song's restarts.
#include "audio/MidiSequencer.h"

#include "tests/support/AudioFixtures.h"
#include "tests/support/TestPlatform.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace audio_test;

typedef std::vector<std::pair<DWORD, DWORD>> Timeline;  // (milliseconds, message)

// One callback every millisecond (period 1) for `length` callbacks, from the bytes of `song`;
// callback n comes n milliseconds after the start, also after a restart, whose new periodic
// timer begins where the old one ended.
class CEveryPeriod {
 public:
  explicit CEveryPeriod(const CMidiFile& song) : m_Song(song) { Rewind(); }

  Timeline Run(DWORD length) {
    Timeline sent;
    for (DWORD now = 1; now <= length; ++now) {
      int active = 0;
      for (Track& track : m_Tracks) {
        if (track.ended) continue;
        ++active;
        if (!track.loaded) {
          track.ticks = float(VarLen(track));
          track.loaded = true;
        } else {
          track.ticks = float(track.ticks - Increment());
        }
        while (!(track.ticks > 0.0f)) {
          if (Event(track, now, sent)) {
            --active;
            break;
          }
          track.ticks = float(VarLen(track)) + track.ticks;
        }
      }
      // The new timer's first callback comes a period after this one: one a millisecond still.
      if (active == 0) Rewind();
    }
    return sent;
  }

 private:
  struct Track {
    const BYTE* p;
    const BYTE* end;
    BYTE status = 0;
    bool loaded = false;
    bool ended = false;
    float ticks = 0.0f;
  };

  void Rewind() {
    m_nTempo = 500000;
    m_Tracks.clear();
    for (int i = 0; i < m_Song.m_nTracks; ++i) {
      Track track;
      track.p = m_Song.m_pTracks[i].data.get();
      track.end = track.p + m_Song.m_pTracks[i].length;
      m_Tracks.push_back(track);
    }
  }
  double Increment() const {
    return double(1.0f) * double(1000.0f) * 1.0 * double(m_Song.m_nDivision) / double(m_nTempo);
  }
  static BYTE Byte(Track& t) { return t.p < t.end ? *t.p++ : 0; }
  static DWORD VarLen(Track& t) {
    DWORD value = 0;
    BYTE b;
    do {
      b = Byte(t);
      value = (value << 7) | (b & 0x7F);
    } while (b & 0x80);
    return value;
  }
  static void Skip(Track& t, const BYTE* from, DWORD count) {
    t.p = DWORD(t.end - from) < count ? t.end : from + count;
  }
  // One event; true when the track has ended.
  bool Event(Track& t, DWORD now, Timeline& sent) {
    const BYTE first = Byte(t);
    if (first == 0xFF) {
      const BYTE type = Byte(t);
      const DWORD length = VarLen(t);
      const BYTE* body = t.p;
      if (type == 0x2F) t.ended = true;
      if (type == 0x51 && length >= 3) {
        const DWORD a = Byte(t), b = Byte(t), c = Byte(t);
        if (a | b | c) m_nTempo = INT(a << 16 | b << 8 | c);
      }
      Skip(t, body, length);
    } else if (first >= 0xF0) {
      const DWORD length = VarLen(t);
      Skip(t, t.p, length);
    } else {
      BYTE data1 = first;
      if (first & 0x80) {
        t.status = first;
        data1 = Byte(t);
      }
      const BYTE kind = t.status & 0xF0;
      const BYTE data2 = (kind == 0xC0 || kind == 0xD0) ? 0 : Byte(t);
      sent.push_back({now, DWORD(t.status) | DWORD(data1) << 8 | DWORD(data2) << 16});
    }
    if (t.p >= t.end) t.ended = true;
    return t.ended;
  }

  const CMidiFile& m_Song;
  std::vector<Track> m_Tracks;
  INT m_nTempo = 500000;
};

struct Played {
  Timeline sent;
  int wakeUps = 0;
  int starts = 0;
};

// The sequencer on the fake clock: every callback at the time its timer was asked for.
Played RunSequencer(const std::string& path, DWORD length) {
  CMidiRecorder recorder(nullptr, true);
  CMidiSequencer sequencer(&recorder);
  sequencer.OpenDevice();
  recorder.ClearSent();
  sequencer.Play(path.c_str());
  Played played;
  if (!sequencer.IsPlaying()) return played;
  const DWORD start = recorder.LastTimer().at;
  for (;;) {
    const CMidiRecorder::TimerRequest timer = recorder.LastTimer();
    const DWORD at = timer.at + timer.delay;
    if (at - start > length || timer.id != sequencer.GetTimerId()) break;
    EXPECT_EQ(UINT(TIME_ONESHOT), timer.flags);
    recorder.CallbackAt(at);
    CMidiSequencer::TimerProc(timer.id, 0, DWORD_PTR(&sequencer), 0, 0);
    ++played.wakeUps;
  }
  for (const CMidiRecorder::Sent& s : recorder.SentList())
    played.sent.push_back({s.time - start, s.message});
  played.starts = recorder.Starts();
  sequencer.Close();
  return played;
}

struct TimingCase {
  const char* name;
  Bytes song;
  DWORD length;  // milliseconds compared
};

Bytes Note(BYTE delta, BYTE status, BYTE key) { return {delta, status, key, 0x40}; }

TEST(MidiTiming, EventsGoOutAtTheSameTimesAsWithATimerEveryPeriod) {
  const TimingCase cases[] = {
      // The tempo changes in the first track reach the second within the same step.
      {"two tracks, tempo changes, running status, restarts",
       Smf(1, 96,
           {Cat({{0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90},
                 Note(0x00, 0x90, 0x3C),
                 {0x30, 0x3E, 0x40},
                 {0x05, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40},
                 Note(0x11, 0x80, 0x3C),
                 {0x07, 0xC1, 0x05},
                 kEndOfTrack}),
            Cat({Note(0x01, 0x91, 0x40),
                 Note(0x2F, 0x81, 0x40),
                 {0x00, 0xB1, 0x07, 0x64},
                 Note(0x60, 0x91, 0x43),
                 {0x83, 0x00, 0x81, 0x43, 0x40},
                 kEndOfTrack})}),
       20000},
      // Several seconds between two events: the timer still wakes now and then.
      {"a long rest at a slow tempo",
       Smf(0, 480,
           {Cat({{0x00, 0xFF, 0x51, 0x03, 0x1E, 0x84, 0x80},
                 Note(0x00, 0x90, 0x3C),
                 {0x83, 0x60, 0x80, 0x3C, 0x40},
                 Note(0x01, 0x90, 0x3E),
                 kEndOfTrack})}),
       30000},
      // Counted down in single precision, this delta never reaches 0: nothing more is sent.
      {"a delta that never falls due",
       Smf(0, 96,
           {Cat(
               {Note(0x00, 0x90, 0x3C), {0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x3C, 0x40}, kEndOfTrack})}),
       10000},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTempDir dir;
    const std::string path = dir.File("song.mid");
    ASSERT_TRUE(WriteFileBytes(path, c.song));
    CMidiFile song;
    ASSERT_EQ(nullptr, LoadMidiFile(path.c_str(), &song));
    const Timeline reference = CEveryPeriod(song).Run(c.length);
    FreeTracks(&song);
    const Played played = RunSequencer(path, c.length);
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(reference, played.sent);
    // A wake-up for each time something is sent, one after each start, and one a second.
    std::set<DWORD> times;
    for (const auto& sent : reference) times.insert(sent.first);
    EXPECT_LE(played.wakeUps, int(times.size()) + played.starts + int(c.length / 1000) + 1);
    EXPECT_LT(played.wakeUps, int(c.length) / 4) << "not every period";
  }
}

#ifdef VELLORA_ASSET_DIR
TEST(MidiTiming, TheGeneratedMusicGoesOutAtTheSameTimes) {
  const std::string path = GeneratedMusicPath();
  if (path.empty()) GTEST_SKIP() << "no generated assets";
  const DWORD length = 120000;  // two minutes: the song and its restart
  CMidiFile song;
  ASSERT_EQ(nullptr, LoadMidiFile(path.c_str(), &song));
  const Timeline reference = CEveryPeriod(song).Run(length);
  FreeTracks(&song);
  const Played played = RunSequencer(path, length);
  ASSERT_GT(reference.size(), 100u);
  EXPECT_EQ(reference, played.sent);
  std::set<DWORD> times;
  for (const auto& sent : reference) times.insert(sent.first);
  EXPECT_LE(played.wakeUps, int(times.size()) + played.starts + int(length / 1000) + 1);
}
#endif

}  // namespace
