// The Standard MIDI File reader and the loaded song.
//
// CMidiFile owns one byte buffer per track chunk plus the playback state the sequencer keeps in
// each track. The reader validates every event of every track when the file is loaded, so that
// playback can walk the buffers without checks; a failure comes back as a message that names the
// track and the byte offset where the file is broken. Formats 0 and 1 with ticks-per-quarter-note
// timing are read, bare or wrapped in a RIFF (RMID) container.
#pragma once

#include "base/Platform.h"

#include <cstddef>
#include <memory>

struct MidiTrack {
  INT length = 0;                // bytes in data: the chunk's length field
  std::unique_ptr<BYTE[]> data;  // the chunk's contents without its 8-byte header
  BYTE* cursor = nullptr;        // playback read position
  BYTE runningStatus = 0;        // last status byte met during playback
  BOOL deltaLoaded = FALSE;      // the delta before the next event has been read
  BOOL ended = FALSE;            // the end-of-track event has been played
  float ticksToEvent = 0.0f;     // ticks left until the next event
  INT totalTicks = 0;            // sum of the delta times, counted by the load-time scan
};

class CMidiFile {
 public:
  short m_nFormat = 0;
  short m_nTracks = 0;
  short m_nDivision = 0;  // ticks per quarter note
  INT m_nTempo = 0;       // microseconds per quarter note
  std::unique_ptr<MidiTrack[]> m_pTracks;

  CMidiFile() = default;
  CMidiFile(CMidiFile&&) = default;
  CMidiFile& operator=(CMidiFile&&) = default;
  CMidiFile(const CMidiFile&) = delete;
  CMidiFile& operator=(const CMidiFile&) = delete;
};

// Reads and validates the file. Null on success with the song filled; otherwise a message that
// stays valid until the next load, and the song holds no tracks.
const char* LoadMidiFile(const char* fileName, CMidiFile* song);

// The same from the file's bytes, which is all the reader ever looks at.
const char* LoadMidiFromMemory(const BYTE* bytes, size_t size, CMidiFile* song);

// Frees every track's data and the track array; safe on a song without tracks.
void FreeTracks(CMidiFile* song);

// The whole file's bytes, or false when the file cannot be opened for reading. A read that
// fails part-way keeps what was read; the parse then reports where the data runs short.
bool ReadMidiFileBytes(const char* fileName, std::unique_ptr<BYTE[]>& bytes, size_t& size);
