// CBookScreen: the sticker page. It paints the frame around the scene window (top and
// bottom bars, side bands, the page label) and owns the panel of 44 owner-drawn buttons:
// eight command buttons, eight category tabs and 28 sticker slots, with the panel state
// that decides which picture each button shows. A tab chooses the sheet the slots show; a
// slot click peels a sticker off it. The scene, the scene window and the sound effects are
// reached through the roles it is given; without them the panel still works: the page label
// shows cell 0, nothing is peeled and nothing sounds. Windows-only.
#pragma once

#include "imaging/CellDIBSection.h"
#include "resources/Assets.h"
#include "scene/SoundServices.h"
#include "scene/WindowServices.h"
#include "scene/SceneLimits.h"
#include "screens/ButtonGroup.h"
#include "screens/SceneServices.h"
#include "screens/Screen.h"

class CBookScreen : public CScreen {
 public:
  CBookScreen();
  ~CBookScreen() override;
  void LoadBitmaps(HWND window) override;
  void Paint(HDC dc) override;
  void Activate(HWND window) override;
  void Deactivate() override;
  void DrawItem(const DRAWITEMSTRUCT* item, int id) override;
  int DrawSlot(const DRAWITEMSTRUCT* item, int id, int trackedState) override;
  void ReleasePressedSlot() override;

  // Null (any of them): no scene and no sounds. None is owned.
  void SetServices(CSceneServices* scene, CWindowServices* window, CSoundServices* sound) {
    m_pScene = scene;
    m_pWindow = window;
    m_pSound = sound;
  }

  // Loads every button picture, once, while the title screen is up.
  void PrepareButtons(HWND window);
  // Draws the page label of the current scene; also used after a page change.
  void PaintPageLabel(HDC dc);
  void SetActiveModeButton(int id);
  // No command button is waiting to be drawn for its focus.
  void ClearCommandCandidate() { m_nCommandCandidate = NO_BUTTON; }
  // A key's click: the command button shows down for the press flash, and the main
  // window's timer brings it up again. A page change or a clear is posted at once, so that
  // its result shows with the button down; quit, print and info, which open a window over
  // the book, are posted when the button comes up, as a click's would be.
  void PressButton(HWND window, int id);
  static bool CommandWaitsForFlash(int id);
  // The flashing button comes up now and a command waiting for it is posted (nothing when
  // no flash is on). A further key ends the flash first, so commands keep the keys' order.
  void EndPressFlash(HWND window);
  // The command button whose press flash is on, or NO_BUTTON.
  int GetFlashingButton() const { return m_nFlashing; }
  void PressModeButton(HWND window, int id);
  int SelectCategory(HWND window, int id);
  int PeelSticker(HWND window, int id);

  // The state the drawing rules give a mode button or tab, or -1 when nothing is drawn.
  // The candidate becomes id when the button is drawn for its focus.
  static int ChooseLatchedState(UINT action, UINT itemState, int id, int& candidate, int inside,
                                int current);

  // Button windows by command ID, null before the book screen is active.
  HWND GetCommandWindow(int id) const;
  HWND GetTabWindow(int id) const;
  HWND GetSlotWindow(int id) const;

  CButtonGroup& GetCommands() { return m_Commands; }
  CButtonGroup& GetTabs() { return m_Tabs; }
  CButtonGroup& GetSlots() { return m_Slots; }

  // Panel state, written also by the shell's commands and the buttons' procedures.
  int m_nCategory;
  int m_nTabCandidate;
  int m_bTabInside;
  int m_nPressedSlot;
  int m_nActiveMode;
  int m_nCommandCandidate;
  int m_bCommandInside;

  // The press flash's timer on the main window.
  static constexpr UINT_PTR kPressFlashTimer = 0x7F01;

 private:
  static void CALLBACK PressFlashTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

  bool Linked() const { return m_pScene && m_pWindow && m_pSound; }

  CSceneServices* m_pScene = nullptr;
  CWindowServices* m_pWindow = nullptr;
  CSoundServices* m_pSound = nullptr;
  int m_nFlashing;
  CCellDIBSection m_Bars;
  CCellDIBSection m_Sides;
  CCellDIBSection m_PageLabel;
  CButtonGroup m_Commands;
  CButtonGroup m_Tabs;
  CButtonGroup m_Slots;
};

extern CBookScreen g_BookScreen;

// The panel's tables, for the screen and for checks of the layout.
const ButtonRecord* GetCommandButtonTable();
const ButtonRecord* GetCategoryTabTable();
const ButtonRecord* GetStickerSlotTable();
// Descriptors built by PrepareButtons: 8 commands, 8 tabs, 224 slot pictures.
const BitmapDescriptor* GetCommandDescriptors();
const BitmapDescriptor* GetCategoryTabDescriptors();
const BitmapDescriptor* GetSlotDescriptors();
