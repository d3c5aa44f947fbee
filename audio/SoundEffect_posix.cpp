#include "audio/SoundEffect.h"

// No resources and no wave device natively.
CSoundEffect::CSoundEffect(HWND, int) {}
