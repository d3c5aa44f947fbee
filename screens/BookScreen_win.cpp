/*
 * Paints the sticker page's frame and runs its button panel. Fixed tables turn places and IDs into
 * button rows and picture cells; LoadBitmaps and PrepareButtons complete the descriptors with file
 * names and load the pictures, and Activate makes the button windows from the tables. Redraws come
 * in through DrawItem and DrawSlot, which choose a picture from the panel state, so the methods
 * that change this state also force redraws, and the order of the two decides what is seen. Key
 * presses end in a WM_COMMAND posted to the window.
 */
#include "screens/BookScreen.h"

#include "files/DataFiles.h"
#include "files/Initialization.h"
#include "screens/BitmapDialog.h"
#include "screens/PanelButtons.h"
#include "screens/StickerSlotButton.h"
#include "resources/Assets.h"

namespace {

constexpr UINT kPressFlashMs = 125;

// The bars' picture holds the top bar above the bottom one, the bands' the left beside the right.
const CellRect kBarCells[] = {{0, 0, TOP_BAR_PLACE.w, TOP_BAR_PLACE.h},
                              {0, TOP_BAR_PLACE.h, BOTTOM_BAR_PLACE.w, BOTTOM_BAR_PLACE.h}};
const CellRect kSideCells[] = {{0, 0, LEFT_BAND_PLACE.w, LEFT_BAND_PLACE.h},
                               {LEFT_BAND_PLACE.w, 0, RIGHT_BAND_PLACE.w, RIGHT_BAND_PLACE.h}};
// Filled by LoadBitmaps, one label under another, before the descriptor below is used.
CellRect s_aPageLabelCells[PAGE_LABEL_CELL_COUNT];
BitmapDescriptor s_BarsDescriptor = {2, kBarCells, ""};
BitmapDescriptor s_SidesDescriptor = {2, kSideCells, ""};
BitmapDescriptor s_PageLabelDescriptor = {PAGE_LABEL_CELL_COUNT, s_aPageLabelCells, ""};

// Up above down for the commands and tabs; normal, hover, pressed and peeled side by side for
// the slots. Every command button but quit, every tab and every slot has one size.
constexpr PanelPlace kQuit = COMMAND_BUTTON_PLACES[0];
constexpr PanelPlace kCommand = COMMAND_BUTTON_PLACES[1];
constexpr PanelPlace kTab = CATEGORY_TAB_PLACES[0];
constexpr PanelPlace kSlot = STICKER_SLOT_PLACES[0];
const CellRect kQuitCells[] = {{0, 0, kQuit.w, kQuit.h}, {0, kQuit.h, kQuit.w, kQuit.h}};
const CellRect kCommandCells[] = {{0, 0, kCommand.w, kCommand.h},
                                  {0, kCommand.h, kCommand.w, kCommand.h}};
const CellRect kTabCells[] = {{0, 0, kTab.w, kTab.h}, {0, kTab.h, kTab.w, kTab.h}};
const CellRect kSlotCells[] = {{0, 0, kSlot.w, kSlot.h},
                               {kSlot.w, 0, kSlot.w, kSlot.h},
                               {2 * kSlot.w, 0, kSlot.w, kSlot.h},
                               {3 * kSlot.w, 0, kSlot.w, kSlot.h}};

// Filled by PrepareButtons. The slots need one descriptor for each picture of each sheet, not one
// for each button.
BitmapDescriptor s_aCommandDescriptors[COMMAND_BUTTON_COUNT];
BitmapDescriptor s_aTabDescriptors[CATEGORY_TAB_COUNT];
BitmapDescriptor s_aSlotDescriptors[STICKER_COUNT];

constexpr int kTop = 0, kBottom = 1, kLeft = 2, kRight = 3;

constexpr ButtonRecord Row(int side, int id, const PanelPlace& at) {
  return {nullptr, side, id, at.x, at.y, at.w, at.h};
}
// The place is found by the ID's distance from IDM_QUIT, so the command IDs must run without gaps
// in the order of COMMAND_BUTTON_PLACES.
constexpr ButtonRecord CommandRow(int side, int id) {
  return Row(side, id, COMMAND_BUTTON_PLACES[id - IDM_QUIT]);
}
constexpr ButtonRecord TabRow(int k) {
  return Row(kTop, IDM_CATEGORY_FIRST + k, CATEGORY_TAB_PLACES[k]);
}
constexpr ButtonRecord SlotRow(int side, int k) {
  return Row(side, IDM_SLOT_FIRST + k, STICKER_SLOT_PLACES[k]);
}

// Rows stand in ID order with quit first: the drawing and window lookups use id - IDM_QUIT as the
// index, and PrepareButtons gives index 0 the quit button's own cells.
ButtonRecord s_aCommandTable[COMMAND_BUTTON_COUNT] = {
    CommandRow(kTop, IDM_QUIT),        CommandRow(kTop, IDM_PRINT),
    CommandRow(kTop, IDM_CLEAR),       CommandRow(kTop, IDM_FLIP),
    CommandRow(kTop, IDM_REMOVE),      CommandRow(kTop, IDM_INFO),
    CommandRow(kBottom, IDM_PREVPAGE), CommandRow(kBottom, IDM_NEXTPAGE),
};

ButtonRecord s_aTabTable[CATEGORY_TAB_COUNT] = {
    TabRow(0), TabRow(1), TabRow(2), TabRow(3), TabRow(4), TabRow(5), TabRow(6), TabRow(7),
};

// Down the left edge, along the bottom, up the right edge.
ButtonRecord s_aSlotTable[STICKER_SLOT_COUNT] = {
    SlotRow(kLeft, 0),    SlotRow(kLeft, 1),    SlotRow(kLeft, 2),    SlotRow(kLeft, 3),
    SlotRow(kLeft, 4),    SlotRow(kLeft, 5),    SlotRow(kLeft, 6),    SlotRow(kLeft, 7),
    SlotRow(kLeft, 8),    SlotRow(kBottom, 9),  SlotRow(kBottom, 10), SlotRow(kBottom, 11),
    SlotRow(kBottom, 12), SlotRow(kBottom, 13), SlotRow(kBottom, 14), SlotRow(kBottom, 15),
    SlotRow(kBottom, 16), SlotRow(kBottom, 17), SlotRow(kBottom, 18), SlotRow(kRight, 19),
    SlotRow(kRight, 20),  SlotRow(kRight, 21),  SlotRow(kRight, 22),  SlotRow(kRight, 23),
    SlotRow(kRight, 24),  SlotRow(kRight, 25),  SlotRow(kRight, 26),  SlotRow(kRight, 27),
};

CBitmapButton* CommandButtonAt(int i) { return &g_aCommandButtons[i]; }
CBitmapButton* CategoryTabAt(int i) { return &g_aCategoryTabs[i]; }
CBitmapButton* StickerSlotAt(int i) { return &g_aStickerSlotButtons[i]; }

// These two stay down while their mode is active and are drawn by the latched rules; the other
// commands are down only while highlighted.
bool IsModeButton(int id) { return id == IDM_FLIP || id == IDM_REMOVE; }

// What TRUE shows depends on the button. A plain command button is drawn down, but a slot, and a
// tab or mode button that is not the current candidate, is drawn up, through the reset rules in
// DrawSlot and ChooseLatchedState. A null window is passed over.
void SetButtonState(HWND button, BOOL highlight) {
  if (button) SendMessage(button, BM_SETSTATE, highlight, 0);
}

// A slot shown peeled goes back to normal, now and at its next repaint.
void ResetPeeledSlot(HWND slot) {
  if (!slot) return;
  CStickerSlotButton::ForgetRelease(slot);
  SetButtonState(slot, TRUE);
}

// Pictures lie sheet by sheet, 28 to a sheet. The third tab (offset 2) and the sixth slot (offset
// 5) give 2 * 28 + 5 = 61.
int SlotPictureIndex(int category, int slotId) {
  return (category - IDM_CATEGORY_FIRST) * STICKER_SLOT_COUNT + (slotId - IDM_SLOT_FIRST);
}

}  // namespace

