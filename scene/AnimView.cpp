#include "scene/AnimView.h"

#include "files/Initialization.h"
#include "scene/AnimDoc.h"
#include "scene/SpriteList.h"
#include "diag/Diagnostics.h"

CAnimView::CAnimView() = default;

CAnimView::~CAnimView() = default;

int CAnimView::CursorMode() { return Linked() ? m_pCursor->GetCursorMode() : CURSOR_ARROW; }

void CAnimView::SetCursorMode(int mode) {
  if (Linked()) m_pCursor->SetCursorMode(mode);
}

void CAnimView::ApplyCursor() {
  if (Linked()) m_pCursor->ApplyCursor();
}

void CAnimView::PlaySound(HWND window, int index) {
  if (Linked()) m_pSound->PlaySound(window, index);
}

void CAnimView::SetDocument(CAnimDocBase* document) { m_pDocument = document; }

void CAnimView::Compose(const RECT* rect) {
  if (!m_pDocument || !m_pBuffer) return;
  RECT r = {0, 0, 0, 0};
  CImage24* background = m_pDocument->GetBackground();
  if (background) {
    background->GetRect(&r);
    if (rect) {
      const RECT whole = r;
      IntersectRect(&r, &whole, rect);
    }
    if (!IsRectEmpty(&r))
      background->Blit(m_pBuffer.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, r.left,
                       r.top, IMAGE24_NO_KEY);
  } else if (rect) {
    r = *rect;
  } else {
    GetViewRect(&r);
  }
  // Every sprite is clipped to r: off the background (a sprite placed far away by its save
  // file) nothing would be drawn.
  if (IsRectEmpty(&r)) return;
  // Farthest first, so nearer sprites and finally the decorations are drawn over the others.
  CSpriteList& list = m_pDocument->GetSpriteList();
  for (CSprite* sprite = list.First(); sprite; sprite = list.Next())
    sprite->Draw(m_pBuffer.get(), &r);
}

void CAnimView::CentreSprite(CSprite* sprite, int x, int y) {
  sprite->MoveTo(x - sprite->GetWidth() / 2, y - sprite->GetHeight() / 2);
  m_nGrabX = x - sprite->GetX();
  m_nGrabY = y - sprite->GetY();
}

void CAnimView::BeginDrag(HWND window, int x, int y, CSprite* sprite) {
  m_bDragging = 1;
  m_pDragged = sprite;
  m_bPeelDrag = true;
  if (Linked()) m_pWindow->Capture(window);
  // Hidden with the latch set: only the sticker follows the mouse.
  SetCursorMode(CURSOR_HIDDEN);
  ApplyCursor();
  CentreSprite(sprite, x, y);
}

void CAnimView::OnLButtonDown(HWND window, unsigned, int x, int y) {
  // While anything is dragged a left press drops it, whatever the mode.
  if (m_bDragging) {
    DropSprite(window);
    return;
  }
  const int mode = CursorMode();
  if (mode == CURSOR_REMOVE) {
    RemoveSpriteAt(window, x, y);
    SetCursorMode(CURSOR_ARROW);
    ApplyCursor();
    return;
  }
  if (mode == CURSOR_FLIP) {
    FlipSpriteAt(window, x, y);
    SetCursorMode(CURSOR_HAND);
    ApplyCursor();
    return;
  }
  if (!m_pDocument) return;
  m_pDragged = m_pDocument->GetSpriteList().HitTest(x, y);
  if (m_pDragged) {
    m_bDragging = 1;
    m_bPeelDrag = false;
    // Layer 10 re-sorts it in front of every sticker.
    m_pDragged->SetLayer(DEFAULT_LAYER);
    SetCursorMode(CURSOR_HAND2);
    ApplyCursor();
    CentreSprite(m_pDragged, x, y);
    PlaySound(window, SOUND_PEEL);
    if (Linked()) {
      m_pWindow->Capture(window);
      m_pWindow->ConfineCursor(window);
    }
  }
  if (Linked()) m_pWindow->Capture(window);
}

