#include "audio/MidiFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

// One buffer per kind of message; the caller uses a message before the next load starts.
char s_szTrackMessage[128];
char s_szFileMessage[256];

const char kOpenFailed[] = "File cannot be loaded for reading.";
const char kFileHeader[] = "Error encountered when reading the MIDI file header.";
const char kHeaderChunk[] = "Error encountered when reading the MIDI header chunk.";
const char kSmpte[] = "The SMPTE time codes used in this file are not supported by this program.";
const char kInconsistent[] = "Error due to inconsistent information in MIDI header chunk.";
const char kFormat2[] = "The format of this MIDI file is not supported by this program.";
const char kNoMemory[] = "Error encountered when allocating memory for this file.";
const char kTrackChunk[] = "Error encountered when reading track chunk.";

DWORD BigEndian32(const BYTE* p) {
  return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | DWORD(p[3]);
}

WORD BigEndian16(const BYTE* p) { return WORD(p[0] << 8 | p[1]); }

// Position within one track's data during the load-time scan.
class CTrackScanner {
 public:
  CTrackScanner(int track, const BYTE* data, int length)
      : m_nTrack(track), m_pData(data), m_nLength(length) {}

  const char* Scan(INT* totalTicks);

 private:
  bool ReadByte(BYTE* b) {
    if (m_nPos >= m_nLength) return false;
    *b = m_pData[m_nPos++];
    return true;
  }

  // At most four bytes: a value above 0x7FFFFF before the next byte fails.
  bool ReadVarLen(DWORD* value) {
    DWORD v = 0;
    BYTE b;
    do {
      if (v > 0x7FFFFF || !ReadByte(&b)) return false;
      v = (v << 7) | (b & 0x7F);
    } while (b & 0x80);
    *value = v;
    return true;
  }

  bool Skip(DWORD count) {
    if (count > DWORD(m_nLength - m_nPos)) return false;
    m_nPos += int(count);
    return true;
  }

  // The SysEx data message has no colon after the offset.
  const char* Fail(const char* what, bool colon = true) {
    snprintf(s_szTrackMessage, sizeof s_szTrackMessage, "Track %i Offset %i%s %s", m_nTrack, m_nPos,
             colon ? ":" : "", what);
    return s_szTrackMessage;
  }

  int m_nTrack;
  const BYTE* m_pData;
  int m_nLength;
  int m_nPos = 0;
};

const char* CTrackScanner::Scan(INT* totalTicks) {
  int64_t total = 0;  // wider than the field, so that the overflow test cannot overflow itself
  BYTE status = 0;
  *totalTicks = 0;
  for (;;) {
    DWORD delta;
    if (!ReadVarLen(&delta)) return Fail("Delta-time problem.");
    total += delta;
    if (total > std::numeric_limits<INT>::max()) return Fail("Total ticks can't fit in integer.");
    *totalTicks = INT(total);

    BYTE first;
    if (!ReadByte(&first)) return Fail("First byte problem.");

    if (first == 0xFF) {
      BYTE type;
      if (!ReadByte(&type)) return Fail("Second byte problem on meta-event.");
      if (type == 0x2F) return nullptr;  // its length byte and what follows are not looked at
      // Playback reads a variable-length length for every meta event, so the scan does too.
      DWORD length;
      if (type < 7 || type == 0x7F) {
        if (!ReadVarLen(&length)) return Fail("Variable-length problem on meta-event.");
        if (!Skip(length)) return Fail("Variable-length data on meta-event.");
      } else {
        if (!ReadVarLen(&length)) return Fail("Length problem on meta-event.");
        if (!Skip(length)) return Fail("Data problem on meta-event.");
      }
      continue;
    }
    if (first == 0xF0 || first == 0xF7) {
      DWORD length;
      if (!ReadVarLen(&length)) return Fail("Variable-length problem on SysEx message.");
      if (!Skip(length)) return Fail("Variable-Length data on SysEx message.", false);
      continue;
    }
    if (first >= 0xF1) return Fail("Incorrect first byte.");

    BYTE data;
    if (first & 0x80) {
      status = first;
      if (!ReadByte(&data) || (data & 0x80)) return Fail("Message first data byte problem.");
    }
    const BYTE kind = status & 0xF0;
    if (kind != 0xC0 && kind != 0xD0) {
      if (!ReadByte(&data) || (data & 0x80)) return Fail("Message second data byte problem.");
    }
  }
}

