#include "screens/BookScreen.h"

#include "audio/SoundEffect.h"
#include "files/DataFiles.h"
#include "files/Initialization.h"
#include "screens/BitmapDialog.h"
#include "screens/PanelButtons.h"
#include "screens/SceneLink.h"
#include "screens/StickerSlotButton.h"
#include "screens/Commands.h"

namespace {

constexpr int kStateUp = 0;
constexpr int kStateDown = 2;
constexpr int kStateReset = 5;
constexpr int kPressFlashMs = 125;

const CellRect kBarCells[] = {{0, 0, 1024, 90}, {0, 90, 1024, 90}};
const CellRect kSideCells[] = {{0, 0, 90, 588}, {90, 0, 90, 588}};
CellRect g_aPageLabelCells[26];
BitmapDescriptor g_BarsDescriptor = {2, kBarCells, ""};
BitmapDescriptor g_SidesDescriptor = {2, kSideCells, ""};
BitmapDescriptor g_PageLabelDescriptor = {26, g_aPageLabelCells, ""};

const CellRect kQuitCells[] = {{0, 0, 128, 50}, {0, 50, 128, 50}};
const CellRect kCommandCells[] = {{0, 0, 64, 60}, {0, 60, 64, 60}};
const CellRect kTabCells[] = {{0, 0, 60, 65}, {0, 65, 60, 65}};
const CellRect kSlotCells[] = {{0, 0, 60, 60}, {60, 0, 60, 60}, {120, 0, 60, 60}, {180, 0, 60, 60}};

BitmapDescriptor g_aCommandDescriptors[COMMAND_BUTTON_COUNT];
BitmapDescriptor g_aTabDescriptors[CATEGORY_TAB_COUNT];
BitmapDescriptor g_aSlotDescriptors[SLOT_PICTURE_COUNT];

constexpr int kTop = 0, kBottom = 1, kLeft = 2, kRight = 3;

ButtonRecord g_aCommandTable[COMMAND_BUTTON_COUNT] = {
    {nullptr, kTop, IDM_QUIT, 13, 20, 128, 50},
    {nullptr, kTop, IDM_PRINT, 885, 15, 64, 60},
    {nullptr, kTop, IDM_CLEAR, 416, 15, 64, 60},
    {nullptr, kTop, IDM_FLIP, 481, 15, 64, 60},
    {nullptr, kTop, IDM_REMOVE, 546, 15, 64, 60},
    {nullptr, kTop, IDM_INFO, 951, 15, 64, 60},
    {nullptr, kBottom, IDM_PREVPAGE, 350, 694, 64, 60},
    {nullptr, kBottom, IDM_NEXTPAGE, 609, 694, 64, 60},
};

ButtonRecord g_aTabTable[CATEGORY_TAB_COUNT] = {
    {nullptr, kTop, 1009, 150, 9, 60, 65}, {nullptr, kTop, 1010, 215, 9, 60, 65},
    {nullptr, kTop, 1011, 280, 9, 60, 65}, {nullptr, kTop, 1012, 345, 9, 60, 65},
    {nullptr, kTop, 1013, 619, 9, 60, 65}, {nullptr, kTop, 1014, 684, 9, 60, 65},
    {nullptr, kTop, 1015, 749, 9, 60, 65}, {nullptr, kTop, 1016, 814, 9, 60, 65},
};

// Down the left edge, along the bottom (a gap for the page buttons), up the right edge.
ButtonRecord g_aSlotTable[STICKER_SLOT_COUNT] = {
    {nullptr, kLeft, 1017, 15, 109, 60, 60},    {nullptr, kLeft, 1018, 15, 174, 60, 60},
    {nullptr, kLeft, 1019, 15, 239, 60, 60},    {nullptr, kLeft, 1020, 15, 304, 60, 60},
    {nullptr, kLeft, 1021, 15, 369, 60, 60},    {nullptr, kLeft, 1022, 15, 434, 60, 60},
    {nullptr, kLeft, 1023, 15, 499, 60, 60},    {nullptr, kLeft, 1024, 15, 564, 60, 60},
    {nullptr, kLeft, 1025, 15, 629, 60, 60},    {nullptr, kBottom, 1026, 15, 694, 60, 60},
    {nullptr, kBottom, 1027, 80, 694, 60, 60},  {nullptr, kBottom, 1028, 145, 694, 60, 60},
    {nullptr, kBottom, 1029, 210, 694, 60, 60}, {nullptr, kBottom, 1030, 275, 694, 60, 60},
    {nullptr, kBottom, 1031, 689, 694, 60, 60}, {nullptr, kBottom, 1032, 754, 694, 60, 60},
    {nullptr, kBottom, 1033, 819, 694, 60, 60}, {nullptr, kBottom, 1034, 884, 694, 60, 60},
    {nullptr, kBottom, 1035, 949, 694, 60, 60}, {nullptr, kRight, 1036, 949, 629, 60, 60},
    {nullptr, kRight, 1037, 949, 564, 60, 60},  {nullptr, kRight, 1038, 949, 499, 60, 60},
    {nullptr, kRight, 1039, 949, 434, 60, 60},  {nullptr, kRight, 1040, 949, 369, 60, 60},
    {nullptr, kRight, 1041, 949, 304, 60, 60},  {nullptr, kRight, 1042, 949, 239, 60, 60},
    {nullptr, kRight, 1043, 949, 174, 60, 60},  {nullptr, kRight, 1044, 949, 109, 60, 60},
};

CBitmapButton* CommandButtonAt(int i) { return &g_aCommandButtons[i]; }
CBitmapButton* CategoryTabAt(int i) { return &g_aCategoryTabs[i]; }
CBitmapButton* StickerSlotAt(int i) { return &g_aStickerSlotButtons[i]; }

bool IsModeButton(int id) { return id == IDM_FLIP || id == IDM_REMOVE; }

void SetButtonState(HWND button, BOOL highlight) {
  if (button) SendMessage(button, BM_SETSTATE, highlight, 0);
}

int CurrentSceneIndex() {
  CSceneLink* link = GetSceneLink();
  return link ? link->GetSceneIndex() : 0;
}

int SlotPictureIndex(int category, int slotId) {
  return (category - IDM_CATEGORY_FIRST) * STICKER_SLOT_COUNT + (slotId - IDM_SLOT_FIRST);
}

}  // namespace