void CAnimView::OnMouseMove(HWND window, unsigned, int x, int y) {
  if (m_bDragging) {
    if (m_pDragged) m_pDragged->MoveTo(x - m_nGrabX, y - m_nGrabY);
    if (x < 0 || x > SCENE_WIDTH || y < 0 || y > SCENE_HEIGHT) {
      // The sprite keeps the unclamped place; only the cursor is pulled back to the edge.
      const int cx = x < 0 ? 0 : (x > SCENE_WIDTH ? SCENE_WIDTH : x);
      const int cy = y < 0 ? 0 : (y > SCENE_HEIGHT ? SCENE_HEIGHT : y);
      if (Linked()) m_pWindow->SetCursorToClientPoint(window, cx, cy);
    }
    ApplyCursor();
    return;
  }
  const int mode = CursorMode();
  if (mode == CURSOR_REMOVE || mode == CURSOR_FLIP) return;
  const bool over = m_pDocument && m_pDocument->GetSpriteList().HitTest(x, y);
  // No Apply: the window shows the mode's cursor on its next WM_SETCURSOR.
  SetCursorMode(over ? CURSOR_HAND : CURSOR_ARROW);
}

void CAnimView::OnLButtonUp(HWND window, unsigned, int, int) {
  DropSprite(window);
  if (Linked()) {
    m_pWindow->ReleaseMouse();
    m_pWindow->FreeCursor();
  }
}

void CAnimView::DropSprite(HWND window) { Drop(window, DROP_AS_CLICKED); }

void CAnimView::EndDrag(HWND window) { PutDown(window, DROP_NO_HINT); }

void CAnimView::PutDownQuietly(HWND window) { PutDown(window, DROP_SILENT); }

void CAnimView::PutDown(HWND window, DropKind kind) {
  if (!m_bDragging) return;
  const bool peeled = m_bPeelDrag;
  Drop(window, kind);
  if (peeled && Linked()) m_pPanel->ReleasePressedSlot();
}

bool CAnimView::PutBack(HWND window) {
  if (!m_bDragging) return false;
  PutDown(window, DROP_SILENT);
  SetCursorMode(CURSOR_ARROW);
  ApplyCursor();
  return true;
}

void CAnimView::Drop(HWND window, DropKind kind) {
  if (!m_bDragging) return;
  const bool peeled = m_bPeelDrag;
  // Over before the capture goes: releasing it tells the window that the capture changed,
  // which must find no drag left to end.
  m_bDragging = 0;
  m_pDragged = nullptr;
  m_bPeelDrag = false;
  if (Linked()) {
    m_pWindow->ReleaseMouse();
    m_pWindow->FreeCursor();
    m_pCursor->ClearCursorLatch();
  }
  SetCursorMode(CURSOR_HAND);
  if (kind == DROP_SILENT) return;
  PlaySound(window, SOUND_STICK);
  if (!peeled || kind != DROP_AS_CLICKED) return;
  // The move hint is shown once ever, after the first sticker peeled and dropped.
  CInitialization options;
  if (g_nShowMoveHint) {
    if (Linked()) {
      // The modal hint holds up the idle turns that present the scene: the sticker would
      // stay drawn where it was last carried until OK, so it goes on screen first.
      Flush(m_pWindow->GetSceneWindow());
      m_pPanel->ShowSmallDialog(window, MOVE_HINT_BITMAP);
    }
    g_nShowMoveHint = 0;
    options.Save();
  }
}

