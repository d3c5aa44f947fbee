// What the program and the asset generator must agree on: where the screens put each button
// and picture, the names of the data files, and the names of the resources in the resource
// script. Both include this header, so a button the generator cuts from its frame is the one
// the program places there, and every file it writes is one the program asks for.
//
// Portable and free of Windows types: the generator is a native program. The names of the
// single data files and of the resources are macros so that they join other literals
// (DATA_FILE_PATH(CORNERS_FILE) is "\\data2\\m0002.dat").
#pragma once

#include <string>

#include "resources/resource.h"

// ---- the screen and the book screen's frame, in pixels of the main window's client area ----

struct PanelPlace {
  int x;
  int y;
  int w;
  int h;
};

// The logical screen: the window size, the display mode and the title screen's surface.
constexpr int g_nScreenWidth = 1024;
constexpr int g_nScreenHeight = 768;

// The scene window inside the main window; its client coordinates are the scene's.
constexpr int SCENE_WINDOW_X = 90;
constexpr int SCENE_WINDOW_Y = 90;
constexpr int SCENE_WIDTH = 844;
constexpr int SCENE_HEIGHT = 588;

// The frame around the scene: one picture of the two bars, one of the two side bands.
constexpr PanelPlace TOP_BAR_PLACE = {0, 0, g_nScreenWidth, SCENE_WINDOW_Y};
constexpr PanelPlace BOTTOM_BAR_PLACE = {0, SCENE_WINDOW_Y + SCENE_HEIGHT, g_nScreenWidth,
                                         g_nScreenHeight - SCENE_WINDOW_Y - SCENE_HEIGHT};
constexpr PanelPlace LEFT_BAND_PLACE = {0, SCENE_WINDOW_Y, SCENE_WINDOW_X, SCENE_HEIGHT};
constexpr PanelPlace RIGHT_BAND_PLACE = {SCENE_WINDOW_X + SCENE_WIDTH, SCENE_WINDOW_Y,
                                         g_nScreenWidth - SCENE_WINDOW_X - SCENE_WIDTH,
                                         SCENE_HEIGHT};
// One cell of the page label, which shows the current scene.
constexpr PanelPlace PAGE_LABEL_PLACE = {414, 705, 196, 40};
constexpr int PAGE_LABEL_CELL_COUNT = 26;

// The title screen's picture and its one button.
constexpr PanelPlace TITLE_PICTURE_PLACE = {282, 150, 460, 468};
constexpr PanelPlace START_BUTTON_PLACE = {450, 538, 124, 50};

// ---- the panel's buttons: their command IDs (the WM_COMMAND IDs) and places ----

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
// Commands of keys alone, with no button.
#define IDM_SAVE_PICTURE 1060  // Ctrl+S: the page as a picture in the user's Pictures folder
#define IDM_MUSIC 1061         // M: the music off or on again

// No button: no mode button down, no tab or slot pressed.
constexpr int NO_BUTTON = 0xFFFF;

constexpr int COMMAND_BUTTON_COUNT = IDM_NEXTPAGE - IDM_QUIT + 1;
constexpr int CATEGORY_TAB_COUNT = IDM_CATEGORY_LAST - IDM_CATEGORY_FIRST + 1;
constexpr int STICKER_SLOT_COUNT = IDM_SLOT_LAST - IDM_SLOT_FIRST + 1;
// One sticker per slot of every sheet; the tab of category k shows sheet k.
constexpr int STICKER_COUNT = CATEGORY_TAB_COUNT * STICKER_SLOT_COUNT;

// In command order, IDM_QUIT to IDM_NEXTPAGE.
constexpr PanelPlace COMMAND_BUTTON_PLACES[COMMAND_BUTTON_COUNT] = {
    {13, 20, 128, 50}, {885, 15, 64, 60}, {416, 15, 64, 60},  {481, 15, 64, 60},
    {546, 15, 64, 60}, {951, 15, 64, 60}, {350, 694, 64, 60}, {609, 694, 64, 60},
};
// Category 1 to 8.
constexpr PanelPlace CATEGORY_TAB_PLACES[CATEGORY_TAB_COUNT] = {
    {150, 9, 60, 65}, {215, 9, 60, 65}, {280, 9, 60, 65}, {345, 9, 60, 65},
    {619, 9, 60, 65}, {684, 9, 60, 65}, {749, 9, 60, 65}, {814, 9, 60, 65},
};
// Slot 1 to 28: down the left edge, along the bottom (a gap for the page buttons), up the
// right edge.
constexpr PanelPlace STICKER_SLOT_PLACES[STICKER_SLOT_COUNT] = {
    {15, 109, 60, 60},  {15, 174, 60, 60},  {15, 239, 60, 60},  {15, 304, 60, 60},
    {15, 369, 60, 60},  {15, 434, 60, 60},  {15, 499, 60, 60},  {15, 564, 60, 60},
    {15, 629, 60, 60},  {15, 694, 60, 60},  {80, 694, 60, 60},  {145, 694, 60, 60},
    {210, 694, 60, 60}, {275, 694, 60, 60}, {689, 694, 60, 60}, {754, 694, 60, 60},
    {819, 694, 60, 60}, {884, 694, 60, 60}, {949, 694, 60, 60}, {949, 629, 60, 60},
    {949, 564, 60, 60}, {949, 499, 60, 60}, {949, 434, 60, 60}, {949, 369, 60, 60},
    {949, 304, 60, 60}, {949, 239, 60, 60}, {949, 174, 60, 60}, {949, 109, 60, 60},
};

