// The MIDI file reader: every message from the smallest file that causes it, and the files it
// must accept.
#include "audio/MidiFile.h"

#include "tests/support/AudioFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace audio_test;

// The reader returns null on success; that becomes an empty string, so a test compares text in
// either case. The caller owns the song and can look at what a failed load left in it.
std::string Load(const Bytes& bytes, CMidiFile* song) {
  const char* message = LoadMidiFromMemory(bytes.data(), bytes.size(), song);
  return message ? message : "";
}

std::string Load(const Bytes& bytes) {
  CMidiFile song;
  return Load(bytes, &song);
}

// One track of a format-1 file.
Bytes OneTrack(const Bytes& events) { return Smf(1, 96, {events}); }

// Problems inside a track's events carry this prefix, those of the header and the chunks do not.
// Tracks count from 0, and the offset is how far into the track's data the reader had come: {0x00,
// 0xF1} is refused at offset 2, after both bytes.
std::string InFile(const std::string& track) { return "Error encountered in file: " + track; }

struct RefusedCase {
  const char* name;
  Bytes file;
  std::string message;
};

// Each round adds the delta and a whole note-on. With a four-byte delta that is 7 bytes, so eight
// rounds take 56 and a ninth delta ends at offset 60, where the total ticks case expects its
// message.
Bytes Deltas(int count, const Bytes& delta) {
  Bytes out;
  for (int i = 0; i < count; ++i) out = Cat({out, delta, {0x90, 0x3C, 0x40}});
  return out;
}

TEST(MidiFileReader, RefusesEachBrokenFileWithItsMessage) {
  // A complete event: a track holding only a zero delta and this fails at offset 4, where the
  // reader looks for the next delta-time, and not inside the event.
  const Bytes noteOn = {0x90, 0x3C, 0x40};
  // Some cases turn on how a value is read. The track count 0x8000 is negative as a signed 16-bit
  // number. In {0x00, 0x3C, 0x80} no status came before, yet 0x3C passes as the first data byte,
  // and the refusal comes at 0x80, which has its high bit set and so cannot be the second.
  const RefusedCase cases[] = {
      {"short file header", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0},
       "Error encountered when reading the MIDI file header."},
      {"riff without room for a header",
       Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'R', 'M', 'I', 'D', 'd', 'a'},
       "Error encountered when reading the MIDI file header."},
      {"header length 7", Cat({Header(0, 1, 96, 7), Track(kEndOfTrack)}),
       "Error encountered when reading the MIDI header chunk."},
      {"not MThd", Cat({Bytes{'M', 'T', 'h', 'x', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96}}),
       "Error encountered when reading the MIDI header chunk."},
      {"riff twice", Rmid(Rmid(Smf(0, 96, {kEndOfTrack}))),
       "Error encountered when reading the MIDI header chunk."},
      // 25 frames per second, 40 ticks per frame.
      {"smpte", Cat({Header(0, 1, 0xE728), Track(kEndOfTrack)}),
       "The SMPTE time codes used in this file are not supported by this program."},
      {"format 0 with two tracks", Smf(0, 96, {kEndOfTrack, kEndOfTrack}),
       "Error due to inconsistent information in MIDI header chunk."},
      {"format 3", Smf(3, 96, {kEndOfTrack}),
       "Error due to inconsistent information in MIDI header chunk."},
      {"format 2", Smf(2, 96, {kEndOfTrack}),
       "The format of this MIDI file is not supported by this program."},
      {"negative track count", Header(1, 0x8000, 96),
       "Error encountered when allocating memory for this file."},
      {"other chunk before MTrk",
       Cat({Header(0, 1, 96), Bytes{'J', 'U', 'N', 'K', 0, 0, 0, 0}, Track(kEndOfTrack)}),
       "Error encountered when reading track chunk."},
      {"missing track chunk", Header(1, 2, 96), "Error encountered when reading track chunk."},
      {"track shorter than its length",
       Cat({Header(0, 1, 96), Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 9}, kEndOfTrack}),
       "Error encountered when reading track chunk."},
      {"track length beyond the signed range",
       Cat({Header(0, 1, 96), Bytes{'M', 'T', 'r', 'k', 0xFF, 0xFF, 0xFF, 0xFF}, kEndOfTrack}),
       "Error encountered when reading track chunk."},
      {"empty track", OneTrack({}), InFile("Track 0 Offset 0: Delta-time problem.")},
      {"five-byte delta", OneTrack({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
       InFile("Track 0 Offset 4: Delta-time problem.")},
      {"no end of track", OneTrack(Cat({{0x00}, noteOn})),
       InFile("Track 0 Offset 4: Delta-time problem.")},
      // Eight deltas of 0x0FFFFFFF make 2147483640; the ninth passes 2^31 - 1.
      {"total ticks",
       OneTrack(Cat({Deltas(8, {0xFF, 0xFF, 0xFF, 0x7F}), {0xFF, 0xFF, 0xFF, 0x7F}})),
       InFile("Track 0 Offset 60: Total ticks can't fit in integer.")},
      {"first byte", OneTrack({0x00}), InFile("Track 0 Offset 1: First byte problem.")},
      {"meta type", OneTrack({0x00, 0xFF}),
       InFile("Track 0 Offset 2: Second byte problem on meta-event.")},
      {"text meta length", OneTrack({0x00, 0xFF, 0x01}),
       InFile("Track 0 Offset 3: Variable-length problem on meta-event.")},
      {"text meta data", OneTrack({0x00, 0xFF, 0x01, 0x05, 'a'}),
       InFile("Track 0 Offset 4: Variable-length data on meta-event.")},
      {"sequencer-specific data", OneTrack({0x00, 0xFF, 0x7F, 0x02, 0x00}),
       InFile("Track 0 Offset 4: Variable-length data on meta-event.")},
      {"other meta length", OneTrack({0x00, 0xFF, 0x58}),
       InFile("Track 0 Offset 3: Length problem on meta-event.")},
      {"other meta data", OneTrack({0x00, 0xFF, 0x58, 0x04, 0x04, 0x02}),
       InFile("Track 0 Offset 4: Data problem on meta-event.")},
      {"sysex length", OneTrack({0x00, 0xF0}),
       InFile("Track 0 Offset 2: Variable-length problem on SysEx message.")},
      {"sysex data", OneTrack({0x00, 0xF7, 0x05, 0x01}),
       InFile("Track 0 Offset 3 Variable-Length data on SysEx message.")},
      {"first data byte missing", OneTrack({0x00, 0x90}),
       InFile("Track 0 Offset 2: Message first data byte problem.")},
      {"first data byte is a status", OneTrack({0x00, 0x90, 0x90, 0x40}),
       InFile("Track 0 Offset 3: Message first data byte problem.")},
      {"second data byte missing", Smf(1, 96, {kEndOfTrack, {0x00, 0x90, 0x3C}}),
       InFile("Track 1 Offset 3: Message second data byte problem.")},
      {"data byte without any status", OneTrack({0x00, 0x3C, 0x80}),
       InFile("Track 0 Offset 3: Message second data byte problem.")},
      {"incorrect first byte", OneTrack({0x00, 0xF1}),
       InFile("Track 0 Offset 2: Incorrect first byte.")},
  };
  for (const RefusedCase& c : cases) {
    CMidiFile song;
    EXPECT_EQ(c.message, Load(c.file, &song)) << c.name;
    // No failed load may leave tracks behind, not even when track 0 is sound and only track 1 is
    // broken.
    EXPECT_EQ(nullptr, song.m_pTracks) << c.name;
  }
}

