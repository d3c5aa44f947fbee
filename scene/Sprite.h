// CSprite: one picture placed on the scene, a sticker or (through CGridSprite) a corner
// decoration.
//
// A sprite is its own picture (a CImage24) plus a position, a depth layer, a colour key that
// makes the picture's background transparent, a flipped flag that mirrors it left to right and
// a visible flag. It knows nothing of lists or windows: every change that needs a repaint or a
// re-sort is reported to one observer, with exactly one event bit per report. It writes and
// reads its 20-byte record (sticker id, x, y, layer, flipped) through the archive streams.
#pragma once

#include <string>

#include "files/Archive.h"
#include "imaging/Image24.h"
#include "base/Platform.h"

class CFileManager;
class CPictureCache;
class CSprite;

// Event bits of CSpriteObserver::OnSpriteEvent; each report carries exactly one.
enum : unsigned {
  SPRITE_LAYER_CHANGED = 1,
  SPRITE_MOVED = 2,
  SPRITE_FRAME_CHANGED = 4,
  SPRITE_REDRAW = 8,
};

// Layer of a new sprite; stickers are renumbered from one above it (CSpriteList).
constexpr int DEFAULT_LAYER = 10;
// Magenta: the sticker pictures' transparent colour.
constexpr COLORREF SPRITE_COLOR_KEY = 0x00FF00FF;

class CSpriteObserver {
 public:
  // The rectangles belong to the reporting call and are valid only during it.
  virtual void OnSpriteEvent(CSprite* sprite, unsigned events, const RECT* first,
                             const RECT* second) = 0;

 protected:
  ~CSpriteObserver() = default;
};

class CSprite : public CImage24, public CSerializable {
 public:
  CSprite(int serial, int stickerId, const POINT* position);
  CSprite();
  ~CSprite() override;

  // The sprite's place on the scene: (x, y, x + width, y + height).
  void GetRect(RECT* rect) override;
  virtual int GetX();
  virtual int GetY();
  virtual int GetLayer();
  // Only for the list's renumbering: no report.
  virtual void SetLayerQuietly(int layer);
  virtual void Draw(CImage24* dest, const RECT* clip);
  virtual int LoadFromFile(CFileManager& file);
  virtual int LoadFromName(const std::string& name);
  // LoadFromName through the cache: the picture is read once and shared with every sprite
  // loaded from the same file; failures log as LoadFromName's.
  int LoadFromCache(CPictureCache& pictures, const std::string& name);
  virtual void OnLoaded();
  virtual void MoveTo(int x, int y);
  virtual void SetLayer(int layer);
  virtual int HitTest(int x, int y);
  virtual void SetObserver(CSpriteObserver* observer);
  virtual void RequestRedraw(const RECT* rect);
  virtual int GetSerial();
  virtual int GetStickerId();
  virtual int IsVisible();
  virtual int IsHidden();
  virtual void Show();
  virtual void Hide();
  virtual void SetVisible(int visible);
  virtual void ToggleFlip();
  virtual void SetFlipped(int flipped);
  virtual int IsFlipped();
  // Archive failures (thrown texts) are left to the caller.
  virtual void SaveRecordFile(const std::string& path);
  virtual void LoadRecordFile(const std::string& path);

  void Serialize(COutArchive& out) override;
  void DeSerialize(CInArchive& in) override;

 protected:
  int m_nX;
  int m_nY;
  int m_nLayer;
  COLORREF m_crKey;
  CSpriteObserver* m_pObserver;
  int m_nSerial;
  int m_nStickerId;
  int m_bVisible;
  int m_bFlipped;
};