const char* FailAndFree(CMidiFile* song, const char* message) {
  FreeTracks(song);
  return message;
}

}  // namespace

void FreeTracks(CMidiFile* song) {
  if (song->m_pTracks) {
    for (int i = 0; i < song->m_nTracks; ++i) song->m_pTracks[i].data.reset();
  }
  song->m_pTracks.reset();
}

const char* LoadMidiFromMemory(const BYTE* bytes, size_t size, CMidiFile* song) {
  FreeTracks(song);
  size_t pos = 0;
  auto read = [&](size_t count) -> const BYTE* {
    if (size - pos < count) return nullptr;
    const BYTE* p = bytes + pos;
    pos += count;
    return p;
  };

  const BYTE* header = read(14);
  if (!header) return kFileHeader;
  if (memcmp(header, "RIFF", 4) == 0) {
    // An RMID file: the RIFF type and the data chunk's header are passed over, not checked.
    pos = size - pos < 6 ? size : pos + 6;
    header = read(14);
    if (!header) return kFileHeader;
  }
  if (memcmp(header, "MThd", 4) != 0 || BigEndian32(header + 4) != 6) return kHeaderChunk;
  song->m_nFormat = short(BigEndian16(header + 8));
  song->m_nTracks = short(BigEndian16(header + 10));
  song->m_nDivision = short(BigEndian16(header + 12));
  if (song->m_nDivision < 0) return kSmpte;
  song->m_nTempo = 500000;
  if (song->m_nFormat < 0 || song->m_nFormat > 2 || (song->m_nFormat == 0 && song->m_nTracks != 1))
    return kInconsistent;
  if (song->m_nFormat == 2) return kFormat2;
  // A count with the top bit set reads as negative: no array of that size can be made.
  if (song->m_nTracks < 0) return kNoMemory;

  song->m_pTracks.reset(new (std::nothrow) MidiTrack[size_t(song->m_nTracks)]);
  if (!song->m_pTracks) return kNoMemory;

  for (int i = 0; i < song->m_nTracks; ++i) {
    MidiTrack& track = song->m_pTracks[i];
    const BYTE* chunk = read(8);
    if (!chunk || memcmp(chunk, "MTrk", 4) != 0) return FailAndFree(song, kTrackChunk);
    const DWORD length = BigEndian32(chunk + 4);
    // A length beyond the file (or beyond the signed field) could never be read in full.
    if (length > DWORD(std::numeric_limits<INT>::max()) || length > size - pos)
      return FailAndFree(song, kTrackChunk);
    track.length = INT(length);
    track.data.reset(new (std::nothrow) BYTE[length ? length : 1]());
    if (!track.data) return FailAndFree(song, kNoMemory);
    memcpy(track.data.get(), read(length), length);

    CTrackScanner scanner(i, track.data.get(), track.length);
    if (const char* problem = scanner.Scan(&track.totalTicks)) {
      snprintf(s_szFileMessage, sizeof s_szFileMessage, "Error encountered in file: %s", problem);
      return FailAndFree(song, s_szFileMessage);
    }
  }
  return nullptr;
}

const char* LoadMidiFile(const char* fileName, CMidiFile* song) {
  std::unique_ptr<BYTE[]> bytes;
  size_t size = 0;
  if (!fileName || !ReadMidiFileBytes(fileName, bytes, size)) {
    FreeTracks(song);
    return kOpenFailed;
  }
  return LoadMidiFromMemory(bytes.get(), size, song);
}
