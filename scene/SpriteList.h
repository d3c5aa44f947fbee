// CSpriteList: every sprite of the scene, stickers and decorations, in depth order.
//
// The list owns its sprites and is the one observer of all of them. It keeps them sorted by
// layer, nearest (smallest layer) at the front, and renumbers the stickers (layers above 9)
// 11, 12, 13, ... from the front after every insertion, so that a sprite added with the
// default layer 10 becomes the nearest sticker while the decorations (layers 1 to 4) stay in
// front of all stickers. Its observer turns each sprite report into a re-sort or into dirty
// rectangles of the off-screen view.
#pragma once

#include <deque>

#include "scene/SceneLimits.h"
#include "scene/Sprite.h"

class COffScreenBufferView;
class CSpriteList;

// Layer of the nearest sticker after a renumbering.
constexpr int FIRST_STICKER_LAYER = 11;

class CSpriteListObserver : public CSpriteObserver {
 public:
  CSpriteListObserver();
  void OnSpriteEvent(CSprite* sprite, unsigned events, const RECT* first,
                     const RECT* second) override;

  CSpriteList* m_pList;
  COffScreenBufferView* m_pView;  // not owned; null until SetView

 private:
  void AddDirty(const RECT* rect);
};

class CSpriteList {
 public:
  CSpriteList();
  virtual ~CSpriteList();
  CSpriteList(const CSpriteList&) = delete;
  CSpriteList& operator=(const CSpriteList&) = delete;

  void SetView(COffScreenBufferView* view);
  // Takes ownership; the sprite is sorted in and the stickers renumbered. Always 1.
  int Add(CSprite* sprite);
  // Hands ownership back (observer detached); null when the sprite is not in the list.
  CSprite* Remove(CSprite* sprite);
  void Reorder(CSprite* sprite);
  // The nearest sprite with an opaque pixel under the point, or null.
  CSprite* HitTest(int x, int y);
  void Clear();
  int GetCount();
  // Farthest first. One cursor per list: no other iteration, Add, Remove or Clear in between.
  CSprite* First();
  CSprite* Next();
  CSprite* Front();

 private:
  std::deque<CSprite*> m_Sprites;  // nearest at the front
  CSpriteListObserver m_Observer;
  // Index of the sprite First/Next returned last; -1 when the iteration is over.
  int m_nCursor;
};
