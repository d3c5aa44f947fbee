#include "audio/MidiSequencer.h"

#include "diag/Diagnostics.h"

#include <cstdio>
#include <utility>

namespace {

const INT kDefaultTempo = 500000;
const char* const kDivisionZero = "CMidiSequencer::Play: division 0, the song is not played";

// Playback reads without limits only inside the bytes the load-time scan validated. These
// bounded reads keep it inside the buffer where the two could still part: a tempo event
// shorter than three bytes, an end-of-track event without its length byte.
class CTrackReader {
 public:
  explicit CTrackReader(MidiTrack& track)
      : m_p(track.cursor), m_pEnd(track.data.get() + track.length) {}

  BYTE Byte() { return m_p < m_pEnd ? *m_p++ : 0; }
  DWORD VarLen() {
    DWORD value = 0;
    BYTE b;
    do {
      b = Byte();
      value = (value << 7) | (b & 0x7F);
    } while (b & 0x80);
    return value;
  }
  BYTE* Position() const { return m_p; }
  void SkipFrom(BYTE* start, DWORD count) {
    m_p = DWORD(m_pEnd - start) < count ? m_pEnd : start + count;
  }
  bool AtEnd() const { return m_p >= m_pEnd; }

 private:
  BYTE* m_p;
  BYTE* m_pEnd;
};

}  // namespace

CMidiSequencer::CMidiSequencer(CMidiDevice* device)
    : m_pDevice(device ? device : &DefaultMidiDevice()) {}

CMidiSequencer::~CMidiSequencer() {
  // A timer left running would call into a destroyed object.
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  Stop();
  FreeTracks(&m_Song);
}

void CMidiSequencer::OpenDevice() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  HMIDIOUT handle = nullptr;
  if (m_pDevice->OutOpen(&handle, m_nDeviceId) != MMSYSERR_NOERROR) {
    handle = nullptr;
  } else {
    m_pDevice->OutReset(handle);
    for (DWORD channel = 0; channel < 16; ++channel) {
      m_pDevice->OutShortMsg(handle, 0xC0 | channel);  // program 0
      m_pDevice->Sleep(10);
    }
  }
  m_MidiOut.reset(handle);
}

double CMidiSequencer::TickIncrement() const {
  return double(m_fSpeed) * double(1000.0f) * double(m_nPeriod) * double(m_Song.m_nDivision) /
         double(m_Song.m_nTempo);
}

void CMidiSequencer::Play(const char* fileName) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  CMidiFile fresh;
  if (const char* problem = LoadMidiFile(fileName ? fileName : m_pszFileName, &fresh)) {
    snprintf(m_szReport, sizeof m_szReport, "LoadMidiFile reports: %s\n", problem);
    // The timer thread does not log; a restart that fails stays silent.
    if (fileName) LogMessage("LoadMidiFile reports: %s", problem);
    return;
  }
  if (fresh.m_nDivision == 0) {
    // No tick would ever pass: the first note would sound until the next deactivation. The
    // song is not played, and what was playing stops as it would have for the new song.
    snprintf(m_szReport, sizeof m_szReport, "%s\n", kDivisionZero);
    if (fileName) LogMessage("%s", kDivisionZero);
    Stop();
    return;
  }
  if (fileName) m_pszFileName = fileName;
  Stop();
  m_Song = std::move(fresh);
  m_fSpeed = 1.0f;
  TIMECAPS caps = {};
  m_pDevice->GetDevCaps(&caps);
  m_nPeriod = caps.wPeriodMin;
  m_nStartTick = 0;
  Seek(m_nStartTick);
  m_pDevice->BeginPeriod(m_nPeriod);
  m_bPlaying = TRUE;
  m_nTimerId = m_pDevice->SetEvent(m_nPeriod, 0, TimerProc, DWORD_PTR(this), TIME_PERIODIC);
}

void CMidiSequencer::Stop() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  if (!m_bPlaying) return;
  m_pDevice->KillEvent(m_nTimerId);
  m_pDevice->EndPeriod(m_nPeriod);
  m_pDevice->OutReset(m_MidiOut.get());  // every sounding note off
  m_pDevice->Sleep(10);
  m_bPlaying = FALSE;
}

void CMidiSequencer::Pause() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  Stop();
  FreeTracks(&m_Song);
  m_nStartTick = 0;
}

void CMidiSequencer::Close() {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  // Without a device the timer still runs, so it is stopped and the song freed in any case.
  Stop();
  m_MidiOut.close();
  FreeTracks(&m_Song);
}