// Starts on the first tab with no mode chosen. Each group is given its number of pictures, its
// number of buttons and a way to reach its button objects; the two numbers differ only for the
// slots, where 28 buttons share the pictures of all sheets.
CBookScreen::CBookScreen()
    : m_nCategory(IDM_CATEGORY_FIRST),
      m_nTabCandidate(NO_BUTTON),
      m_bTabInside(0),
      m_nPressedSlot(NO_BUTTON),
      m_nActiveMode(NO_BUTTON),
      m_nCommandCandidate(NO_BUTTON),
      m_bCommandInside(0),
      m_nFlashing(NO_BUTTON),
      m_Commands(COMMAND_BUTTON_COUNT, COMMAND_BUTTON_COUNT, &CommandButtonAt),
      m_Tabs(CATEGORY_TAB_COUNT, CATEGORY_TAB_COUNT, &CategoryTabAt),
      m_Slots(STICKER_COUNT, STICKER_SLOT_COUNT, &StickerSlotAt) {}

CBookScreen::~CBookScreen() = default;

void CBookScreen::LoadBitmaps(HWND window) {
  s_BarsDescriptor.fileName = g_strTopBottomBandsFile;
  s_SidesDescriptor.fileName = g_strLeftRightBandsFile;
  s_PageLabelDescriptor.fileName = g_strPageLabelFile;
  // Cell i begins i label heights down the picture, so a scene index serves directly as a cell
  // number in PaintPageLabel.
  for (int i = 0; i < PAGE_LABEL_CELL_COUNT; ++i) {
    s_aPageLabelCells[i] =
        CellRect{0, PAGE_LABEL_PLACE.h * i, PAGE_LABEL_PLACE.w, PAGE_LABEL_PLACE.h};
  }
  m_Bars.SetDescriptor(&s_BarsDescriptor);
  m_Bars.Load(window);
  m_Sides.SetDescriptor(&s_SidesDescriptor);
  m_Sides.Load(window);
  m_PageLabel.SetDescriptor(&s_PageLabelDescriptor);
  m_PageLabel.Load(window);
}

