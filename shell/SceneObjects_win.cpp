/*
 * Constructs the document before the view, and at exit destroys the view first.
 */
#include "shell/SceneObjects.h"

CAnimDoc g_AnimDoc;
CAnimView g_AnimView;
