#include "audio/SoundEffect.h"

// No resources and no wave device natively.
CSoundEffect::CSoundEffect(HWND, int) {}
CSoundEffect::CSoundEffect(HWND, int, CSoundDevice&) {}