void CBookScreen::PrepareButtons(HWND window) {
  for (int i = 0; i < COMMAND_BUTTON_COUNT; ++i) {
    s_aCommandDescriptors[i] = {2, i == 0 ? kQuitCells : kCommandCells,
                                g_astrCommandButtonFiles[i]};
  }
  for (int i = 0; i < CATEGORY_TAB_COUNT; ++i) {
    s_aTabDescriptors[i] = {2, kTabCells, g_astrCategoryTabFiles[i]};
  }
  // The files must be listed in the order SlotPictureIndex counts: all slots of the first tab,
  // then all of the second, and so on.
  for (int i = 0; i < STICKER_COUNT; ++i) {
    s_aSlotDescriptors[i] = {4, kSlotCells, g_astrSheetFiles[i]};
  }
  m_Commands.LoadAll(s_aCommandDescriptors, window);
  m_Tabs.LoadAll(s_aTabDescriptors, window);
  m_Slots.LoadAll(s_aSlotDescriptors, window);
  // Every sheet is read now, so that a damaged file is told at the start; only the sheet
  // shown keeps its sections, the others read their files again when their tab is chosen.
  for (int i = 0; i < STICKER_COUNT; ++i) {
    // The division gives the picture's sheet: pictures 0 to 27 belong to tab 0 and 28 to 55 to tab
    // 1. On the first tab, everything from 28 up is parked.
    if (i / STICKER_SLOT_COUNT != m_nCategory - IDM_CATEGORY_FIRST) m_Slots.GetPicture(i).Park();
  }
}

void CBookScreen::Paint(HDC dc) {
  m_Bars.DrawCell(dc, 0, POINT{TOP_BAR_PLACE.x, TOP_BAR_PLACE.y});
  m_Bars.DrawCell(dc, 1, POINT{BOTTOM_BAR_PLACE.x, BOTTOM_BAR_PLACE.y});
  m_Sides.DrawCell(dc, 0, POINT{LEFT_BAND_PLACE.x, LEFT_BAND_PLACE.y});
  m_Sides.DrawCell(dc, 1, POINT{RIGHT_BAND_PLACE.x, RIGHT_BAND_PLACE.y});
  PaintPageLabel(dc);
  if (Linked()) m_pScene->RedrawScene();
}

