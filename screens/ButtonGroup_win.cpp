/*
 * Ties table rows, static button objects and pictures together by index. The calls build on one
 * another: CreateButtons writes the window handles into the rows, and AttachAll then hands each
 * handle to its object. Drawing needs only the pictures that LoadAll filled.
 */
#include "screens/ButtonGroup.h"

#include "screens/BitmapButton.h"

CButtonGroup::CButtonGroup(int pictureCount, int buttonCount, CBitmapButton* (*objectAt)(int))
    : m_aPictures(new CStateBitmap[pictureCount]),
      m_nPictures(pictureCount),
      m_nButtons(buttonCount),
      m_pTable(nullptr),
      m_pObjectAt(objectAt) {}

CButtonGroup::~CButtonGroup() { CButtonGroup::DetachAll(); }

void CButtonGroup::AttachAll() {
  if (!m_pTable) return;
  // Without a table there are no handles to attach, so a call before CreateButtons does nothing.
  for (int i = 0; i < m_nButtons; ++i) m_pObjectAt(i)->SubclassWindow(m_pTable[i].hWnd);
}

void CButtonGroup::DetachAll() {
  for (int i = 0; i < m_nButtons; ++i) m_pObjectAt(i)->SubclassWindow(nullptr);
}

void CButtonGroup::LoadAll(const BitmapDescriptor* descriptors, HWND window) {
  for (int i = 0; i < m_nPictures; ++i) {
    m_aPictures[i].SetDescriptor(&descriptors[i]);
    m_aPictures[i].Load(window);
  }
}

void CButtonGroup::CreateButtons(HWND parent, ButtonRecord* table) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtr(parent, GWLP_HINSTANCE));
  for (int i = 0; i < m_nButtons; ++i) {
    ButtonRecord& row = table[i];
    row.hWnd = CreateWindowExA(
        0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, row.x, row.y, row.width, row.height,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.nCommandID)), instance, nullptr);
  }
  // The table is kept by address, so it must outlive its use here.
  m_pTable = table;
}

int CButtonGroup::DrawButton(HDC dc, int state, int picture, const POINT* point) {
  // With one picture, command 1003 less a base of 1000 gives 3 and draws nothing.
  if (picture < 0 || picture >= m_nPictures) return 0;
  const POINT origin = point ? *point : POINT{0, 0};
  return m_aPictures[picture].SetState(dc, state, &origin);
}

HWND CButtonGroup::GetButtonWindow(int i) const {
  if (!m_pTable || i < 0 || i >= m_nButtons) return nullptr;
  return m_pTable[i].hWnd;
}
