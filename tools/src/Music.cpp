/*
 * Builds the tune as a four-track Standard MIDI File in memory. MusicFile gives each part a Track
 * and adds events at absolute ticks; Track::Chunk then sorts them, turns the ticks into deltas and
 * closes the track at kEnd. PlayVerse and PlayPhrase take a start tick and return the tick after
 * what they played, so each call picks up where the last one stopped. Harp and bass work out their
 * ticks from verse and half-bar numbers instead, so the phrase lengths and kHarmony must cover the
 * same twelve bars.
 */
#include "Music.h"

#include "Inputs.h"

#include <algorithm>
#include <string>

namespace gen {
namespace {

constexpr int kDivision = 96;
constexpr int kBar = 4 * kDivision;
// Two verses of 12 bars and one closing bar: 25 * 384 makes kEnd 9600 ticks, or 62 seconds at
// kTempo.
constexpr int kBars = 25;
constexpr int kEnd = kBars * kBar;  // every track ends here, so the loop restarts cleanly
constexpr int kTempo = 620000;      // microseconds per quarter: about 97 beats a minute

struct Event {
  int tick;
  int order;  // note-offs before note-ons on the same tick
  Bytes data;
};

class Track {
 public:
  void Add(int tick, int order, Bytes data) { m_events.push_back({tick, order, std::move(data)}); }
  void Note(int ch, int tick, int len, int key, int vel) {
    Add(tick, 1, {uint8_t(0x90 | ch), uint8_t(key), uint8_t(vel)});
    Add(tick + len, 0, {uint8_t(0x80 | ch), uint8_t(key), 64});
  }
  // Order -1 puts these ahead of the notes on tick 0. Program numbers count from 0; controllers 7,
  // 10 and 91 are volume, pan and reverb.
  void Setup(int ch, int program, int volume, int pan, int reverb) {
    Add(0, -1, {uint8_t(0xC0 | ch), uint8_t(program)});
    Add(0, -1, {uint8_t(0xB0 | ch), 7, uint8_t(volume)});
    Add(0, -1, {uint8_t(0xB0 | ch), 10, uint8_t(pan)});
    Add(0, -1, {uint8_t(0xB0 | ch), 91, uint8_t(reverb)});
  }
  void Name(const std::string& name) {
    // The length goes out as one byte, which is a valid variable-length number only up to 127.
    Bytes d{0xFF, 0x03, uint8_t(name.size())};
    d.insert(d.end(), name.begin(), name.end());
    Add(0, -2, d);
  }
  Bytes Chunk() {
    std::stable_sort(m_events.begin(), m_events.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    Bytes body;
    int last = 0;
    for (const Event& e : m_events) {
      PutVarLen(body, uint32_t(e.tick - last));
      last = e.tick;
      body.insert(body.end(), e.data.begin(), e.data.end());
    }
    // No event may lie beyond kEnd, or this unsigned delta wraps. The held closing notes stop at
    // 9576, which leaves 24.
    PutVarLen(body, uint32_t(kEnd - last));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    Bytes chunk{'M', 'T', 'r', 'k'};
    uint32_t n = uint32_t(body.size());
    chunk.insert(chunk.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
  }

 private:
  // Seven bits per byte, highest group first, with the top bit set on all but the last byte. tmp
  // fills from the low end and empties backwards: 9600 = 75 * 128 + 0 becomes CB 00.
  static void PutVarLen(Bytes& b, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    tmp[n++] = uint8_t(v & 0x7F);
    while (v >>= 7) tmp[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n) b.push_back(tmp[--n]);
  }
  std::vector<Event> m_events;
};

// The tune, as (key, quarters) pairs per phrase; 0 is a rest.
struct N {
  int key;
  double beats;
};
const std::vector<N> kPhraseA = {{60, 1}, {60, 1}, {67, 1}, {67, 1}, {69, 1}, {69, 1}, {67, 2},
                                 {65, 1}, {65, 1}, {64, 1}, {64, 1}, {62, 1}, {62, 1}, {60, 2}};
const std::vector<N> kPhraseB = {{67, 1}, {67, 1}, {65, 1}, {65, 1}, {64, 1}, {64, 1}, {62, 2}};
// Chord roots per half bar for the twelve bars of a verse (C major: 0 = C, 5 = F, 7 = G).
const int kHarmony[24] = {0, 0, 5, 0, 5, 0, 7, 0, 0, 5, 0, 7, 0, 5, 0, 7, 0, 0, 5, 0, 5, 0, 7, 0};

int PlayPhrase(Track& t, int ch, int tick, const std::vector<N>& phrase, int transpose, int vel,
               bool ornament) {
  for (const N& n : phrase) {
    int len = int(n.beats * kDivision);
    if (ornament && n.beats >= 2) {
      // Second time round the long notes get a little turn.
      t.Note(ch, tick, kDivision - 6, n.key + transpose, vel);
      t.Note(ch, tick + kDivision, kDivision / 2 - 6, n.key + transpose + 2, vel - 12);
      t.Note(ch, tick + kDivision * 3 / 2, kDivision / 2 - 6, n.key + transpose, vel - 8);
    } else {
      // Stopping 8 ticks early separates repeated keys: a quarter sounds for 88 of its 96 ticks,
      // while tick still advances by the full length.
      t.Note(ch, tick, len - 8, n.key + transpose, vel);
    }
    tick += len;
  }
  return tick;
}

// The phrases last 16 + 8 + 8 + 16 quarters, which is the 12 bars the accompaniment counts on.
int PlayVerse(Track& t, int ch, int tick, int transpose, int vel, bool ornament) {
  tick = PlayPhrase(t, ch, tick, kPhraseA, transpose, vel, ornament);
  tick = PlayPhrase(t, ch, tick, kPhraseB, transpose, vel - 6, ornament);
  tick = PlayPhrase(t, ch, tick, kPhraseB, transpose, vel - 10, ornament);
  return PlayPhrase(t, ch, tick, kPhraseA, transpose, vel, ornament);
}

}  // namespace

Bytes MusicFile() {
  NoteInput(kMelody);
  Track conductor, melody, harp, bass;
  conductor.Name("Twinkle, Twinkle, Little Star");
  conductor.Add(0, -1, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});
  conductor.Add(0, -1,
                {0xFF, 0x51, 0x03, uint8_t(kTempo >> 16), uint8_t(kTempo >> 8), uint8_t(kTempo)});

