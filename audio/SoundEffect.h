// CSoundEffect: plays one of the program's six short WAVE resources, asynchronously.
//
// Constructing one starts the sound and returns at once; a new sound cuts off the one still
// playing. The object holds nothing. Natively there are no resources and nothing plays.
#pragma once

#include "base/Platform.h"

enum {
  SOUND_CLEAR = 0,
  SOUND_FLIP = 1,
  SOUND_PEEL = 2,
  SOUND_REMOVE = 3,
  SOUND_STICK = 4,
  SOUND_SELECT = 5,
  SOUND_COUNT = 6
};

// The resource names, by index: "ClearWAVE", "FlipWAVE", "PeelWAVE", "RemoveWAVE", "StickWAVE",
// "SelectWAVE".
extern const char* const g_apszSoundNames[SOUND_COUNT];

class CSoundEffect {
 public:
  CSoundEffect(HWND hwnd, int index);
  virtual ~CSoundEffect() {}
};
