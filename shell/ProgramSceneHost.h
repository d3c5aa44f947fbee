// The program's CSceneHost: the cursor manager, mouse capture and confinement, the sound
// effects, the picture dialogs and the book screen. Windows-only.
#pragma once

#include "scene/SceneHost.h"
#include "shell/CursorConfinement.h"

CSceneHost& GetProgramSceneHost();
// The host's confinement of the cursor, through which the scene window's messages take their
// points.
CCursorConfinement& GetProgramCursorConfinement();
