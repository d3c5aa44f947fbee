// CAnimView: the scene view. It composes the document's background and sprites into the
// off-screen frame buffer it inherits, and carries out everything the user does to stickers
// with the mouse in the scene window: picking one up and dragging it, dragging a sticker just
// peeled off a sheet, dropping, flipping and removing, and the one-shot flip and remove modes.
//
// The view owns no sprite and paints nothing directly: changes become dirty rectangles that the
// next Flush presents. The cursor mode doubles as the interaction mode. Everything outside the
// scene is reached through the roles it is given (the cursor, the window and mouse, the sound
// effects, the panel), so the rules build and run on both platforms. The view starts without
// them: the program's composition gives it its own, a test its recorders.
#pragma once

#include "imaging/OffScreenBufferView.h"
#include "scene/CursorServices.h"
#include "scene/PanelServices.h"
#include "scene/SoundServices.h"
#include "scene/WindowServices.h"
#include "scene/Sprite.h"
#include "diag/Diagnostics.h"
#include "base/Platform.h"
#include "resources/Assets.h"

class CAnimDocBase;

class CAnimView : public COffScreenBufferView {
 public:
  CAnimView();
  // Background first, then every sprite farthest first, clipped to rect (null: everything).
  void Compose(const RECT* rect) override;
  ~CAnimView() override;
  virtual void SetDocument(CAnimDocBase* document);
  virtual void OnLButtonDown(HWND window, unsigned keyFlags, int x, int y);
  virtual void OnRButtonDown(HWND window, unsigned keyFlags, int x, int y);
  virtual void OnMouseMove(HWND window, unsigned keyFlags, int x, int y);

  // Called by the document: a frame buffer for the new background, all of it dirty.
  int NewBackground(HWND window, CImage24* background) {
    // The document has just deleted every sprite, the dragged one too.
    ForgetDrag();
    if (!CreateBuffer(window, *background)) {
      LogMessage("CAnimView::NewBackground Create failed");
      return 0;
    }
    RECT r;
    background->GetRect(&r);
    AddDirtyRect(r);
    return 1;
  }
  void OnSpriteAdded(CSprite* sprite) { MarkSprite(sprite); }

  // A drag of a sticker just peeled off a sheet: cursor hidden, no button held.
  void BeginDrag(HWND window, int x, int y, CSprite* sprite);
  void OnLButtonUp(HWND window, unsigned keyFlags, int x, int y);
  void DropSprite(HWND window);
  // The mouse went elsewhere while a sticker was dragged (the capture was lost, a cancel mode,
  // the program lost the foreground): it is put down where it is, as a button-up would. A
  // peeled sticker's move hint waits for the next drop: a dialog now would come up over
  // whatever took the mouse.
  void EndDrag(HWND window);
  // Puts down whatever is carried, where it is, without a sound or a dialog: Windows is ending.
  void PutDownQuietly(HWND window);
  // Ends a carry without putting the sticker down anywhere, for an undo: the document then
  // shows the page as it was before it was picked up. False when nothing was carried.
  bool PutBack(HWND window);
  int RemoveSpriteAt(HWND window, int x, int y);
  int FlipSpriteAt(HWND window, int x, int y);
  // Takes the sprite out of the document's list and deletes it; one not in the list stays.
  void DeleteSprite(CSprite* sprite);
  // Every sprite, decorations included.
  void RemoveAllSprites();
  // Presents the whole scene to the scene window now, and once more at the next idle flush.
  void RedrawScene();

  // Null (any of them): nothing outside the scene is touched. None is owned.
  void SetServices(CCursorServices* cursor, CWindowServices* window, CSoundServices* sound,
                   CPanelServices* panel) {
    m_pCursor = cursor;
    m_pWindow = window;
    m_pSound = sound;
    m_pPanel = panel;
  }
  int IsDragging() const { return m_bDragging; }
  CSprite* GetDragged() const { return m_pDragged; }

  // The sprite's rectangle becomes dirty through its observer.
  static void MarkSprite(CSprite* sprite) {
    RECT r;
    sprite->GetRect(&r);
    sprite->RequestRedraw(&r);
  }

 protected:
  // Moves the sprite so that (x, y) is its centre and takes that as the grab offset.
  void CentreSprite(CSprite* sprite, int x, int y);
  // Ends a drag whose sprite is gone or going, so that no mouse message reaches a deleted one.
  void ForgetDrag();
  // Whether the sprite is still one of the document's (compares addresses only).
  bool Holds(CSprite* sprite);

  CAnimDocBase* m_pDocument = nullptr;
  int m_bDragging = 0;
  CSprite* m_pDragged = nullptr;
  // Only a sticker peeled off a sheet is put back by a right click, never one picked up from
  // the scene, whatever buttons a late message says are held.
  bool m_bPeelDrag = false;
  int m_nGrabX = 0;
  int m_nGrabY = 0;
  // Not owned.
  CCursorServices* m_pCursor = nullptr;
  CWindowServices* m_pWindow = nullptr;
  CSoundServices* m_pSound = nullptr;
  CPanelServices* m_pPanel = nullptr;

 private:
  enum DropKind {
    DROP_AS_CLICKED,  // the stick sound, and after a peel drag the move hint when it is due
    DROP_NO_HINT,     // the stick sound only
    DROP_SILENT,      // neither
  };
  void Drop(HWND window, DropKind kind);
  // Drop, and the slot a peeled sticker came from shows normal again, as after the click that
  // would have put it down.
  void PutDown(HWND window, DropKind kind);
  int CursorMode();
  void SetCursorMode(int mode);
  void ApplyCursor();
  void PlaySound(HWND window, int index);
  bool Linked() const { return m_pCursor && m_pWindow && m_pSound && m_pPanel; }
};
