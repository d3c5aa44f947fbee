/*
 * Forwards each call to its winmm or Win32 counterpart and passes results back unchanged, so the
 * sequencer sees winmm's own error codes and period limits. The shared object keeps no state:
 * handles and timer ids stay with the caller.
 */
#include "audio/MidiDevice.h"

namespace {

class CWinmmMidiDevice : public CMidiDevice {
 public:
  MMRESULT OutOpen(HMIDIOUT* handle, UINT deviceId) override {
    return midiOutOpen(handle, deviceId, 0, 0, CALLBACK_NULL);
  }
  MMRESULT OutShortMsg(HMIDIOUT handle, DWORD message) override {
    return midiOutShortMsg(handle, message);
  }
  MMRESULT OutReset(HMIDIOUT handle) override { return midiOutReset(handle); }
  MMRESULT OutClose(HMIDIOUT handle) override { return midiOutClose(handle); }
  MMRESULT GetDevCaps(TIMECAPS* caps) override { return timeGetDevCaps(caps, sizeof(TIMECAPS)); }
  MMRESULT BeginPeriod(UINT period) override { return timeBeginPeriod(period); }
  MMRESULT EndPeriod(UINT period) override { return timeEndPeriod(period); }
  UINT SetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                UINT flags) override {
    // Failure shows as timer id 0, not as an MMRESULT.
    return timeSetEvent(delay, resolution, callback, user, flags);
  }
  MMRESULT KillEvent(UINT timerId) override { return timeKillEvent(timerId); }
  DWORD GetTime() override { return timeGetTime(); }
  // Without the :: this would call itself forever.
  void Sleep(DWORD milliseconds) override { ::Sleep(milliseconds); }
};

}  // namespace

CMidiDevice& DefaultMidiDevice() {
  // Finished before the constructor of a sequencer that fetches it, hence destroyed after that
  // sequencer when both are static.
  static CWinmmMidiDevice device;
  return device;
}
