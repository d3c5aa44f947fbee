/*
 * Backs the device interface with a CThreadTimer for events and the standard thread sleep for
 * waits, while the MIDI half only returns status codes. Since opening fails, the sequencer keeps a
 * null handle, and its Play returns before asking for a period or a timer.
 */
#include "audio/MidiDevice.h"

#include "audio/ThreadTimer.h"

#include <chrono>
#include <thread>

namespace {

// No MIDI output exists natively: opening fails as winmm does without a device, and every
// send then fails on the null handle.
class CNativeMidiDevice : public CMidiDevice {
 public:
  // Nulled so that a caller that ignores the error still holds a handle that Check rejects.
  MMRESULT OutOpen(HMIDIOUT* handle, UINT) override {
    *handle = nullptr;
    return MIDIERR_NODEVICE;
  }
  MMRESULT OutShortMsg(HMIDIOUT handle, DWORD) override { return Check(handle); }
  MMRESULT OutReset(HMIDIOUT handle) override { return Check(handle); }
  MMRESULT OutClose(HMIDIOUT handle) override { return Check(handle); }
  MMRESULT GetDevCaps(TIMECAPS* caps) override {
    // The sequencer takes this minimum as its step period and divides elapsed time by it, so it
    // must not be 0.
    caps->wPeriodMin = 1;
    caps->wPeriodMax = 1000000;
    return TIMERR_NOERROR;
  }
  MMRESULT BeginPeriod(UINT period) override { return period ? TIMERR_NOERROR : TIMERR_NOCANDO; }
  MMRESULT EndPeriod(UINT period) override { return period ? TIMERR_NOERROR : TIMERR_NOCANDO; }
  UINT SetEvent(UINT delay, UINT, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) override {
    return m_Timer.SetEvent(delay, callback, user, flags);
  }
  MMRESULT KillEvent(UINT timerId) override { return m_Timer.KillEvent(timerId); }
  DWORD GetTime() override { return timeGetTime(); }
  void Sleep(DWORD milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

 private:
  static MMRESULT Check(HMIDIOUT handle) {
    return handle ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
  }
  CThreadTimer m_Timer;
};

}  // namespace

CMidiDevice& DefaultMidiDevice() {
  // Built on the first call, so a global sequencer in another source file can fetch it during
  // static initialization, whatever the order.
  static CNativeMidiDevice device;
  return device;
}
