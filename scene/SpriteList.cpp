/*
 * Keeps the sprites in a deque by ascending layer and turns their reports into re-sorts or dirty
 * rectangles. Add attaches the shared observer and Remove detaches it, so a layer report travels
 * from the sprite through the observer into Reorder, which is a Remove followed by an Add. Hit
 * tests walk from the front, while First and Next walk an index from the back, so a caller drawing
 * in that order puts nearer sprites over farther ones.
 */
#include "scene/SpriteList.h"

#include <algorithm>

#include "imaging/OffScreenBufferView.h"
#include "diag/Diagnostics.h"

CSpriteListObserver::CSpriteListObserver() : m_pList(nullptr), m_pView(nullptr) {}

void CSpriteListObserver::AddDirty(const RECT* rect) {
  if (m_pView && rect) m_pView->AddDirtyRect(*rect);
}

void CSpriteListObserver::OnSpriteEvent(CSprite* sprite, unsigned events, const RECT* first,
                                        const RECT* second) {
  // The first bit set decides; a report is meant to carry only one.
  if (events & SPRITE_LAYER_CHANGED) {
    if (m_pList) m_pList->Reorder(sprite);
    AddDirty(first);
  } else if (events & SPRITE_MOVED) {
    AddDirty(first);
    AddDirty(second);
  } else if (events & (SPRITE_FRAME_CHANGED | SPRITE_REDRAW)) {
    AddDirty(first);
  }
}

CSpriteList::CSpriteList() : m_nCursor(-1) { m_Observer.m_pList = this; }

CSpriteList::~CSpriteList() { Clear(); }

void CSpriteList::SetView(COffScreenBufferView* view) { m_Observer.m_pView = view; }

int CSpriteList::Add(CSprite* sprite) {
  sprite->SetObserver(&m_Observer);
  // The list is always in layer order (a layer change re-adds the sprite), so the new sprite
  // goes ahead of every sprite of its layer, where a stable sort would put it from the front.
  const int newLayer = sprite->GetLayer();
  // With layers 1, 3, 11, 12 in the list, a new sprite of layer 10 lands before 11, and the loop
  // below then numbers the stickers 11, 12, 13.
  m_Sprites.insert(std::lower_bound(m_Sprites.begin(), m_Sprites.end(), newLayer,
                                    [](CSprite* s, int l) { return s->GetLayer() < l; }),
                   sprite);
  int layer = FIRST_STICKER_LAYER;
  for (CSprite* s : m_Sprites) {
    // The quiet setter sends no report, so this walk cannot re-enter Reorder and change the deque
    // under the loop.
    if (s->GetLayer() > 9) s->SetLayerQuietly(layer++);
  }
  return 1;
}

CSprite* CSpriteList::Remove(CSprite* sprite) {
  auto it = std::find(m_Sprites.begin(), m_Sprites.end(), sprite);
  if (it == m_Sprites.end()) return nullptr;
  m_Sprites.erase(it);
  sprite->SetObserver(nullptr);
  return sprite;
}

void CSpriteList::Reorder(CSprite* sprite) {
  if (Remove(sprite))
    Add(sprite);
  else
    LogMessage("CSpriteList::Reorder(): Unable to find sprite");
}

CSprite* CSpriteList::HitTest(int x, int y) {
  for (CSprite* s : m_Sprites) {
    if (s->HitTest(x, y)) return s;
  }
  return nullptr;
}

void CSpriteList::Clear() {
  while (!m_Sprites.empty()) {
    CSprite* s = m_Sprites.front();
    m_Sprites.pop_front();
    delete s;
  }
  m_nCursor = -1;
}

int CSpriteList::GetCount() { return static_cast<int>(m_Sprites.size()); }

CSprite* CSpriteList::First() {
  m_nCursor = static_cast<int>(m_Sprites.size()) - 1;
  return m_nCursor >= 0 ? m_Sprites[m_nCursor] : nullptr;
}

CSprite* CSpriteList::Next() {
  // Index 0 means the front sprite was already returned, so the walk ends there: three sprites
  // give 2, 1, 0, then null.
  if (m_nCursor <= 0 || m_nCursor > static_cast<int>(m_Sprites.size())) {
    m_nCursor = -1;
    return nullptr;
  }
  --m_nCursor;
  return m_Sprites[m_nCursor];
}

CSprite* CSpriteList::Front() { return m_Sprites.empty() ? nullptr : m_Sprites.front(); }
