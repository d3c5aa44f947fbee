// The program's one scene document and one scene view, static objects linked to each other
// at start-up. The document owns the background and every sprite; the view owns the frame
// buffer.
#pragma once

#include "scene/AnimDoc.h"
#include "scene/AnimView.h"

extern CAnimDoc g_AnimDoc;
extern CAnimView g_AnimView;
