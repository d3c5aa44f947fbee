// CTitleScreen: the screen shown after start-up, a picture over a tiled background with a
// single Start button. It owns its two pictures and the Start button's group; the pictures
// stay loaded after the book screen takes over. Windows-only.
#pragma once

#include "imaging/CellDIBSection.h"
#include "screens/ButtonGroup.h"
#include "screens/Screen.h"

class CTitleScreen : public CScreen {
 public:
  CTitleScreen();
  ~CTitleScreen() override;
  void LoadBitmaps(HWND window) override;
  void Paint(HDC dc) override;
  void Activate(HWND window) override;
  void Deactivate() override;
  void DrawItem(const DRAWITEMSTRUCT* item, int id) override;
  int DrawSlot(const DRAWITEMSTRUCT* item, int id, int trackedState) override;
  void ReleasePressedSlot() override;

  const CCellDIBSection& GetTitlePicture() const { return m_TitlePicture; }
  const CCellDIBSection& GetBackgroundTile() const { return m_BackgroundTile; }

 private:
  CCellDIBSection m_TitlePicture;
  CCellDIBSection m_BackgroundTile;
  CButtonGroup m_Buttons;
};

extern CTitleScreen g_TitleScreen;
