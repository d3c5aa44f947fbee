// CSoundEffect: plays one of the program's six short WAVE resources, asynchronously.
//
// Constructing one starts the sound and returns at once; a new sound cuts off the one still
// playing. The object holds nothing. Natively there are no resources and nothing plays.
#pragma once

#include "base/Platform.h"
#include "resources/Assets.h"

class CSoundDevice;

// The sounds are SOUND_CLEAR to SOUND_SELECT of resources/Assets.h, played by SOUND_NAMES.
class CSoundEffect {
 public:
  CSoundEffect(HWND hwnd, int index);
  // Played with the device (audio/SoundDevice.h) rather than the system's.
  CSoundEffect(HWND hwnd, int index, CSoundDevice& device);
  virtual ~CSoundEffect() {}
};