CBookScreen::CBookScreen()
    : m_nCategory(IDM_CATEGORY_FIRST),
      m_nTabCandidate(NO_BUTTON),
      m_bTabInside(0),
      m_nPressedSlot(NO_BUTTON),
      m_nActiveMode(NO_BUTTON),
      m_nCommandCandidate(NO_BUTTON),
      m_bCommandInside(0),
      m_Commands(COMMAND_BUTTON_COUNT, COMMAND_BUTTON_COUNT, &CommandButtonAt),
      m_Tabs(CATEGORY_TAB_COUNT, CATEGORY_TAB_COUNT, &CategoryTabAt),
      m_Slots(SLOT_PICTURE_COUNT, STICKER_SLOT_COUNT, &StickerSlotAt) {}

CBookScreen::~CBookScreen() = default;

void CBookScreen::LoadBitmaps(HWND window) {
  g_BarsDescriptor.fileName = g_strTopBottomBandsFile;
  g_SidesDescriptor.fileName = g_strLeftRightBandsFile;
  g_PageLabelDescriptor.fileName = g_strPageLabelFile;
  for (int i = 0; i < 26; ++i) g_aPageLabelCells[i] = CellRect{0, 40 * i, 196, 40};
  m_Bars.SetDescriptor(&g_BarsDescriptor);
  m_Bars.Load(window);
  m_Sides.SetDescriptor(&g_SidesDescriptor);
  m_Sides.Load(window);
  m_PageLabel.SetDescriptor(&g_PageLabelDescriptor);
  m_PageLabel.Load(window);
}

