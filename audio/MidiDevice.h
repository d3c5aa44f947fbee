// The MIDI output device and the multimedia timer, as the sequencer uses them.
//
// The program always runs on the default: winmm on Windows, and natively a thread-driven timer
// with no MIDI device behind it. Tests put a recorder in between to see which short messages
// would be sent at which timer callback and at which time; the program itself never needs
// another device.
#pragma once

#include "base/Platform.h"

class CMidiDevice {
 public:
  virtual ~CMidiDevice() = default;

  // midiOut*
  virtual MMRESULT OutOpen(HMIDIOUT* handle, UINT deviceId) = 0;
  virtual MMRESULT OutShortMsg(HMIDIOUT handle, DWORD message) = 0;
  virtual MMRESULT OutReset(HMIDIOUT handle) = 0;
  virtual MMRESULT OutClose(HMIDIOUT handle) = 0;

  // time*: timeKillEvent does not wait for a callback that is already running.
  virtual MMRESULT GetDevCaps(TIMECAPS* caps) = 0;
  virtual MMRESULT BeginPeriod(UINT period) = 0;
  virtual MMRESULT EndPeriod(UINT period) = 0;
  virtual UINT SetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                        UINT flags) = 0;
  virtual MMRESULT KillEvent(UINT timerId) = 0;
  // timeGetTime: milliseconds, wrapping at 2^32.
  virtual DWORD GetTime() = 0;

  virtual void Sleep(DWORD milliseconds) = 0;
};

// winmm on Windows; natively a thread timer and no MIDI device.
CMidiDevice& DefaultMidiDevice();

// Owns an opened MIDI output handle and closes it through the device that opened it, so that a
// recording device sees the close as it saw the open. The device outlives its owner.
class CMidiOutHandle {
 public:
  explicit CMidiOutHandle(CMidiDevice& device) : m_Device(device) {}
  ~CMidiOutHandle() { close(); }
  CMidiOutHandle(const CMidiOutHandle&) = delete;
  CMidiOutHandle& operator=(const CMidiOutHandle&) = delete;
  void reset(HMIDIOUT handle = nullptr) {
    close();
    m_h = handle;
  }
  void close() {
    if (m_h) m_Device.OutClose(m_h);
    m_h = nullptr;
  }
  HMIDIOUT get() const { return m_h; }

 private:
  CMidiDevice& m_Device;
  HMIDIOUT m_h = nullptr;
};
