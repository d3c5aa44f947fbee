// The generated background music loads with the program's own MIDI reader and loops
// cleanly: every track ends on the same tick, so the restart after the last track is not
// delayed by a track that ran long.
#include "audio/MidiFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GeneratedMusic, LoadsWithTheProgramsReader) {
  const std::string dir = VELLORA_ASSET_DIR;
  if (dir.empty()) GTEST_SKIP() << "no generated assets";
  const std::string path = dir + "/Vellora2.mid";
  std::unique_ptr<BYTE[]> bytes;
  size_t size = 0;
  ASSERT_TRUE(ReadMidiFileBytes(path.c_str(), bytes, size)) << "not generated: " << path;

  CMidiFile song;
  const char* message = LoadMidiFile(path.c_str(), &song);
  ASSERT_EQ(message, nullptr) << message;
  EXPECT_EQ(song.m_nFormat, 1);
  EXPECT_GT(song.m_nDivision, 0);
  ASSERT_GE(song.m_nTracks, 2);
  const INT end = song.m_pTracks[0].totalTicks;
  EXPECT_GT(end, 0);
  for (int t = 1; t < song.m_nTracks; ++t)
    EXPECT_EQ(song.m_pTracks[t].totalTicks, end) << "track " << t;
  FreeTracks(&song);
}

}  // namespace
