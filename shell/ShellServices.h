// CShellServices: everything the shell asks of the rest of the program, by role.
//
// The message handler and the command dispatcher reach the files, the screens, the cursors,
// the scene, the music and the few Win32 calls whose effect tests want to see only through
// these six small interfaces. The program binds its own implementations (ProgramServices);
// a test's recorder plays every role at once. The bundle holds references and owns nothing.
#pragma once

#include <type_traits>

#include "shell/AudioServices.h"
#include "shell/CursorServices.h"
#include "shell/FileServices.h"
#include "shell/SceneServices.h"
#include "shell/ScreenServices.h"
#include "shell/WindowServices.h"

struct CShellServices {
  CShellServices(CFileServices& files, CScreenServices& screens, CCursorServices& cursors,
                 CSceneServices& scene, CAudioServices& audio, CWindowServices& window)
      : files(files),
        screens(screens),
        cursors(cursors),
        scene(scene),
        audio(audio),
        window(window) {}
  // One object in every role, as a test's recorder is.
  template <typename AllRoles,
            std::enable_if_t<std::is_base_of<CFileServices, AllRoles>::value, int> = 0>
  CShellServices(AllRoles& all) : CShellServices(all, all, all, all, all, all) {}

  CFileServices& files;
  CScreenServices& screens;
  CCursorServices& cursors;
  CSceneServices& scene;
  CAudioServices& audio;
  CWindowServices& window;
};
