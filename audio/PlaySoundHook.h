// What CSoundEffect plays its sound with: PlaySoundA unless a test puts a recorder in, so that
// a test hears which resource was asked for without a sound device. Windows-only.
#pragma once

#include "base/Platform.h"

typedef BOOL(WINAPI* PlaySoundFunction)(LPCSTR name, HMODULE module, DWORD flags);

// Returns the previous function; null restores PlaySoundA.
PlaySoundFunction SetPlaySoundFunction(PlaySoundFunction function);
