// The program's one implementation of each role, forwarding to its real objects (the options
// and files, screens and panel, cursor manager, scene, music, sound effects and window calls).
// ProgramServices (shell/WindowProcs.h) hands them to the shell, ConnectProgramRoles to the
// scene view and the book screen. Windows-only.
#pragma once

#include "scene/CursorServices.h"
#include "scene/PanelServices.h"
#include "scene/SoundServices.h"
#include "scene/WindowServices.h"
#include "screens/SceneServices.h"
#include "shell/CursorConfinement.h"
#include "shell/FileServices.h"
#include "shell/MusicServices.h"
#include "shell/ScreenServices.h"

CFileServices& ProgramFiles();
CScreenServices& ProgramScreens();
CPanelServices& ProgramPanel();
CCursorServices& ProgramCursors();
CSceneServices& ProgramScene();
CMusicServices& ProgramMusic();
CSoundServices& ProgramSound();
CWindowServices& ProgramWindow();

// Hands the roles to the scene view and the book screen; called once the main window is
// being made, when the scene and its view are linked (the objects are static: before then
// they may not have been constructed yet).
void ConnectProgramRoles();

// The window role's confinement of the cursor, through which the scene window's messages take
// their points.
CCursorConfinement& GetProgramCursorConfinement();
