// Command IDs of the main window: the control IDs of every button, sent as WM_COMMAND. The
// panel owns them; the shell's dispatcher and keys send the same IDs.
#pragma once

#define IDM_START 1000
#define IDM_QUIT 1001
#define IDM_PRINT 1002
#define IDM_CLEAR 1003
#define IDM_FLIP 1004
#define IDM_REMOVE 1005
#define IDM_INFO 1006
#define IDM_PREVPAGE 1007
#define IDM_NEXTPAGE 1008
#define IDM_CATEGORY_FIRST 1009  // eight category tabs, 1009 to 1016
#define IDM_CATEGORY_LAST 1016
#define IDM_SLOT_FIRST 1017  // 28 sticker slots, 1017 to 1044
#define IDM_SLOT_LAST 1044

