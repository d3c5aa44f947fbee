// CSoundDevice: what a sound effect is played with. The program always plays through
// PlaySoundA (DefaultSoundDevice); a test hands a CSoundEffect a recorder instead, to hear which
// resource was asked for without a sound device. Windows-only.
#pragma once

#include "base/Platform.h"

class CSoundDevice {
 public:
  virtual ~CSoundDevice() = default;
  // PlaySoundA: the result is whether the sound started.
  virtual BOOL PlayResource(LPCSTR name, HMODULE module, DWORD flags) = 0;
};

// PlaySoundA.
CSoundDevice& DefaultSoundDevice();