void CBookScreen::PaintPageLabel(HDC dc) {
  m_PageLabel.DrawCell(dc, Linked() ? m_pScene->GetSceneIndex() : 0,
                       POINT{PAGE_LABEL_PLACE.x, PAGE_LABEL_PLACE.y});
}

void CBookScreen::Activate(HWND window) {
  m_Commands.CreateButtons(window, s_aCommandTable);
  m_Commands.AttachAll();
  m_Tabs.CreateButtons(window, s_aTabTable);
  m_Tabs.AttachAll();
  m_Slots.CreateButtons(window, s_aSlotTable);
  m_Slots.AttachAll();
  // Marks the whole window for repainting, without erasing the background first.
  InvalidateRect(window, nullptr, FALSE);
}

void CBookScreen::Deactivate() {}

// The order of the tests matters. A candidate follows the mouse whatever else holds. The exact
// ODS_SELECTED tests come before the test for the current button, so BM_SETSTATE can bring up even
// the button that is still current; SelectCategory and SetActiveModeButton rely on this when they
// release the old one. -1 leaves the picture on screen alone, as when a button that is neither
// candidate nor current loses the focus (ODA_FOCUS with state 0).
int CBookScreen::ChooseLatchedState(UINT action, UINT itemState, int id, int& candidate, int inside,
                                    int current) {
  if (action == ODA_FOCUS && (itemState & ODS_FOCUS)) {
    candidate = id;
    return BUTTON_DOWN;
  }
  if (candidate == id) return inside ? BUTTON_DOWN : BUTTON_RESET;
  // BM_SETSTATE TRUE redraws with exactly ODS_SELECTED: the program's way to show a button up.
  if (action == ODA_SELECT && itemState == ODS_SELECTED) return BUTTON_RESET;
  if (action == ODA_DRAWENTIRE && itemState == ODS_SELECTED) return BUTTON_RESET;
  if (id != current && action == ODA_DRAWENTIRE && itemState == 0) return BUTTON_RESET;
  if (id == current) return BUTTON_DOWN;
  return -1;
}

void CBookScreen::DrawItem(const DRAWITEMSTRUCT* item, int id) {
  if (id >= IDM_QUIT && id <= IDM_NEXTPAGE) {
    const int state = IsModeButton(id)
                          ? ChooseLatchedState(item->itemAction, item->itemState, id,
                                               m_nCommandCandidate, m_bCommandInside, m_nActiveMode)
                          : ((item->itemState & ODS_SELECTED) ? BUTTON_DOWN : BUTTON_NORMAL);
    if (state < 0) return;
    m_Commands.DrawButton(item->hDC, state, id - IDM_QUIT, nullptr);
    return;
  }
  if (id >= IDM_CATEGORY_FIRST && id <= IDM_CATEGORY_LAST) {
    const int state = ChooseLatchedState(item->itemAction, item->itemState, id, m_nTabCandidate,
                                         m_bTabInside, m_nCategory);
    if (state < 0) return;
    m_Tabs.DrawButton(item->hDC, state, id - IDM_CATEGORY_FIRST, nullptr);
  }
}

// The picture is looked up from m_nCategory at each draw, so changing the category and redrawing
// is enough to show another sheet. Only the exact redraw that BM_SETSTATE TRUE causes overrides
// the state tracked by the slot's own button.
int CBookScreen::DrawSlot(const DRAWITEMSTRUCT* item, int id, int trackedState) {
  const int picture = SlotPictureIndex(m_nCategory, id);
  const bool reset = item->itemAction == ODA_SELECT && item->itemState == ODS_SELECTED;
  m_Slots.DrawButton(item->hDC, reset ? BUTTON_RESET : trackedState, picture, nullptr);
  return 1;
}

