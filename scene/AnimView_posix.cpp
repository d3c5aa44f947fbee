// The native build has no cursor, capture, sounds or dialogs: the view starts without a host.
#include "scene/AnimView.h"

CAnimView::CAnimView() {}
