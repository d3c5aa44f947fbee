// The MIDI output device and the multimedia timer, as the sequencer uses them.
//
// The program always runs on the default: winmm on Windows, and natively a thread-driven timer
// with no MIDI device behind it. Tests put a recorder in between to see which short messages
// would be sent at which timer callback; the program itself never needs another device.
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

  virtual void Sleep(DWORD milliseconds) = 0;
};

// winmm on Windows; natively a thread timer and no MIDI device.
CMidiDevice& DefaultMidiDevice();