void CMidiSequencer::Seek(unsigned target) {
  std::lock_guard<std::recursive_mutex> lock(m_Lock);
  m_fPosition = 0.0f;
  m_Song.m_nTempo = kDefaultTempo;
  const int tracks = m_Song.m_pTracks ? m_Song.m_nTracks : 0;
  for (int i = 0; i < tracks; ++i) {
    MidiTrack& track = m_Song.m_pTracks[i];
    track.cursor = track.data.get();
    track.deltaLoaded = FALSE;
    track.ended = FALSE;
    track.ticksToEvent = 0.0f;
  }
  // The position is never negative, so comparing it directly equals comparing it truncated.
  while (double(m_fPosition) < double(target)) {
    if (!(TickIncrement() > 0.0)) break;  // division 0 never gets anywhere
    Step(false);
  }
}

DWORD CMidiSequencer::ReadDelta(MidiTrack& track) {
  CTrackReader reader(track);
  const DWORD delta = reader.VarLen();
  track.cursor = reader.Position();
  return delta;
}

int CMidiSequencer::Step(bool play) {
  int active = 0;
  const int tracks = m_Song.m_pTracks ? m_Song.m_nTracks : 0;
  for (int i = 0; i < tracks; ++i) {
    MidiTrack& track = m_Song.m_pTracks[i];
    if (track.ended) continue;
    ++active;
    if (!track.deltaLoaded) {
      track.ticksToEvent = float(ReadDelta(track));
      track.deltaLoaded = TRUE;
    } else {
      track.ticksToEvent = float(track.ticksToEvent - TickIncrement());
    }
    while (!(track.ticksToEvent > 0.0f)) {
      if (ProcessEvent(i, play)) {
        --active;
        break;
      }
      // The overshoot carries over, so the timing does not drift.
      track.ticksToEvent = float(ReadDelta(track)) + track.ticksToEvent;
    }
  }
  m_fPosition = float(TickIncrement() + m_fPosition);
  return active;
}

void CALLBACK CMidiSequencer::TimerProc(UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  CMidiSequencer* self = reinterpret_cast<CMidiSequencer*>(user);
  std::lock_guard<std::recursive_mutex> lock(self->m_Lock);
  if (!self->m_bPlaying || timerId != self->m_nTimerId) return;  // a killed timer's late call
  if (self->Step(true) == 0) {
    self->m_pDevice->KillEvent(timerId);
    self->Play(nullptr);  // the lock is re-entrant: the restart does not wait for this callback
  }
}

bool CMidiSequencer::ProcessEvent(int index, bool play) {
  MidiTrack& track = m_Song.m_pTracks[index];
  CTrackReader reader(track);
  const BYTE first = reader.Byte();
  if (first == 0xFF) {
    const BYTE type = reader.Byte();
    const DWORD length = reader.VarLen();
    BYTE* body = reader.Position();
    if (type == 0x2F) {
      track.ended = TRUE;
    } else if (type == 0x51 && length >= 3) {
      const DWORD a = reader.Byte(), b = reader.Byte(), c = reader.Byte();
      // A tempo of 0 would send the whole rest of the song at once: the tempo before it stays.
      if (a | b | c) m_Song.m_nTempo = INT(a << 16 | b << 8 | c);
    }
    // Continue after the event's data as the load-time scan did, whatever was read of it.
    reader.SkipFrom(body, length);
  } else if (first >= 0xF0) {
    const DWORD length = reader.VarLen();
    reader.SkipFrom(reader.Position(), length);
  } else {
    BYTE data1;
    if (first & 0x80) {
      track.runningStatus = first;
      data1 = reader.Byte();
    } else {
      data1 = first;
    }
    const BYTE status = track.runningStatus;
    const BYTE kind = status & 0xF0;
    const BYTE data2 = (kind == 0xC0 || kind == 0xD0) ? 0 : reader.Byte();
    const DWORD message = DWORD(status) | DWORD(data1) << 8 | DWORD(data2) << 16;
    // Silently (seeking) only controller and instrument changes go out, so that the state at
    // the target is right without sounding the notes before it.
    if (play || kind == 0xB0 || kind == 0xC0) m_pDevice->OutShortMsg(m_MidiOut.get(), message);
  }
  track.cursor = reader.Position();
  if (reader.AtEnd()) track.ended = TRUE;  // nothing can follow the last byte
  return track.ended != FALSE;
}
