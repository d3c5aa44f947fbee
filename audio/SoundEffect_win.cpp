#include "audio/SoundEffect.h"

#include "audio/PlaySoundHook.h"

namespace {

BOOL WINAPI SystemPlaySound(LPCSTR name, HMODULE module, DWORD flags) {
  return PlaySoundA(name, module, flags);
}

PlaySoundFunction s_pfnPlaySound = SystemPlaySound;

}  // namespace

PlaySoundFunction SetPlaySoundFunction(PlaySoundFunction function) {
  PlaySoundFunction previous = s_pfnPlaySound;
  s_pfnPlaySound = function ? function : SystemPlaySound;
  return previous;
}

CSoundEffect::CSoundEffect(HWND hwnd, int index) {
  if (index < 0 || index >= SOUND_COUNT) return;
  HMODULE instance = reinterpret_cast<HMODULE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
  // The result is not looked at: a missing resource or device is simply silent.
  s_pfnPlaySound(SOUND_NAMES[index], instance, SND_RESOURCE | SND_ASYNC);
}
