#include "audio/SoundEffect.h"

#include "audio/SoundDevice.h"

namespace {

class CSystemSoundDevice : public CSoundDevice {
 public:
  BOOL PlayResource(LPCSTR name, HMODULE module, DWORD flags) override {
    return PlaySoundA(name, module, flags);
  }
};

}  // namespace

CSoundDevice& DefaultSoundDevice() {
  static CSystemSoundDevice device;
  return device;
}

CSoundEffect::CSoundEffect(HWND hwnd, int index)
    : CSoundEffect(hwnd, index, DefaultSoundDevice()) {}

CSoundEffect::CSoundEffect(HWND hwnd, int index, CSoundDevice& device) {
  if (index < 0 || index >= SOUND_COUNT) return;
  HMODULE instance = reinterpret_cast<HMODULE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));
  // The result is not looked at: a missing resource or device is simply silent.
  device.PlayResource(SOUND_NAMES[index], instance, SND_RESOURCE | SND_ASYNC);
}
