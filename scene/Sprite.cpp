/*
 * Places a picture on the scene with a position, layer, flip and visibility, draws it clipped, and
 * answers whether a point lies on an opaque pixel. Moves and layer changes are stored first and
 * then reported to the one observer, if set. Flipping, showing and hiding report nothing, so the
 * caller asks for the repaint with RequestRedraw. The three loaders differ only in where the
 * picture comes from and all end in OnLoaded.
 */
#include "scene/Sprite.h"

#include <climits>

#include "files/Archive.h"
#include "diag/Diagnostics.h"
#include "imaging/PictureCache.h"

namespace {

// Positions come from save files unchecked: a far edge beyond the coordinate range stays at
// its end rather than wrapping round.
LONG FarEdge(int origin, int extent) {
  // The sum is made in 64 bits: origin 2147483640 plus extent 32 would overflow an int, and here
  // gives 2147483647.
  const long long edge = static_cast<long long>(origin) + extent;
  return edge > INT_MAX ? INT_MAX : static_cast<LONG>(edge);
}

}  // namespace

// Nothing is reported before SetObserver is called, and a null position means (0, 0).
CSprite::CSprite(int serial, int stickerId, const POINT* position)
    : CImage24(32, 32),
      m_nX(position ? position->x : 0),
      m_nY(position ? position->y : 0),
      m_nLayer(DEFAULT_LAYER),
      m_crKey(SPRITE_COLOR_KEY),
      m_pObserver(nullptr),
      m_nSerial(serial),
      m_nStickerId(stickerId),
      m_bVisible(1),
      m_bFlipped(0) {}

CSprite::CSprite() : CSprite(0, 0, nullptr) {}

CSprite::~CSprite() = default;

void CSprite::GetRect(RECT* rect) {
  rect->left = m_nX;
  rect->top = m_nY;
  rect->right = FarEdge(m_nX, GetWidth());
  rect->bottom = FarEdge(m_nY, GetHeight());
}

int CSprite::GetX() { return m_nX; }
int CSprite::GetY() { return m_nY; }
int CSprite::GetLayer() { return m_nLayer; }
// Sends no event, so the observer does not learn of the new layer.
void CSprite::SetLayerQuietly(int layer) { m_nLayer = layer; }

void CSprite::Draw(CImage24* dest, const RECT* clip) {
  if (!dest) return;
  RECT r;
  GetRect(&r);
  if (!m_bVisible) return;
  if (clip) {
    RECT whole = r;
    if (!IntersectRect(&r, &whole, clip)) return;
  }
  // What the clip cut off becomes the source offset: a sprite at x -10 clipped at 0 is drawn from
  // its picture column 10.
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  // Mirroring is done by addressing: the stored pixels are never rearranged.
  if (m_bFlipped)
    BlitMirrored(dest, r.left, r.top, width, height, r.left - m_nX, r.top - m_nY, m_crKey);
  else
    Blit(dest, r.left, r.top, width, height, r.left - m_nX, r.top - m_nY, m_crKey);
}

int CSprite::LoadFromFile(CFileManager& file) {
  if (!ReadFromFile(file)) {
    LogMessage("Failed to load Sorite; CFile");
    return 0;
  }
  OnLoaded();
  return 1;
}

int CSprite::LoadFromName(const std::string& name) {
  if (!LoadFile(name)) {
    LogMessage("Failed to load Sorite; LPSTR");
    return 0;
  }
  OnLoaded();
  return 1;
}

// The flip state is kept per sprite and not in the pixels, so sprites sharing one picture can face
// different ways.
int CSprite::LoadFromCache(CPictureCache& pictures, const std::string& name) {
  if (!Share(pictures.Load(name))) {
    LogMessage("Failed to load Sorite; LPSTR");
    return 0;
  }
  OnLoaded();
  return 1;
}

// Runs after each successful load and replaces whatever key was set before; a failed load leaves
// the key alone.
void CSprite::OnLoaded() { m_crKey = SPRITE_COLOR_KEY; }

void CSprite::MoveTo(int x, int y) {
  RECT before, after;
  GetRect(&before);
  m_nX = x;
  m_nY = y;
  GetRect(&after);
  // Reported also when nothing moved: the caller may rely on the repaint.
  if (m_pObserver) m_pObserver->OnSpriteEvent(this, SPRITE_MOVED, &before, &after);
}

void CSprite::SetLayer(int layer) {
  RECT r;
  GetRect(&r);
  if (layer == m_nLayer) return;
  m_nLayer = layer;
  if (m_pObserver) m_pObserver->OnSpriteEvent(this, SPRITE_LAYER_CHANGED, &r, nullptr);
}

int CSprite::HitTest(int x, int y) {
  // Strictly inside on the left and top as well: the edge column and row never count.
  const long long left = m_nX, top = m_nY;
  // The 64-bit sums keep a far-off position from wrapping, and passing this test bounds x - m_nX
  // between 1 and the width less 1.
  if (!(left < x && x < left + GetWidth() && top < y && y < top + GetHeight())) return 0;
  COLORREF value = 0;
  const int ok = m_bFlipped ? GetPixelMirrored(x - m_nX, y - m_nY, &value)
                            : GetPixel(x - m_nX, y - m_nY, &value);
  // A pixel in the key colour is transparent and counts as a miss, as does a pixel that could not
  // be read.
  return ok && value != m_crKey ? 1 : 0;
}

void CSprite::SetObserver(CSpriteObserver* observer) { m_pObserver = observer; }

void CSprite::RequestRedraw(const RECT* rect) {
  if (m_pObserver) m_pObserver->OnSpriteEvent(this, SPRITE_REDRAW, rect, nullptr);
}

int CSprite::GetSerial() { return m_nSerial; }
int CSprite::GetStickerId() { return m_nStickerId; }
int CSprite::IsVisible() { return m_bVisible; }
int CSprite::IsHidden() { return m_bVisible == 0 ? 1 : 0; }
void CSprite::Show() { m_bVisible = 1; }
void CSprite::Hide() { m_bVisible = 0; }
void CSprite::SetVisible(int visible) { m_bVisible = visible; }
// The rectangle is the same either way round, so CAnimView can mark the sprite before the flip.
void CSprite::ToggleFlip() { m_bFlipped ^= 1; }
void CSprite::SetFlipped(int flipped) { m_bFlipped = flipped; }
int CSprite::IsFlipped() { return m_bFlipped; }

void CSprite::SaveRecordFile(const std::string& path) {
  COutArchive out(path);
  Serialize(out);
}

void CSprite::LoadRecordFile(const std::string& path) {
  CInArchive in(path);
  DeSerialize(in);
}

// DeSerialize reads the same five values in this order, so the two must change together; the
// serial and visibility are not written.
void CSprite::Serialize(COutArchive& out) {
  out.WriteInt(m_nStickerId);
  out.WriteInt(m_nX);
  out.WriteInt(m_nY);
  out.WriteInt(m_nLayer);
  out.WriteInt(m_bFlipped);
}

void CSprite::DeSerialize(CInArchive& in) {
  // Stored as read, one field at a time: a failing read leaves the earlier fields replaced.
  m_nStickerId = in.ReadInt();
  m_nX = in.ReadInt();
  m_nY = in.ReadInt();
  m_nLayer = in.ReadInt();
  m_bFlipped = in.ReadInt();
}
