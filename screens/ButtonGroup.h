// CButtonGroup: the buttons of one kind and their pictures. It creates the owner-drawn
// button windows from a table, attaches each to object i of its kind, and draws picture i
// in a given state. It owns the pictures; the table and the kind's objects are static data
// owned by the screens. Windows-only.
#pragma once

#include <memory>

#include "imaging/StateBitmap.h"
#include "base/Platform.h"

class CBitmapButton;

// One row of a button table.
struct ButtonRecord {
  HWND hWnd;       // null until the button is created
  int nSide;       // 0 top, 1 bottom, 2 left, 3 right
  int nCommandID;  // the control ID, sent as the WM_COMMAND ID
  int x;
  int y;
  int width;
  int height;
};

class CButtonGroup {
 public:
  // objectAt(i) is the kind's object for button i.
  CButtonGroup(int pictureCount, int buttonCount, CBitmapButton* (*objectAt)(int));
  // Detaches every button, then frees the pictures.
  virtual ~CButtonGroup();
  virtual void AttachAll();
  virtual void DetachAll();

  // Points picture i at descriptor i and loads it.
  void LoadAll(const BitmapDescriptor* descriptors, HWND window);
  // Creates the button windows of the table in parent and keeps the table.
  void CreateButtons(HWND parent, ButtonRecord* table);
  // SetState of picture `picture` at the point, (0, 0) when none is given.
  int DrawButton(HDC dc, int state, int picture, const POINT* point);

  CStateBitmap& GetPicture(int i) { return m_aPictures[i]; }
  // The window of button i, or null before the buttons exist.
  HWND GetButtonWindow(int i) const;

 private:
  CButtonGroup(const CButtonGroup&) = delete;
  CButtonGroup& operator=(const CButtonGroup&) = delete;

  std::unique_ptr<CStateBitmap[]> m_aPictures;
  int m_nPictures;
  int m_nButtons;
  ButtonRecord* m_pTable;
  CBitmapButton* (*m_pObjectAt)(int);
};
