// The program's sound effects: the WAVE resources of the window's module.
#include "shell/ProgramRoles.h"

#include "audio/SoundEffect.h"

namespace {

class CProgramSound : public CSoundServices {
 public:
  void PlaySound(HWND window, int index) override { CSoundEffect sound(window, index); }
};

}  // namespace

CSoundServices& ProgramSound() {
  static CProgramSound role;
  return role;
}