void CBookScreen::ReleasePressedSlot() {
  if (m_nPressedSlot != NO_BUTTON) {
    HWND slot = GetSlotWindow(m_nPressedSlot);
    // A repaint still waiting (the slot lost the focus at the peel, and the mouse input of the
    // carry comes first) draws the slot as it was released over, peeled: done before the
    // reset, it cannot come after it.
    if (slot) UpdateWindow(slot);
    ResetPeeledSlot(slot);
  }
  m_nPressedSlot = NO_BUTTON;
}

void CBookScreen::SetActiveModeButton(int id) {
  // The old button is released while m_nActiveMode still names it; NO_BUTTON as id releases it and
  // leaves no mode active.
  if (m_nActiveMode != NO_BUTTON && m_nActiveMode != id) {
    SetButtonState(GetCommandWindow(m_nActiveMode), TRUE);
  }
  // A mode's first choice shows its hint before the mode is set: the dialog took the focus
  // from the clicked button, whose redraw then showed it up. Redraw it now that it is active.
  if (id != NO_BUTTON && id != m_nActiveMode) {
    // InvalidateRect only marks the button. It is drawn later, when m_nActiveMode already holds
    // id, and so comes out down.
    if (HWND button = GetCommandWindow(id)) InvalidateRect(button, nullptr, FALSE);
  }
  m_nActiveMode = id;
}

bool CBookScreen::CommandWaitsForFlash(int id) {
  return id == IDM_QUIT || id == IDM_PRINT || id == IDM_INFO;
}

// With info still flashing, a key for the next page first posts IDM_INFO and then IDM_NEXTPAGE.
// When the button has no window there is no flash to wait for, and every command is posted at
// once.
void CBookScreen::PressButton(HWND window, int id) {
  // A flash still on ends first, its waiting command posted before this one.
  EndPressFlash(window);
  HWND button = GetCommandWindow(id);
  SetButtonState(button, TRUE);
  const bool waits = button && CommandWaitsForFlash(id);
  if (button) {
    // A timer, not a pause: the thread goes on presenting, so the pressed picture reaches
    // the screen and stays there for the flash.
    m_nFlashing = id;
    SetTimer(window, kPressFlashTimer, kPressFlashMs, &CBookScreen::PressFlashTimer);
  }
  if (!waits) PostMessage(window, WM_COMMAND, id, 0);
}

void CBookScreen::EndPressFlash(HWND window) {
  // KillTimer does not take back a WM_TIMER already in the queue; if no flash is on when it
  // arrives, it ends here.
  if (m_nFlashing == NO_BUTTON) return;
  KillTimer(window, kPressFlashTimer);
  const int id = m_nFlashing;
  // Cleared before the redraw and the post, so that a further call finds no flash and cannot post
  // the command twice.
  m_nFlashing = NO_BUTTON;
  SetButtonState(GetCommandWindow(id), FALSE);
  if (CommandWaitsForFlash(id)) PostMessage(window, WM_COMMAND, id, 0);
}

// A timer callback gets no object, so the flash is ended on the global screen; a flash started on
// another instance would not be.
void CALLBACK CBookScreen::PressFlashTimer(HWND window, UINT, UINT_PTR, DWORD) {
  g_BookScreen.EndPressFlash(window);
}

// The mode is set first, so that the redraws find id current: TRUE draws the button up, then FALSE
// falls through to the current-button rule and leaves it down. It stays down with its mode, so no
// timer is needed.
void CBookScreen::PressModeButton(HWND window, int id) {
  EndPressFlash(window);
  SetActiveModeButton(id);
  HWND button = GetCommandWindow(id);
  SetButtonState(button, TRUE);
  SetButtonState(button, FALSE);
  PostMessage(window, WM_COMMAND, id, 0);
}

