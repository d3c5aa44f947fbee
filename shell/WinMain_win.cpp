// The entry point: the single-instance rule, the application object, linking the scene,
// the music, and the message loop (shell/MessageLoop.h) with its idle work.
#include <memory>

#include "diag/Diagnostics.h"
#include "resources/resource.h"
#include "shell/AppGlobals.h"
#include "shell/FullScreenApplication.h"
#include "shell/MessageHandler.h"
#include "shell/MessageLoop.h"
#include "shell/ShellServices.h"
#include "shell/SingleInstance.h"
#include "shell/WindowProcs.h"

namespace {

// Fixed for every build of this program: the mutex name is how copies recognise each other.
const char kInstanceTag[] = "S-6f1c2a94-3b7e-4d05-9a2c-e81b47d3f560";
const char kTitle[] = "Vellora 2";

CSingleInstance g_SingleInstance;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  if (!g_SingleInstance.IsFirstInstance(MAIN_WINDOW_CLASS, kInstanceTag)) return 0;

  // The data file check mostly waits for the file system: it runs while the window is made,
  // and WM_CREATE waits for its answer before anything shows.
  const CShellServices& services = ProgramServices();
  services.files.SetStartDirectory();
  services.files.BeginDataFileCheck(services.files.GetStartDirectory());

  std::unique_ptr<CApplication> application = std::make_unique<CFullScreenApplication>(
      MainWndProc, MAIN_WINDOW_CLASS, kTitle, instance, showCommand, IDI_VELLORA2, IDI_VELLORA2,
      g_nScreenWidth, g_nScreenHeight, WS_POPUP);
  if (!application->getHWnd()) {
    LogMessage("No handle was created.");
    return 0;
  }
  g_hMainWnd = application->getHWnd();
  // Cancel in the assertion box ends the program through this window.
  SetAssertionMainWindow(g_hMainWnd);
  LogMessage("hGlobal %i  CApplication->getHWnd() %i",
             static_cast<int>(reinterpret_cast<INT_PTR>(g_hMainWnd)),
             static_cast<int>(reinterpret_cast<INT_PTR>(application->getHWnd())));

  services.scene.LinkSceneAndView();
  g_MessageHandler.FinishStartUp(g_hMainWnd);

  LogMessage("%s", "");
  LogMessage("------------------Beginning of Message Loop------------------");
  LogMessage("%s", "");
  const WPARAM exitCode = RunMessageLoop([] { g_MessageHandler.OnIdle(g_bAppActive); });
  LogMessage("%s", "");
  LogMessage("------------------End of Message Loop------------------");
  LogMessage("%s", "");

  application.reset();  // restores the display mode
  return static_cast<int>(exitCode);
}
