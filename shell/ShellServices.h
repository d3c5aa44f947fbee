// CShellServices: everything the shell asks of the rest of the program, by role.
//
// The message handler and the command dispatcher reach the files, the screens and the panel,
// the cursors, the scene, the music, the sound effects and the few Win32 calls whose effect
// tests want to see only through these small interfaces, each declared once, on the lowest
// floor that uses it. The program binds its own implementations (ProgramServices), which the
// scene view and the book screen share; a test's recorder plays every role at once. The
// bundle holds references and owns nothing.
#pragma once

#include <type_traits>

#include "scene/CursorServices.h"
#include "scene/PanelServices.h"
#include "scene/SoundServices.h"
#include "scene/WindowServices.h"
#include "screens/SceneServices.h"
#include "shell/FileServices.h"
#include "shell/MusicServices.h"
#include "shell/ScreenServices.h"

struct CShellServices {
  CShellServices(CFileServices& files, CScreenServices& screens, CPanelServices& panel,
                 CCursorServices& cursors, CSceneServices& scene, CMusicServices& music,
                 CSoundServices& sound, CWindowServices& window)
      : files(files),
        screens(screens),
        panel(panel),
        cursors(cursors),
        scene(scene),
        music(music),
        sound(sound),
        window(window) {}
  // One object in every role, as a test's recorder is.
  template <typename AllRoles,
            std::enable_if_t<std::is_base_of<CFileServices, AllRoles>::value, int> = 0>
  CShellServices(AllRoles& all) : CShellServices(all, all, all, all, all, all, all, all) {}

  CFileServices& files;
  CScreenServices& screens;
  CPanelServices& panel;
  CCursorServices& cursors;
  CSceneServices& scene;
  CMusicServices& music;
  CSoundServices& sound;
  CWindowServices& window;
};
