// The native build has no cursor, capture, sounds or dialogs: the view starts without a host.
#include "scene/AnimView.h"

CAnimView::CAnimView()
    : m_pDocument(nullptr),
      m_bDragging(0),
      m_pDragged(nullptr),
      m_nGrabX(0),
      m_nGrabY(0),
      m_pHost(nullptr) {}
