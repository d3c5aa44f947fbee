/*
 * Defines the WAVE resource name table; SOUND_COUNT fixes its length.
 */
#include "audio/SoundEffect.h"

const char* const g_apszSoundNames[SOUND_COUNT] = {"ClearWAVE",  "FlipWAVE",  "PeelWAVE",
                                                   "RemoveWAVE", "StickWAVE", "SelectWAVE"};
