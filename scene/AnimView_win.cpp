#include "scene/AnimView.h"

#include "scene/ProgramSceneHost.h"

// The program's view talks to the program's cursor manager, sounds, dialogs and panel.
CAnimView::CAnimView()
    : m_pDocument(nullptr),
      m_bDragging(0),
      m_pDragged(nullptr),
      m_nGrabX(0),
      m_nGrabY(0),
      m_pHost(&GetProgramSceneHost()) {}