void CAnimView::OnRButtonDown(HWND window, unsigned keyFlags, int x, int y) {
  LogMessage("CAnimView::OnRButtonDown");
  if (!m_pDocument) return;
  CSpriteList& list = m_pDocument->GetSpriteList();
  if (m_bDragging) {
    if (!m_bPeelDrag) {
      // A sticker picked up from the scene is never put back. With the left button held the
      // click does nothing; without it the button's release was lost, and the drag ends here
      // as that release would have ended it.
      if (!(keyFlags & 1u)) DropSprite(window);
      return;
    }
    // A peel drag: drop, then put the carried sticker back. Not what the hit test finds: where
    // the carried one is transparent at the cursor that would be the sticker beneath it.
    CSprite* carried = m_pDragged;
    const int serial = carried ? carried->GetSerial() : 0;
    DropSprite(window);
    // The move hint's dialog runs queued messages; a page change there deletes every sprite.
    if (carried && Holds(carried) && carried->GetSerial() == serial) {
      MarkSprite(carried);
      DeleteSprite(carried);
    }
    SetCursorMode(CURSOR_ARROW);
    ApplyCursor();
    if (Linked()) m_pPanel->ReleasePressedSlot();
    return;
  }
  const int mode = CursorMode();
  if (mode == CURSOR_REMOVE || mode == CURSOR_FLIP) {
    // A hit keeps the mode armed; a miss ends it.
    const int done =
        mode == CURSOR_REMOVE ? RemoveSpriteAt(window, x, y) : FlipSpriteAt(window, x, y);
    if (!done) {
      SetCursorMode(CURSOR_ARROW);
      ApplyCursor();
      if (Linked()) m_pPanel->SetActiveModeButton(NO_BUTTON);
    }
    return;
  }
  if (CSprite* hit = list.HitTest(x, y)) {
    MarkSprite(hit);
    hit->ToggleFlip();
    SetCursorMode(CURSOR_HAND);
    ApplyCursor();
    PlaySound(window, SOUND_FLIP);
  }
}

int CAnimView::RemoveSpriteAt(HWND window, int x, int y) {
  if (!m_pDocument) return 0;
  CSprite* hit = m_pDocument->GetSpriteList().HitTest(x, y);
  if (!hit) return 0;
  MarkSprite(hit);
  DeleteSprite(hit);
  PlaySound(window, SOUND_REMOVE);
  return 1;
}

int CAnimView::FlipSpriteAt(HWND window, int x, int y) {
  if (!m_pDocument) return 0;
  CSprite* hit = m_pDocument->GetSpriteList().HitTest(x, y);
  if (!hit) return 0;
  MarkSprite(hit);
  hit->ToggleFlip();
  PlaySound(window, SOUND_FLIP);
  return 1;
}

void CAnimView::DeleteSprite(CSprite* sprite) {
  if (!m_pDocument) return;
  if (m_pDocument->GetSpriteList().Remove(sprite)) {
    if (sprite == m_pDragged) ForgetDrag();
    delete sprite;
  }
}

bool CAnimView::Holds(CSprite* sprite) {
  CSpriteList& list = m_pDocument->GetSpriteList();
  for (CSprite* s = list.First(); s; s = list.Next()) {
    if (s == sprite) return true;
  }
  return false;
}

void CAnimView::RemoveAllSprites() {
  if (!m_pDocument) return;
  CSpriteList& list = m_pDocument->GetSpriteList();
  while (list.GetCount() != 0) {
    CSprite* front = list.Front();
    MarkSprite(front);
    DeleteSprite(front);
  }
}

void CAnimView::RedrawScene() {
  if (!m_pDocument || !m_pDocument->GetBackground()) return;
  RECT r;
  m_pDocument->GetBackground()->GetRect(&r);
  AddDirtyRect(r);
  Flush(Linked() ? m_pWindow->GetSceneWindow() : nullptr);
  // Once more at the next idle flush.
  AddDirtyRect(r);
}

void CAnimView::ForgetDrag() {
  if (!m_bDragging && !m_pDragged) return;
  const bool dragging = m_bDragging != 0;
  // Over before the capture goes, as in Drop.
  m_bDragging = 0;
  m_pDragged = nullptr;
  m_bPeelDrag = false;
  if (dragging && Linked()) {
    m_pWindow->ReleaseMouse();
    m_pWindow->FreeCursor();
    // A peel drag hid the cursor; it must not stay hidden with nothing to carry.
    m_pCursor->ClearCursorLatch();
  }
}
