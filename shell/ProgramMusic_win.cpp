// The program's music: its one music player and the choice kept for the next run.
#include "shell/ProgramRoles.h"

#include "audio/MusicPlayer.h"
#include "diag/Diagnostics.h"
#include "files/MusicChoice.h"
#include "files/StartDirectory.h"
#include "resources/Assets.h"
#include "shell/AppGlobals.h"

namespace {

class CProgramMusic : public CMusicServices {
 public:
  void InitMusic(HWND mainWnd) override {
    // The stored choice goes in before Init, so the player already knows whether music is wanted
    // when it is set up.
    g_MusicPlayer.SetMusicOn(CMusicChoice::Load());
    g_MusicPlayer.Init(g_apszMusicFiles, mainWnd, g_strStartDirectory);
  }
  void SetMusicActive(BOOL active) override { g_MusicPlayer.SetActive(active); }
  void CloseMusic() override { g_MusicPlayer.Close(); }
  void ToggleMusic() override {
    // With music on, on becomes false: the player is switched first, then false is saved. A failed
    // save is just logged, so the switch still holds for this run.
    const bool on = !g_MusicPlayer.IsMusicOn();
    g_MusicPlayer.SetMusicOn(on);
    if (!CMusicChoice::Save(on)) LogMessage("ToggleMusic: the choice was not kept");
  }
};

}  // namespace

CMusicServices& ProgramMusic() {
  static CProgramMusic role;
  return role;
}