int CBookScreen::SelectCategory(HWND window, int id) {
  if (Linked()) m_pSound->PlaySound(window, SOUND_SELECT);
  if (id != m_nCategory) {
    // The old tab must be released and its sheet parked before m_nCategory changes, because both
    // steps look up the old category through it. Choosing the tab already shown skips all this and
    // only plays the sound and moves the focus.
    SetButtonState(GetTabWindow(m_nCategory), TRUE);
    for (int slot = IDM_SLOT_FIRST; slot <= IDM_SLOT_LAST; ++slot)
      m_Slots.GetPicture(SlotPictureIndex(m_nCategory, slot)).Park();
    m_nCategory = id;
    ReleasePressedSlot();
    // Each slot redraws with the new sheet and ends at its normal picture.
    for (int slot = IDM_SLOT_FIRST; slot <= IDM_SLOT_LAST; ++slot) {
      HWND button = GetSlotWindow(slot);
      // The FALSE clears the highlight, so the TRUE after it is a change whatever state the slot
      // was in before, and DrawSlot turns it into the reset picture.
      SetButtonState(button, TRUE);
      SetButtonState(button, FALSE);
      SetButtonState(button, TRUE);
    }
  }
  // Takes the focus off the clicked tab, so that keys go to the given window again.
  SetFocus(window);
  return 1;
}

// Peeling ends any active mode first. The slot is then recorded as pressed, the sound and the
// one-time hint come next, and the scene receives the sticker last, at the cursor's place in its
// own window.
int CBookScreen::PeelSticker(HWND window, int id) {
  SetActiveModeButton(NO_BUTTON);
  if (Linked() && m_pScene->GetSpriteCount() >= MAX_SPRITES) {
    ShowBitmapDialog(window, DIALOG_SMALL, BitmapDialogProc, NO_MORE_STICKERS_BITMAP);
    // Nothing is peeled from a full scene, but the clicked slot may show its peeled picture.
    // Recording it as pressed lets ReleasePressedSlot put that picture back.
    m_nPressedSlot = id;
    ReleasePressedSlot();
    SetFocus(window);
    return 1;
  }
  if (m_nPressedSlot != NO_BUTTON && m_nPressedSlot != id) {
    ResetPeeledSlot(GetSlotWindow(m_nPressedSlot));
  }
  // The slot keeps its peeled picture until ReleasePressedSlot.
  m_nPressedSlot = id;
  if (Linked()) m_pSound->PlaySound(window, SOUND_PEEL);
  if (g_nShowNewStickerHint) {
    ShowBitmapDialog(window, DIALOG_SMALL, BitmapDialogProc, NEW_STICKER_HINT_BITMAP);
    // The flag is cleared before the options are saved, so that the saved state has the hint off.
    g_nShowNewStickerHint = 0;
    CInitialization options;
    options.Save();
  }
  HWND scene = Linked() ? m_pWindow->GetSceneWindow() : nullptr;
  POINT cursor{0, 0};
  // Read only now because the hint is modal: the mouse may have moved far from the slot while it
  // was open.
  GetCursorPos(&cursor);
  ScreenToClient(scene, &cursor);
  if (Linked()) m_pScene->PeelSticker(scene, SlotPictureIndex(m_nCategory, id), cursor.x, cursor.y);
  SetFocus(window);
  return 1;
}

HWND CBookScreen::GetCommandWindow(int id) const {
  return m_Commands.GetButtonWindow(id - IDM_QUIT);
}

HWND CBookScreen::GetTabWindow(int id) const {
  return m_Tabs.GetButtonWindow(id - IDM_CATEGORY_FIRST);
}

// Slot windows go by place alone, index 0 to 27 on every tab; the category matters only for
// pictures.
HWND CBookScreen::GetSlotWindow(int id) const {
  return m_Slots.GetButtonWindow(id - IDM_SLOT_FIRST);
}

const ButtonRecord* GetCommandButtonTable() { return s_aCommandTable; }
const ButtonRecord* GetCategoryTabTable() { return s_aTabTable; }
const ButtonRecord* GetStickerSlotTable() { return s_aSlotTable; }
const BitmapDescriptor* GetCommandDescriptors() { return s_aCommandDescriptors; }
const BitmapDescriptor* GetCategoryTabDescriptors() { return s_aTabDescriptors; }
const BitmapDescriptor* GetSlotDescriptors() { return s_aSlotDescriptors; }