void CBookScreen::PrepareButtons(HWND window) {
  for (int i = 0; i < COMMAND_BUTTON_COUNT; ++i) {
    g_aCommandDescriptors[i] = {2, i == 0 ? kQuitCells : kCommandCells, g_astrCommandButtonFiles[i]};
  }
  for (int i = 0; i < CATEGORY_TAB_COUNT; ++i) {
    g_aTabDescriptors[i] = {2, kTabCells, g_astrCategoryTabFiles[i]};
  }
  for (int i = 0; i < SLOT_PICTURE_COUNT; ++i) {
    g_aSlotDescriptors[i] = {4, kSlotCells, g_astrSheetFiles[i]};
  }
  m_Commands.LoadAll(g_aCommandDescriptors, window);
  m_Tabs.LoadAll(g_aTabDescriptors, window);
  m_Slots.LoadAll(g_aSlotDescriptors, window);
}

void CBookScreen::Paint(HDC dc) {
  m_Bars.DrawCell(dc, 0, POINT{0, 0});
  m_Bars.DrawCell(dc, 1, POINT{0, 678});
  m_Sides.DrawCell(dc, 0, POINT{0, 90});
  m_Sides.DrawCell(dc, 1, POINT{934, 90});
  PaintPageLabel(dc);
  if (CSceneLink* link = GetSceneLink()) link->RedrawScene();
}

void CBookScreen::PaintPageLabel(HDC dc) {
  m_PageLabel.DrawCell(dc, CurrentSceneIndex(), POINT{414, 705});
}

void CBookScreen::Activate(HWND window) {
  m_Commands.CreateButtons(window, g_aCommandTable);
  m_Commands.AttachAll();
  m_Tabs.CreateButtons(window, g_aTabTable);
  m_Tabs.AttachAll();
  m_Slots.CreateButtons(window, g_aSlotTable);
  m_Slots.AttachAll();
  InvalidateRect(window, nullptr, FALSE);
}

void CBookScreen::Deactivate() {}

int CBookScreen::ChooseLatchedState(UINT action, UINT itemState, int id, int& candidate,
                                    int inside, int current) {
  if (action == ODA_FOCUS && (itemState & ODS_FOCUS)) {
    candidate = id;
    return kStateDown;
  }
  if (candidate == id) return inside ? kStateDown : kStateReset;
  // BM_SETSTATE TRUE redraws with exactly ODS_SELECTED: the program's way to show a button up.
  if (action == ODA_SELECT && itemState == ODS_SELECTED) return kStateReset;
  if (action == ODA_DRAWENTIRE && itemState == ODS_SELECTED) return kStateReset;
  if (id != current && action == ODA_DRAWENTIRE && itemState == 0) return kStateReset;
  if (id == current) return kStateDown;
  return -1;
}

void CBookScreen::DrawItem(const DRAWITEMSTRUCT* item, int id) {
  if (id >= IDM_QUIT && id <= IDM_NEXTPAGE) {
    const int state =
        IsModeButton(id)
            ? ChooseLatchedState(item->itemAction, item->itemState, id, m_nCommandCandidate,
                                 m_bCommandInside, m_nActiveMode)
            : ((item->itemState & ODS_SELECTED) ? kStateDown : kStateUp);
    if (state < 0) return;
    m_Commands.DrawButton(item->hDC, state, id - IDM_QUIT, nullptr);
    return;
  }
  if (id >= IDM_CATEGORY_FIRST && id <= IDM_CATEGORY_LAST) {
    const int state = ChooseLatchedState(item->itemAction, item->itemState, id,
                                         m_nTabCandidate, m_bTabInside, m_nCategory);
    if (state < 0) return;
    m_Tabs.DrawButton(item->hDC, state, id - IDM_CATEGORY_FIRST, nullptr);
  }
}

int CBookScreen::DrawSlot(const DRAWITEMSTRUCT* item, int id, int trackedState) {
  const int picture = SlotPictureIndex(m_nCategory, id);
  const bool reset = item->itemAction == ODA_SELECT && item->itemState == ODS_SELECTED;
  m_Slots.DrawButton(item->hDC, reset ? kStateReset : trackedState, picture, nullptr);
  return 1;
}

void CBookScreen::ReleasePressedSlot() {
  if (m_nPressedSlot != NO_BUTTON) SetButtonState(GetSlotWindow(m_nPressedSlot), TRUE);
  m_nPressedSlot = NO_BUTTON;
}

