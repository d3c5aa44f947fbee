#include "audio/MidiSequencer.h"

#include "diag/Diagnostics.h"

#include <cstdio>
#include <utility>

namespace {

const INT kDefaultTempo = 500000;
const char* const kDivisionZero = "CMidiSequencer::Play: division 0, the song is not played";
const char* const kNoNotes = " has no notes, the music stays off";

// A wake-up at least this often while a song plays, so that the step count to the next event
// stays short (a delta time the float cannot count down would never fall due at all).
const UINT kMaxStepsPerWake = 1000;
// A callback this many steps later than the step it was set for (a suspended machine, a
// debugger) catches up no further: the rest of the song goes on from there, later, rather
// than all at once.
const DWORD kMaxCatchUpSteps = 100;

// Playback reads without limits only inside the bytes the load-time scan validated. These
// bounded reads keep it inside the buffer where the two could still part: a tempo event
// shorter than three bytes, an end-of-track event without its length byte.
class CTrackReader {
 public:
  explicit CTrackReader(MidiTrack& track)
      : m_p(track.cursor), m_pEnd(track.data.get() + track.length) {}
  explicit CTrackReader(const MidiTrack& track)
      : m_p(track.data.get()), m_pEnd(track.data.get() + track.length) {}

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

// Whether any track holds a channel message, that is whether playing the song ever sends
// anything. The load-time scan has validated each track's events.
bool HasChannelMessage(const CMidiFile& song) {
  const int tracks = song.m_pTracks ? song.m_nTracks : 0;
  for (int i = 0; i < tracks; ++i) {
    CTrackReader reader(static_cast<const MidiTrack&>(song.m_pTracks[i]));
    while (!reader.AtEnd()) {
      reader.VarLen();  // the delta time
      const BYTE first = reader.Byte();
      if (first < 0xF0) return true;
      const BYTE type = first == 0xFF ? reader.Byte() : 0;
      if (type == 0x2F) break;
      const DWORD length = reader.VarLen();
      reader.SkipFrom(reader.Position(), length);
    }
  }
  return false;
}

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
  if (!HasChannelMessage(fresh)) {
    // Nothing would ever be sent, and a song that ends as it begins would be loaded again in
    // every period. It stays off until the next start.
    const char* name = fileName ? fileName : m_pszFileName;
    snprintf(m_szReport, sizeof m_szReport, "CMidiSequencer::Play: %s%s\n", name ? name : "",
             kNoNotes);
    // The whole path in the log, however long the folder's name.
    if (fileName) LogMessage("CMidiSequencer::Play: %s%s", fileName, kNoNotes);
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
  // Nothing would be heard: no timer wakes the machine for it. The device is opened once, at
  // start-up, so it does not appear later.
  if (!m_MidiOut.get()) return;
  m_pDevice->BeginPeriod(m_nPeriod);
  m_bPlaying = TRUE;
  m_nStartTime = m_pDevice->GetTime();
  m_nStepsRun = 0;
  m_nWakeStep = 1;
  // The first step loads every track's first delta time: it is due after one period.
  m_nTimerId = m_pDevice->SetEvent(m_nPeriod, 0, TimerProc, DWORD_PTR(this), TIME_ONESHOT);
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

UINT CMidiSequencer::StepsToNextEvent() const {
  // The same arithmetic as Step's, on copies: the tempo changes only at an event, so every
  // step until the next one subtracts the same increment.
  const double inc = TickIncrement();
  UINT steps = kMaxStepsPerWake;
  const int tracks = m_Song.m_pTracks ? m_Song.m_nTracks : 0;
  for (int i = 0; i < tracks; ++i) {
    const MidiTrack& track = m_Song.m_pTracks[i];
    if (track.ended) continue;
    if (!track.deltaLoaded) return 1;
    float ticks = track.ticksToEvent;
    for (UINT n = 1; n < steps; ++n) {
      ticks = float(ticks - inc);
      if (!(ticks > 0.0f)) {
        steps = n;
        break;
      }
    }
  }
  return steps;
}

void CMidiSequencer::SetTimerForNextEvent() {
  m_nWakeStep = m_nStepsRun + StepsToNextEvent();
  const LONG delay = LONG(m_nStartTime + m_nWakeStep * m_nPeriod - m_pDevice->GetTime());
  m_nTimerId = m_pDevice->SetEvent(delay > 0 ? UINT(delay) : 1u, 0, TimerProc, DWORD_PTR(this),
                                   TIME_ONESHOT);
}

bool CMidiSequencer::RunDueSteps(UINT timerId) {
  DWORD elapsed = (m_pDevice->GetTime() - m_nStartTime) / m_nPeriod;
  if (LONG(elapsed - m_nWakeStep) > LONG(kMaxCatchUpSteps)) {
    const DWORD lost = elapsed - m_nWakeStep - kMaxCatchUpSteps;
    m_nStartTime += lost * m_nPeriod;
    elapsed -= lost;
  }
  const DWORD due = LONG(elapsed - m_nStepsRun) > 0 ? elapsed - m_nStepsRun : 0;
  for (DWORD i = 0; i < due; ++i) {
    ++m_nStepsRun;
    if (Step(true) == 0) {
      m_pDevice->KillEvent(timerId);
      Play(nullptr);  // the lock is re-entrant: the restart does not wait for this callback
      return false;
    }
  }
  return true;
}

void CALLBACK CMidiSequencer::TimerProc(UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
  CMidiSequencer* self = reinterpret_cast<CMidiSequencer*>(user);
  std::lock_guard<std::recursive_mutex> lock(self->m_Lock);
  if (!self->m_bPlaying || timerId != self->m_nTimerId) return;  // a killed timer's late call
  // A restart has set its own timer.
  if (self->RunDueSteps(timerId)) self->SetTimerForNextEvent();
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
