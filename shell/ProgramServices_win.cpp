// The program's composition: each role's one implementation handed to the shell, the scene
// view and the book screen, which share them.
#include "shell/WindowProcs.h"

#include "screens/BookScreen.h"
#include "shell/ProgramRoles.h"
#include "shell/SceneObjects.h"
#include "shell/ShellServices.h"

// Also asked for by a static object's initialiser (the message handler's): it builds only
// the bundle of references.
const CShellServices& ProgramServices() {
  static const CShellServices services(ProgramFiles(), ProgramScreens(), ProgramPanel(),
                                       ProgramCursors(), ProgramScene(), ProgramMusic(),
                                       ProgramSound(), ProgramWindow());
  return services;
}

void ConnectProgramRoles() {
  g_AnimView.SetServices(&ProgramCursors(), &ProgramWindow(), &ProgramSound(), &ProgramPanel());
  g_BookScreen.SetServices(&ProgramScene(), &ProgramWindow(), &ProgramSound());
}