  melody.Name("Music box");
  melody.Setup(0, 10, 100, 64, 60);
  int tick = PlayVerse(melody, 0, 0, 12, 92, false);
  // The second verse on the celesta, a little more ornate.
  melody.Add(tick, -1, {0xC0, 8});
  // The program change on this same tick has order -1, so it comes before the verse's first note.
  tick = PlayVerse(melody, 0, tick, 12, 88, true);
  // Closing bar: the tonic, held.
  melody.Note(0, tick, kBar - 24, 72, 80);

  harp.Name("Harp");
  harp.Setup(1, 46, 72, 44, 70);
  bass.Name("Pizzicato strings");
  bass.Setup(2, 45, 84, 84, 50);
  for (int verse = 0; verse < 2; ++verse)
    for (int half = 0; half < 24; ++half) {
      int t0 = verse * 12 * kBar + half * (kBar / 2);
      int root = 48 + kHarmony[half];
      bool major = true;
      int third = root + (major ? 4 : 3), fifth = root + 7;
      // Root 48 gives 48, 55, 64, 55; four steps of 48 ticks fill the half bar of 192.
      const int arp[4] = {root, fifth, third + 12, fifth};
      for (int k = 0; k < 4; ++k) harp.Note(1, t0 + k * 48, 44, arp[k], k == 0 ? 62 : 50);
      bass.Note(2, t0, 80, root - 12, 78);
    }
  // A rolled chord: higher keys start later, two ticks per semitone, and are shortened to match,
  // so they all end at tick + 360.
  for (int k : {48, 55, 64, 67, 72})
    harp.Note(1, tick + (k - 48) * 2, kBar - 24 - (k - 48) * 2, k, 52);
  bass.Note(2, tick, kBar - 48, 36, 76);

  // The track count of 4 must match the list below, and kDivision must fit the low byte because
  // the high byte is fixed at 0.
  Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 4, 0, kDivision};
  for (Track* t : {&conductor, &melody, &harp, &bass}) {
    Bytes chunk = t->Chunk();
    file.insert(file.end(), chunk.begin(), chunk.end());
  }
  return file;
}

}  // namespace gen
