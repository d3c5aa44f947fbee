// Small MIDI files built byte by byte, and a MIDI device that records what would be sent.
#pragma once

#include "audio/MidiDevice.h"
#include "base/Platform.h"
#include "tests/support/TestDir.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace audio_test {

using Bytes = std::vector<BYTE>;

inline void Put32(Bytes& out, DWORD v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(BYTE(v >> shift));
}

inline void Put16(Bytes& out, WORD v) {
  out.push_back(BYTE(v >> 8));
  out.push_back(BYTE(v));
}

inline Bytes Track(const Bytes& events) {
  Bytes out = {'M', 'T', 'r', 'k'};
  Put32(out, DWORD(events.size()));
  out.insert(out.end(), events.begin(), events.end());
  return out;
}

inline Bytes Header(WORD format, WORD tracks, WORD division, DWORD length = 6) {
  Bytes out = {'M', 'T', 'h', 'd'};
  Put32(out, length);
  Put16(out, format);
  Put16(out, tracks);
  Put16(out, division);
  return out;
}

// A file of the given format with one chunk per track, tracks given as their events.
inline Bytes Smf(WORD format, WORD division, std::initializer_list<Bytes> tracks) {
  Bytes out = Header(format, WORD(tracks.size()), division);
  for (const Bytes& t : tracks) {
    Bytes chunk = Track(t);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

// The same MIDI data inside a RIFF RMID container (the MIDI data begins at offset 20).
inline Bytes Rmid(const Bytes& smf) {
  Bytes out = {'R', 'I', 'F', 'F'};
  const DWORD riffSize = DWORD(12 + smf.size());
  for (int i = 0; i < 4; ++i) out.push_back(BYTE(riffSize >> (8 * i)));
  out.insert(out.end(), {'R', 'M', 'I', 'D', 'd', 'a', 't', 'a'});
  for (int i = 0; i < 4; ++i) out.push_back(BYTE(smf.size() >> (8 * i)));
  out.insert(out.end(), smf.begin(), smf.end());
  return out;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const Bytes kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

inline bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

#ifdef VELLORA_ASSET_DIR
// Where the generated music is, or empty when the assets have not been generated.
inline std::string GeneratedMusicPath() {
  const std::string path = std::string(VELLORA_ASSET_DIR) + "/Vellora2.mid";
  FILE* probe = VELLORA_ASSET_DIR[0] ? fopen(path.c_str(), "rb") : nullptr;
  if (!probe) return std::string();
  fclose(probe);
  return path;
}
#endif

// Records short messages with the number of the timer callback they were sent in and the
// clock's time, opens, resets and timer requests. Timers and the clock go to `timers` when
// given (a real timer then drives the sequencer and every callback is counted); without one, no
// timer runs and the test calls the timer procedure itself, counting with BeginCallback, and
// the clock is a fake one in milliseconds that BeginCallback and Advance move on.
class CMidiRecorder : public CMidiDevice {
 public:
  struct Sent {
    int callback;
    DWORD message;
    int start;  // how many songs had been started (timeBeginPeriod) when it was sent
    DWORD time;
  };
  // The last timer asked for.
  struct TimerRequest {
    UINT id;
    UINT delay;
    UINT flags;
    DWORD at;  // the clock's time when it was asked for
  };

  explicit CMidiRecorder(CMidiDevice* timers = nullptr, bool deviceOpens = false)
      : m_pTimers(timers), m_bDeviceOpens(deviceOpens) {}

  MMRESULT OutOpen(HMIDIOUT* handle, UINT) override {
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_nOpens;
    *handle = m_bDeviceOpens ? reinterpret_cast<HMIDIOUT>(&m_nOpens) : nullptr;
    return m_bDeviceOpens ? MMSYSERR_NOERROR : MIDIERR_INVALIDSETUP;
  }
  MMRESULT OutShortMsg(HMIDIOUT, DWORD message) override {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Sent.push_back({m_nCallbacks.load(), message, m_nStarts, TimeLocked()});
    return MMSYSERR_NOERROR;
  }
  MMRESULT OutReset(HMIDIOUT) override {
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_nResets;
    return MMSYSERR_NOERROR;
  }
  MMRESULT OutClose(HMIDIOUT) override {
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_nCloses;
    return MMSYSERR_NOERROR;
  }
  MMRESULT GetDevCaps(TIMECAPS* caps) override {
    if (m_pTimers) return m_pTimers->GetDevCaps(caps);
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 65535;
    return TIMERR_NOERROR;
  }
  MMRESULT BeginPeriod(UINT period) override {
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      ++m_nStarts;
    }
    return m_pTimers ? m_pTimers->BeginPeriod(period) : TIMERR_NOERROR;
  }
  MMRESULT EndPeriod(UINT period) override {
    return m_pTimers ? m_pTimers->EndPeriod(period) : TIMERR_NOERROR;
  }
  UINT SetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                UINT flags) override {
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_nTimersSet;
    if (!m_pTimers) {
      m_LastTimer = {++m_nFakeId, delay, flags, TimeLocked()};
      return m_nFakeId;
    }
    m_pTarget = callback;
    m_nTargetUser = user;
    return m_pTimers->SetEvent(delay, resolution, Trampoline, DWORD_PTR(this), flags);
  }
  MMRESULT KillEvent(UINT timerId) override {
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      ++m_nTimersKilled;
    }
    return m_pTimers ? m_pTimers->KillEvent(timerId) : MMSYSERR_NOERROR;
  }
  DWORD GetTime() override {
    std::lock_guard<std::mutex> lock(m_Lock);
    return TimeLocked();
  }
  void Sleep(DWORD) override {}

  // One callback a millisecond, as a timer of period 1 calls it.
  void BeginCallback() {
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_nCallbacks;
    ++m_nFakeTime;
  }
  // The fake clock moves on to `time`, and a callback begins there.
  void CallbackAt(DWORD time) {
    std::lock_guard<std::mutex> lock(m_Lock);
    ++m_nCallbacks;
    m_nFakeTime = time;
  }
  int Callbacks() const { return m_nCallbacks.load(); }
  TimerRequest LastTimer() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_LastTimer;
  }
  int Starts() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nStarts;
  }

  std::vector<Sent> SentList() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Sent;
  }
  std::vector<DWORD> Messages() {
    std::lock_guard<std::mutex> lock(m_Lock);
    std::vector<DWORD> out;
    for (const Sent& s : m_Sent) out.push_back(s.message);
    return out;
  }
  size_t SentCount() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Sent.size();
  }
  void ClearSent() {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Sent.clear();
  }
  int Resets() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nResets;
  }
  int TimersSet() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nTimersSet;
  }
  int TimersKilled() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nTimersKilled;
  }
  int Closes() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_nCloses;
  }

 private:
  static void CALLBACK Trampoline(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR dw1, DWORD_PTR dw2) {
    CMidiRecorder* self = reinterpret_cast<CMidiRecorder*>(user);
    LPTIMECALLBACK target;
    DWORD_PTR targetUser;
    {
      std::lock_guard<std::mutex> lock(self->m_Lock);
      target = self->m_pTarget;
      targetUser = self->m_nTargetUser;
    }
    ++self->m_nCallbacks;
    target(id, msg, targetUser, dw1, dw2);
  }

  DWORD TimeLocked() { return m_pTimers ? m_pTimers->GetTime() : m_nFakeTime; }

  CMidiDevice* m_pTimers;
  bool m_bDeviceOpens;
  std::mutex m_Lock;
  std::vector<Sent> m_Sent;
  std::atomic<int> m_nCallbacks{0};
  int m_nOpens = 0;
  int m_nResets = 0;
  int m_nCloses = 0;
  int m_nTimersSet = 0;
  int m_nTimersKilled = 0;
  int m_nStarts = 0;
  DWORD m_nFakeTime = 1000;
  TimerRequest m_LastTimer = {};
  UINT m_nFakeId = 100;
  LPTIMECALLBACK m_pTarget = nullptr;
  DWORD_PTR m_nTargetUser = 0;
};

// A fresh directory for one test's files, removed with its contents at the end of the scope.
class CTempDir {
 public:
  CTempDir() : m_Dir("vellora_audio") {}
  std::string Path() const { return m_Dir.Str(); }
  std::string File(const char* name) const { return (m_Dir / name).string(); }
  // The lines of "log.txt" here without their time stamps.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    FILE* f = fopen(File("log.txt").c_str(), "rb");
    if (!f) return lines;
    std::string line;
    for (int c; (c = fgetc(f)) != EOF;) {
      if (c != '\n') {
        line += char(c);
        continue;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t text = line.find(":  ");
      lines.push_back(text == std::string::npos ? line : line.substr(text + 3));
      line.clear();
    }
    fclose(f);
    return lines;
  }

 private:
  vellora_test::CTestDir m_Dir;
};

}  // namespace audio_test
