// The program's CSceneHost: the cursor manager, mouse capture and confinement, the sound
// effects, the picture dialogs and the book screen. Windows-only.
#pragma once

#include "scene/SceneHost.h"

CSceneHost& GetProgramSceneHost();
