// The program's composition: each role's one implementation handed to the shell, the scene
// view and the book screen, which share them.
#include "shell/WindowProcs.h"

#include "screens/BookScreen.h"
#include "shell/ProgramRoles.h"
#include "shell/SceneObjects.h"
#include "shell/ShellServices.h"

const CShellServices& ProgramServices() {
  static const CShellServices services = [] {
    g_AnimView.SetServices(&ProgramCursors(), &ProgramWindow(), &ProgramSound(), &ProgramPanel());
    g_BookScreen.SetServices(&ProgramScene(), &ProgramWindow(), &ProgramSound());
    return CShellServices(ProgramFiles(), ProgramScreens(), ProgramPanel(), ProgramCursors(),
                          ProgramScene(), ProgramMusic(), ProgramSound(), ProgramWindow());
  }();
  return services;
}
