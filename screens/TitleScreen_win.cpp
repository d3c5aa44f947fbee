#include "screens/TitleScreen.h"

#include "files/DataFiles.h"
#include "screens/PanelButtons.h"
#include "resources/Assets.h"

namespace {

const CellRect kTitleCells[] = {{0, 0, TITLE_PICTURE_PLACE.w, TITLE_PICTURE_PLACE.h}};
// The tile's cell is the title picture's rectangle; clipping leaves its top-left 8 x 8 block.
const CellRect kTileCells[] = {{0, 0, TITLE_PICTURE_PLACE.w, TITLE_PICTURE_PLACE.h}};
const CellRect kStartCells[] = {
    {0, 0, START_BUTTON_PLACE.w, START_BUTTON_PLACE.h},
    {0, START_BUTTON_PLACE.h, START_BUTTON_PLACE.w, START_BUTTON_PLACE.h}};

BitmapDescriptor s_TitleDescriptor = {1, kTitleCells, ""};
BitmapDescriptor s_TileDescriptor = {1, kTileCells, ""};
BitmapDescriptor s_StartDescriptor = {2, kStartCells, ""};

ButtonRecord s_aTitleTable[TITLE_BUTTON_COUNT] = {
    {nullptr, 0, IDM_START, START_BUTTON_PLACE.x, START_BUTTON_PLACE.y, START_BUTTON_PLACE.w,
     START_BUTTON_PLACE.h},
};

// Handed to the group as a function pointer and called when it attaches or detaches, not when the
// screen is constructed.
CBitmapButton* TitleButtonAt(int i) { return &g_aTitleButtons[i]; }

}  // namespace

CTitleScreen::CTitleScreen() : m_Buttons(TITLE_BUTTON_COUNT, TITLE_BUTTON_COUNT, &TitleButtonAt) {}

// Members go in reverse order of declaration, so the group detaches the Start button before the
// two pictures are destroyed.
CTitleScreen::~CTitleScreen() = default;

void CTitleScreen::LoadBitmaps(HWND window) {
  // The names come from tables that are initialised statically too, so they are read here.
  s_TitleDescriptor.fileName = g_strTitlePictureFile;
  s_TileDescriptor.fileName = g_strTitlePatternFile;
  m_TitlePicture.SetDescriptor(&s_TitleDescriptor);
  m_TitlePicture.Load(window);
  m_BackgroundTile.SetDescriptor(&s_TileDescriptor);
  m_BackgroundTile.Load(window);
}

void CTitleScreen::Paint(HDC dc) { PaintTiledBackground(dc, m_TitlePicture, m_BackgroundTile); }

void CTitleScreen::Activate(HWND window) {
  s_StartDescriptor.fileName = g_strStartButtonFile;
  m_Buttons.LoadAll(&s_StartDescriptor, window);
  m_Buttons.CreateButtons(window, s_aTitleTable);
  m_Buttons.AttachAll();
  InvalidateRect(window, nullptr, FALSE);
}

void CTitleScreen::Deactivate() {
  // The object stays registered; no message reaches the destroyed handle.
  if (s_aTitleTable[0].hWnd) {
    DestroyWindow(s_aTitleTable[0].hWnd);
    s_aTitleTable[0].hWnd = nullptr;
  }
  // The book covers the whole screen: the title's pictures are read again if it comes back.
  m_TitlePicture.Park();
  m_BackgroundTile.Park();
}

void CTitleScreen::DrawItem(const DRAWITEMSTRUCT* item, int id) {
  const int state = (item->itemState & ODS_SELECTED) ? BUTTON_DOWN : BUTTON_NORMAL;
  // The ID becomes a picture index: 1000 gives 0, the only picture, while 1001 gives 1, which
  // DrawButton rejects by returning 0. The null point draws at (0, 0) of the button's own DC.
  m_Buttons.DrawButton(item->hDC, state, id - IDM_START, nullptr);
}

int CTitleScreen::DrawSlot(const DRAWITEMSTRUCT*, int, int) { return 0; }

void CTitleScreen::ReleasePressedSlot() {}