TEST(MidiFileReader, MissingFileOrDirectoryCannotBeLoaded) {
  CTempDir dir;
  // On Linux a directory can be opened for reading and fails only when it is read, so this takes
  // another path than the absent file but must give the same message.
  ASSERT_TRUE(std::filesystem::create_directory(dir.File("folder.mid")));
  for (const char* name : {"absent.mid", "folder.mid"}) {
    CMidiFile song;
    const char* message = LoadMidiFile(dir.File(name).c_str(), &song);
    ASSERT_NE(nullptr, message) << name;
    EXPECT_STREQ("File cannot be loaded for reading.", message) << name;
    EXPECT_EQ(nullptr, song.m_pTracks) << name;
  }
}

struct AcceptedCase {
  const char* name;
  Bytes file;
  short tracks;
  short division;
};

TEST(MidiFileReader, AcceptsFormatsZeroAndOneBareOrWrapped) {
  // A program change with its single data byte, a note-on, then after 0x60 = 96 ticks the bytes 3C
  // 00, which reuse the status 0x90 (running status), and the end of the track.
  const Bytes song = {0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C, 0x40,
                      0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
  // The check of a track stops at its end-of-track event: the bytes F1 FF 80 after it are not
  // looked at, and even the event's own length byte may be missing. Division 0 is accepted here;
  // it is the sequencer that declines to play such a song.
  const AcceptedCase cases[] = {
      {"format 0", Smf(0, 96, {song}), 1, 96},
      {"format 1 with one track", Smf(1, 96, {song}), 1, 96},
      {"format 1 with two tracks", Smf(1, 480, {song, kEndOfTrack}), 2, 480},
      {"rmid", Rmid(Smf(0, 96, {song})), 1, 96},
      {"division 0", Smf(0, 0, {song}), 1, 0},
      {"only an end of track", Smf(0, 96, {kEndOfTrack}), 1, 96},
      {"garbage after the end of track", Smf(0, 96, {Cat({kEndOfTrack, {0xF1, 0xFF, 0x80}})}), 1,
       96},
      {"end of track without its length byte", Smf(0, 96, {{0x00, 0xFF, 0x2F}}), 1, 96},
      {"bytes after the last track", Cat({Smf(0, 96, {song}), {'J', 'U', 'N', 'K'}}), 1, 96},
      {"a sysex and a text event",
       Smf(0, 96,
           {Cat(
               {{0x00, 0xF0, 0x02, 0x7E, 0xF7}, {0x00, 0xFF, 0x03, 0x02, 'h', 'i'}, kEndOfTrack})}),
       1, 96},
  };
  for (const AcceptedCase& c : cases) {
    CMidiFile loaded;
    EXPECT_EQ("", Load(c.file, &loaded)) << c.name;
    EXPECT_EQ(c.tracks, loaded.m_nTracks) << c.name;
    EXPECT_EQ(c.division, loaded.m_nDivision) << c.name;
    // No case holds a tempo event, so this is the MIDI default of 500000 microseconds per quarter
    // note.
    EXPECT_EQ(500000, loaded.m_nTempo) << c.name;
    ASSERT_NE(nullptr, loaded.m_pTracks) << c.name;
    const MidiTrack& first = loaded.m_pTracks[0];
    // The load has already walked the events to the end, through a running status in most cases;
    // the playback state must still be that of a track not yet begun.
    EXPECT_FALSE(first.ended);
    EXPECT_FALSE(first.deltaLoaded);
    EXPECT_EQ(0, first.runningStatus);
  }
}

TEST(MidiFileReader, KeepsTrackBytesAndCountsTicks) {
  // The delta 81 00 is 1 * 128 + 0 = 128 ticks and the last one is 0x10 = 16, so the total is 144.
  // The second note has no status byte of its own.
  const Bytes events = {0x00, 0x90, 0x3C, 0x40, 0x81, 0x00, 0x3C, 0x00, 0x10, 0xFF, 0x2F, 0x00};
  CMidiFile song;
  ASSERT_EQ("", Load(Smf(0, 96, {events}), &song));
  const MidiTrack& track = song.m_pTracks[0];
  ASSERT_EQ(int(events.size()), track.length);
  // The bytes are kept as they stand in the file: running status is not filled in and deltas are
  // not decoded.
  EXPECT_EQ(events, Bytes(track.data.get(), track.data.get() + track.length));
  EXPECT_EQ(128 + 16, track.totalTicks);
  EXPECT_EQ(0, song.m_nFormat);
}

// A meta event whose length needs two bytes is walked over as playback will walk it, not read
// as a one-byte length.
TEST(MidiFileReader, ReadsLongMetaLengthsAsVariableLength) {
  // As a variable-length number, 81 00 is 128.
  Bytes events = {0x00, 0xFF, 0x58, 0x81, 0x00};
  events.insert(events.end(), 128, 0x90);  // bytes that would fail as events
  // The load succeeds when the walk comes out at the end of track behind the 128 bytes. Stopping
  // among them would take a run of 0x90 for a delta-time that does not end within four bytes.
  events = Cat({events, kEndOfTrack});
  EXPECT_EQ("", Load(OneTrack(events)));

  // Short of the 128 bytes the length announces.
  Bytes cut = {0x00, 0xFF, 0x58, 0x81, 0x00, 0x01, 0x02};
  // Offset 5 lies behind both length bytes; a length read as one byte would put the problem at
  // offset 4.
  EXPECT_EQ(InFile("Track 0 Offset 5: Data problem on meta-event."), Load(OneTrack(cut)));
}

// One song object goes through a failure in its second track, a good load and two releases, so
// each step meets what the one before left behind.
TEST(MidiFileReader, LoadsAgainAfterAFailure) {
  CMidiFile song;
  EXPECT_NE("", Load(Smf(1, 96, {kEndOfTrack, {0x00, 0x90, 0x3C}}), &song));
  EXPECT_EQ(nullptr, song.m_pTracks);
  EXPECT_EQ("", Load(Smf(1, 96, {kEndOfTrack, kEndOfTrack}), &song));
  EXPECT_EQ(2, song.m_nTracks);
  // Freeing sets m_pTracks to null, which is what the second call then finds.
  FreeTracks(&song);
  EXPECT_EQ(nullptr, song.m_pTracks);
  FreeTracks(&song);  // a song without tracks
}

TEST(MidiFileReader, LoadsAFileFromDisk) {
  CTempDir dir;
  const std::string path = dir.File("song.mid");
  // Wrapped in RIFF, so that loading from disk is shown to unwrap the file as loading from memory
  // does.
  ASSERT_TRUE(WriteFileBytes(path, Rmid(Smf(0, 96, {kEndOfTrack}))));
  CMidiFile song;
  EXPECT_EQ(nullptr, LoadMidiFile(path.c_str(), &song));
  EXPECT_EQ(1, song.m_nTracks);
}

}  // namespace

namespace {

// The music that ships beside the program loads, when the assets have been generated.
TEST(MidiFileReader, LoadsTheGeneratedMusic) {
  const std::string path = GeneratedMusicPath();
  if (path.empty()) GTEST_SKIP() << "no generated assets";
  CMidiFile song;
  const char* message = LoadMidiFile(path.c_str(), &song);
  // The message is streamed only when the check fails, and then it is not null.
  EXPECT_EQ(nullptr, message) << message;
  EXPECT_TRUE(song.m_nFormat == 0 || song.m_nFormat == 1);
  // The reader would accept a division of 0, but the sequencer would not play the song.
  EXPECT_GT(song.m_nDivision, 0);
}

}  // namespace
