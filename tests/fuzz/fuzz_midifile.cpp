// Feeds arbitrary bytes to the MIDI file reader and plays whatever it accepts, so that any
// disagreement between the load-time scan and playback shows up as an out-of-bounds read.
#include "audio/MidiFile.h"
#include "audio/MidiSequencer.h"
#include "tests/support/AudioFixtures.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// A file that begins like a MIDI or RMID file goes to the reader as it is, and so does any input
// with an even first byte. Random bytes rarely make a valid header, so other odd first bytes
// wrap the rest as the tracks of a format-1 file (split at 0xF4 bytes, each closed by an
// end-of-track event), with a division taken from the input.
bool Plain(const uint8_t* data, size_t size) {
  if (size < 3 || (data[0] & 1) == 0) return true;
  return size >= 4 && (memcmp(data, "MThd", 4) == 0 || memcmp(data, "RIFF", 4) == 0);
}

audio_test::Bytes Shape(const uint8_t* data, size_t size) {
  using namespace audio_test;
  if (Plain(data, size)) return Bytes(data, data + size);
  const WORD division = WORD((data[1] << 8 | data[2]) & 0x7FFF);
  const bool closed = (data[0] & 2) != 0;
  // Split points found with memchr: an instrumented loop over every byte took a third of the run.
  std::vector<std::pair<const uint8_t*, const uint8_t*>> tracks;
  const uint8_t* p = data + 3;
  const uint8_t* const end = data + size;
  while (tracks.size() < 7) {
    const uint8_t* split = static_cast<const uint8_t*>(memchr(p, 0xF4, size_t(end - p)));
    if (!split) break;
    tracks.emplace_back(p, split);
    p = split + 1;
  }
  tracks.emplace_back(p, end);

  Bytes out = Header(1, WORD(tracks.size()), division);
  out.reserve(out.size() + size + tracks.size() * (8 + kEndOfTrack.size()));
  for (const auto& t : tracks) {
    const size_t length = size_t(t.second - t.first) + (closed ? kEndOfTrack.size() : 0);
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    Put32(out, DWORD(length));
    out.insert(out.end(), t.first, t.second);
    if (closed) out.insert(out.end(), kEndOfTrack.begin(), kEndOfTrack.end());
  }
  return out;
}

// The file the sequencer loads from, removed when the run ends. It is rewritten for every
// accepted input, so it goes to memory where that exists: rewriting a file on disk this often
// made the run wait on the disk for more time than all its work took.
class CScratchFile {
 public:
  CScratchFile()
      : m_strPath(std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                  "/fuzz_midifile_" + std::to_string(getpid()) + ".mid") {}
  ~CScratchFile() { remove(m_strPath.c_str()); }
  const char* Path() const { return m_strPath.c_str(); }

 private:
  std::string m_strPath;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* raw, size_t rawSize) {
  const audio_test::Bytes file = Shape(raw, rawSize);
  const BYTE* data = file.data();
  const size_t size = file.size();
  CMidiFile song;
  if (LoadMidiFromMemory(data, size, &song) != nullptr) return 0;
  const bool playable = song.m_nDivision != 0;  // no tick would ever pass at division 0
  FreeTracks(&song);

  // Playback loads from a file, and so does the restart at the end of the song.
  static CScratchFile scratch;
  if (!audio_test::WriteFileBytes(scratch.Path(), file)) return 0;
  // A device that opens: without one no timer would run.
  audio_test::CMidiRecorder recorder(nullptr, true);
  CMidiSequencer sequencer(&recorder);
  sequencer.OpenDevice();
  sequencer.Play(scratch.Path());
  if (!sequencer.IsPlaying()) {
    // Accepted from memory, so it loads from disk; only a song that sends nothing stays off.
    if (playable && !strstr(sequencer.GetLastReport(), "has no notes")) __builtin_trap();
    return 0;
  }
  // Every restart reads the file again: a few are enough to cover the restart path.
  for (int i = 0; i < 400 && recorder.Starts() < 3; ++i) {
    recorder.BeginCallback();
    CMidiSequencer::TimerProc(sequencer.GetTimerId(), 0, DWORD_PTR(&sequencer), 0, 0);
  }
  sequencer.Seek(4);  // silent stepping; small, as a tiny division makes each tick many steps
  sequencer.Close();
  return 0;
}