// ---- the data files: "data2\<name>.dat" in the start directory ----

#define DATA_FOLDER "data2"
#define DATA_FILE_PATH(name) "\\" DATA_FOLDER "\\" name ".dat"
inline std::string DataFilePath(const std::string& name) {
  return "\\" DATA_FOLDER "\\" + name + ".dat";
}

#define TITLE_PICTURE_FILE "m0005"
#define TITLE_PATTERN_FILE "m0001"
#define START_BUTTON_FILE "b0013"
#define TOP_BOTTOM_BANDS_FILE "m0006"
#define LEFT_RIGHT_BANDS_FILE "m0003"
#define CORNERS_FILE "m0002"
#define PAGE_LABEL_FILE "b0017"

constexpr int SCENE_COUNT = 3;
constexpr const char* BACKGROUND_FILES[SCENE_COUNT] = {"p0000", "p0001", "p0002"};
// In command order, IDM_QUIT to IDM_NEXTPAGE.
constexpr const char* COMMAND_BUTTON_FILES[COMMAND_BUTTON_COUNT] = {
    "b0015", "b0014", "b0001", "b0003", "b0016", "b0012", "b0018", "b0002",
};
// Category 1 to 8.
constexpr const char* CATEGORY_TAB_FILES[CATEGORY_TAB_COUNT] = {
    "b0004", "b0005", "b0006", "b0007", "b0008", "b0009", "b0010", "b0011",
};

// Category c and slot s, both from 1: the sticker's picture "sCCSS" and the sheet slot's
// picture "bCCSS".
inline std::string StickerFileName(int category, int slot) {
  const char digits[] = "0123456789";
  std::string name = "s";
  name += digits[category / 10 % 10];
  name += digits[category % 10];
  name += digits[slot / 10 % 10];
  name += digits[slot % 10];
  return name;
}
inline std::string SheetFileName(int category, int slot) {
  return "b" + StickerFileName(category, slot).substr(1);
}

// ---- the resources of the resource script, looked up by name ----

// The cursor modes: which cursor the scene window shows. The mode doubles as the scene's
// interaction mode (flip or remove armed). CURSOR_HIDDEN has no cursor of its own.
enum {
  CURSOR_ARROW = 0,
  CURSOR_HAND = 1,
  CURSOR_HAND2 = 2,
  CURSOR_HOUR = 3,
  CURSOR_REMOVE = 4,
  CURSOR_FLIP = 5,
  CURSOR_HIDDEN = 7,
};
constexpr int CURSOR_COUNT = 6;
// By mode, CURSOR_ARROW to CURSOR_FLIP.
constexpr const char* CURSOR_NAMES[CURSOR_COUNT] = {
    "ArrowCursor", "HandCursor", "HandCursor2", "HourCursor", "RemoveCursor", "FlipCursor",
};

// The sound effects, each a WAVE resource.
enum {
  SOUND_CLEAR = 0,
  SOUND_FLIP = 1,
  SOUND_PEEL = 2,
  SOUND_REMOVE = 3,
  SOUND_STICK = 4,
  SOUND_SELECT = 5,
  SOUND_COUNT = 6
};
constexpr const char* SOUND_NAMES[SOUND_COUNT] = {
    "ClearWAVE", "FlipWAVE", "PeelWAVE", "RemoveWAVE", "StickWAVE", "SelectWAVE",
};

// The dialogs' bitmaps.
#define ABOUT_DIALOG_BITMAP "AboutDialogBkg"
#define FLIP_HINT_BITMAP "FlipStkrDialogBkg"
#define MOVE_HINT_BITMAP "MoveStkrDialogBkg"
#define NEW_STICKER_HINT_BITMAP "NewStkrDialogBkg"
#define NO_MORE_STICKERS_BITMAP "NoMoreDialogBkg"
#define REMOVE_HINT_BITMAP "RemoveStkrDialogBkg"
#define ENDING_DIALOG_BITMAP "EndingScrnDialogBkg"
#define OK_BUTTON_UP_BITMAP "OKButtonUp"
#define OK_BUTTON_DOWN_BITMAP "OKButtonDown"
#define QUIT_BUTTON_UP_BITMAP "QuitButtonUp"
#define QUIT_BUTTON_DOWN_BITMAP "QuitButtonDown"
