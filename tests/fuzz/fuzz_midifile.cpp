// Feeds arbitrary bytes to the MIDI file reader and plays whatever it accepts, so that any
// disagreement between the load-time scan and playback shows up as an out-of-bounds read.
#include "audio/MidiFile.h"
#include "audio/MidiSequencer.h"
#include "tests/unit/AudioFixtures.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Random bytes rarely make a valid header, so odd first bytes wrap the rest as the tracks of a
// format-1 file (split at 0xF4 bytes, each closed by an end-of-track event), with a division
// taken from the input.
audio_test::Bytes Shape(const uint8_t* data, size_t size) {
  using namespace audio_test;
  if (size < 3 || (data[0] & 1) == 0) return Bytes(data, data + size);
  const WORD division = WORD((data[1] << 8 | data[2]) & 0x7FFF);
  std::vector<Bytes> tracks(1);
  for (size_t i = 3; i < size; ++i) {
    if (data[i] == 0xF4 && tracks.size() < 8) {
      tracks.emplace_back();
    } else {
      tracks.back().push_back(data[i]);
    }
  }
  Bytes out = Header(1, WORD(tracks.size()), division);
  for (Bytes& t : tracks) {
    if (data[0] & 2) t.insert(t.end(), kEndOfTrack.begin(), kEndOfTrack.end());
    out = Cat({out, Track(t)});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* raw, size_t rawSize) {
  const audio_test::Bytes file = Shape(raw, rawSize);
  const BYTE* data = file.data();
  const size_t size = file.size();
  CMidiFile song;
  if (LoadMidiFromMemory(data, size, &song) != nullptr) return 0;
  FreeTracks(&song);

  // Playback loads from a file, and so does the restart at the end of the song.
  static const std::string path = "/tmp/fuzz_midifile_" + std::to_string(getpid()) + ".mid";
  if (!audio_test::WriteFileBytes(path, audio_test::Bytes(data, data + size))) return 0;
  audio_test::CMidiRecorder recorder;
  CMidiSequencer sequencer(&recorder);
  sequencer.Play(path.c_str());
  if (!sequencer.IsPlaying()) __builtin_trap();  // accepted from memory, so it loads from disk
  // Every restart reads the file again: a few are enough to cover the restart path.
  for (int i = 0; i < 400 && recorder.TimersSet() < 3; ++i) {
    recorder.BeginCallback();
    CMidiSequencer::TimerProc(sequencer.GetTimerId(), 0, DWORD_PTR(&sequencer), 0, 0);
  }
  sequencer.Seek(4);  // silent stepping; small, as a tiny division makes each tick many steps
  sequencer.Close();
  return 0;
}
