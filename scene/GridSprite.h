// CGridSprite: a sprite whose picture is a sheet of equal frames in rows and columns, showing
// one frame at a time. The scene's four corner decorations are one such picture with four
// frames side by side.
//
// A frame is an offset into the one picture: nothing is copied or cut out. The frame size is
// fixed by SetRows/SetColumns from the picture loaded at that moment. A grid sprite is never
// drawn mirrored and never hidden: those flags only travel with its record.
#pragma once

#include "scene/Sprite.h"

class CGridSprite : public CSprite {
 public:
  CGridSprite(int serial, int stickerId);
  ~CGridSprite() override;

  // The shown frame's place on the scene.
  void GetRect(RECT* rect) override;
  void Draw(CImage24* dest, const RECT* clip) override;
  int HitTest(int x, int y) override;

  virtual int GetRows();
  virtual int GetColumns();
  virtual int GetRow();
  virtual int GetColumn();
  // 1 when the count was accepted; the shown row or column goes back to 0, unreported.
  virtual int SetRows(int rows);
  virtual int SetColumns(int columns);
  // 1 when the shown frame changed.
  virtual int SetRow(int row);
  virtual int SetColumn(int column);
  virtual int GetFrameHeight();
  virtual int GetFrameWidth();

 protected:
  int m_nRows;
  int m_nColumns;
  int m_nRow;
  int m_nColumn;
  int m_nFrameHeight;
  int m_nFrameWidth;

 private:
  void ReportFrameChanged();
};
