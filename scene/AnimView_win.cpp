#include "scene/AnimView.h"

#include "scene/ProgramSceneHost.h"

// The program's view talks to the program's cursor manager, sounds, dialogs and panel.
CAnimView::CAnimView() : m_pHost(&GetProgramSceneHost()) {}
