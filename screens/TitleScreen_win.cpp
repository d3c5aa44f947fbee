#include "screens/TitleScreen.h"

#include "files/DataFiles.h"
#include "screens/PanelButtons.h"
#include "resources/Assets.h"

namespace {

const CellRect kTitleCells[] = {{0, 0, TITLE_PICTURE_PLACE.w, TITLE_PICTURE_PLACE.h}};
// The tile's cell is the title picture's rectangle; clipping leaves its top-left 8 x 8 block.
const CellRect kTileCells[] = {{0, 0, TITLE_PICTURE_PLACE.w, TITLE_PICTURE_PLACE.h}};
const CellRect kStartCells[] = {{0, 0, START_BUTTON_PLACE.w, START_BUTTON_PLACE.h},
                                {0, START_BUTTON_PLACE.h, START_BUTTON_PLACE.w, START_BUTTON_PLACE.h}};

BitmapDescriptor g_TitleDescriptor = {1, kTitleCells, ""};
BitmapDescriptor g_TileDescriptor = {1, kTileCells, ""};
BitmapDescriptor g_StartDescriptor = {2, kStartCells, ""};

ButtonRecord g_aTitleTable[TITLE_BUTTON_COUNT] = {
    {nullptr, 0, IDM_START, START_BUTTON_PLACE.x, START_BUTTON_PLACE.y, START_BUTTON_PLACE.w,
     START_BUTTON_PLACE.h},
};

CBitmapButton* TitleButtonAt(int i) { return &g_aTitleButtons[i]; }


}  // namespace

CTitleScreen::CTitleScreen() : m_Buttons(TITLE_BUTTON_COUNT, TITLE_BUTTON_COUNT, &TitleButtonAt) {}

CTitleScreen::~CTitleScreen() = default;

void CTitleScreen::LoadBitmaps(HWND window) {
  // The names come from tables that are initialised statically too, so they are read here.
  g_TitleDescriptor.fileName = g_strTitlePictureFile;
  g_TileDescriptor.fileName = g_strTitlePatternFile;
  m_TitlePicture.SetDescriptor(&g_TitleDescriptor);
  m_TitlePicture.Load(window);
  m_BackgroundTile.SetDescriptor(&g_TileDescriptor);
  m_BackgroundTile.Load(window);
}

void CTitleScreen::Paint(HDC dc) { PaintTiledBackground(dc, m_TitlePicture, m_BackgroundTile); }

void CTitleScreen::Activate(HWND window) {
  g_StartDescriptor.fileName = g_strStartButtonFile;
  m_Buttons.LoadAll(&g_StartDescriptor, window);
  m_Buttons.CreateButtons(window, g_aTitleTable);
  m_Buttons.AttachAll();
  InvalidateRect(window, nullptr, FALSE);
}

void CTitleScreen::Deactivate() {
  // The object stays registered; no message reaches the destroyed handle.
  if (g_aTitleTable[0].hWnd) {
    DestroyWindow(g_aTitleTable[0].hWnd);
    g_aTitleTable[0].hWnd = nullptr;
  }
  // The book covers the whole screen: the title's pictures are read again if it comes back.
  m_TitlePicture.Park();
  m_BackgroundTile.Park();
}

void CTitleScreen::DrawItem(const DRAWITEMSTRUCT* item, int id) {
  const int state = (item->itemState & ODS_SELECTED) ? BUTTON_DOWN : BUTTON_NORMAL;
  m_Buttons.DrawButton(item->hDC, state, id - IDM_START, nullptr);
}

int CTitleScreen::DrawSlot(const DRAWITEMSTRUCT*, int, int) { return 0; }

void CTitleScreen::ReleasePressedSlot() {}