void CBookScreen::SetActiveModeButton(int id) {
  if (m_nActiveMode != NO_BUTTON && m_nActiveMode != id) {
    SetButtonState(GetCommandWindow(m_nActiveMode), TRUE);
  }
  // A mode's first choice shows its hint before the mode is set: the dialog took the focus
  // from the clicked button, whose redraw then showed it up. Redraw it now that it is active.
  if (id != NO_BUTTON && id != m_nActiveMode) {
    if (HWND button = GetCommandWindow(id)) InvalidateRect(button, nullptr, FALSE);
  }
  m_nActiveMode = id;
}

void CBookScreen::PressButton(HWND window, int id) {
  HWND button = GetCommandWindow(id);
  SetButtonState(button, TRUE);
  Sleep(kPressFlashMs);
  SetButtonState(button, FALSE);
  PostMessage(window, WM_COMMAND, id, 0);
}

void CBookScreen::PressModeButton(HWND window, int id) {
  SetActiveModeButton(id);
  HWND button = GetCommandWindow(id);
  SetButtonState(button, TRUE);
  SetButtonState(button, FALSE);
  PostMessage(window, WM_COMMAND, id, 0);
}

int CBookScreen::SelectCategory(HWND window, int id) {
  if (CSceneLink* link = GetSceneLink()) link->PlaySound(window, SOUND_SELECT);
  if (id != m_nCategory) {
    SetButtonState(GetTabWindow(m_nCategory), TRUE);
    m_nCategory = id;
    ReleasePressedSlot();
    // Each slot redraws with the new sheet and ends at its normal picture.
    for (int slot = IDM_SLOT_FIRST; slot <= IDM_SLOT_LAST; ++slot) {
      HWND button = GetSlotWindow(slot);
      SetButtonState(button, TRUE);
      SetButtonState(button, FALSE);
      SetButtonState(button, TRUE);
    }
  }
  SetFocus(window);
  return 1;
}

int CBookScreen::PeelSticker(HWND window, int id) {
  SetActiveModeButton(NO_BUTTON);
  CSceneLink* link = GetSceneLink();
  if (link && link->GetSpriteCount() >= MAX_SPRITES) {
    ShowBitmapDialog(window, DIALOG_SMALL, BitmapDialogProc, "NoMoreDialogBkg");
    m_nPressedSlot = id;
    ReleasePressedSlot();
    SetFocus(window);
    return 1;
  }
  if (m_nPressedSlot != NO_BUTTON && m_nPressedSlot != id) {
    SetButtonState(GetSlotWindow(m_nPressedSlot), TRUE);
  }
  // The slot keeps its peeled picture until ReleasePressedSlot.
  m_nPressedSlot = id;
  if (link) link->PlaySound(window, SOUND_PEEL);
  if (g_nShowNewStickerHint) {
    ShowBitmapDialog(window, DIALOG_SMALL, BitmapDialogProc, "NewStkrDialogBkg");
    g_nShowNewStickerHint = 0;
    CInitialization options;
    options.Save();
  }
  HWND scene = link ? link->GetSceneWindow() : nullptr;
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ScreenToClient(scene, &cursor);
  if (link) link->PeelSticker(scene, SlotPictureIndex(m_nCategory, id), cursor.x, cursor.y);
  SetFocus(window);
  return 1;
}

HWND CBookScreen::GetCommandWindow(int id) const {
  return m_Commands.GetButtonWindow(id - IDM_QUIT);
}

HWND CBookScreen::GetTabWindow(int id) const {
  return m_Tabs.GetButtonWindow(id - IDM_CATEGORY_FIRST);
}

HWND CBookScreen::GetSlotWindow(int id) const {
  return m_Slots.GetButtonWindow(id - IDM_SLOT_FIRST);
}

const ButtonRecord* GetCommandButtonTable() { return g_aCommandTable; }
const ButtonRecord* GetCategoryTabTable() { return g_aTabTable; }
const ButtonRecord* GetStickerSlotTable() { return g_aSlotTable; }
const BitmapDescriptor* GetCommandDescriptors() { return g_aCommandDescriptors; }
const BitmapDescriptor* GetCategoryTabDescriptors() { return g_aTabDescriptors; }
const BitmapDescriptor* GetSlotDescriptors() { return g_aSlotDescriptors; }
