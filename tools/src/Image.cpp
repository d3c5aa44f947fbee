/*
 * Moves pixels between plain opaque pictures and cairo surfaces, and cuts, pastes and tiles the
 * plain ones. Drawing happens on a Surface, ToRgb flattens it over a background colour, and
 * FromRgb takes a picture back for more drawing. Surface is the sole owner of its cairo handle,
 * and direct pixel writes must be followed by cairo_surface_mark_dirty.
 */
#include "Image.h"

namespace gen {

void Rgb::Paste(const Rgb& src, int dx, int dy) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      int tx = dx + x, ty = dy + y;
      // Pixels falling outside this picture are skipped, so dx and dy may be negative.
      if (tx >= 0 && ty >= 0 && tx < w && ty < h) at(tx, ty) = src.at(x, y);
    }
}

Rgb Rgb::Crop(int x0, int y0, int cw, int ch) const {
  Rgb out(cw, ch);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      int sx = x0 + x, sy = y0 + y;
      // Areas beyond the source come out black, and the result keeps the requested size.
      out.at(x, y) = (sx >= 0 && sy >= 0 && sx < w && sy < h) ? at(sx, sy) : 0;
    }
  return out;
}

Surface::Surface(int w, int h) : m_s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
Surface& Surface::operator=(Surface&& o) noexcept {
  if (this != &o) {
    // Releases the old surface before taking the other's; the self-move check keeps that from
    // destroying the handle being kept.
    if (m_s) cairo_surface_destroy(m_s);
    m_s = o.m_s;
    o.m_s = nullptr;
  }
  return *this;
}
Surface::~Surface() {
  if (m_s) cairo_surface_destroy(m_s);
}
int Surface::w() const { return cairo_image_surface_get_width(m_s); }
int Surface::h() const { return cairo_image_surface_get_height(m_s); }
uint32_t* Surface::row(int y) const {
  // Flushing finishes pending cairo drawing before the memory is touched. Rows are found by
  // stride, in bytes, which may exceed w * 4.
  cairo_surface_flush(m_s);
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_s) +
                                     size_t(y) * cairo_image_surface_get_stride(m_s));
}

Rgb ToRgb(const Surface& s, uint32_t under) {
  Rgb out(s.w(), s.h());
  int ur = (under >> 16) & 255, ug = (under >> 8) & 255, ub = under & 255;
  for (int y = 0; y < out.h; ++y) {
    const uint32_t* r = s.row(y);
    for (int x = 0; x < out.w; ++x) {
      uint32_t p = r[x];
      int a = p >> 24;
      int inv = 255 - a;
      // The surface's colour is already multiplied by alpha, so only the background is weighted.
      // Half-transparent white, 128 at alpha 128, over 255 gives 128 + (255 * 127 + 127) / 255 =
      // 255.
      int cr = ((p >> 16) & 255) + (ur * inv + 127) / 255;
      int cg = ((p >> 8) & 255) + (ug * inv + 127) / 255;
      int cb = (p & 255) + (ub * inv + 127) / 255;
      if (cr > 255) cr = 255;
      if (cg > 255) cg = 255;
      if (cb > 255) cb = 255;
      out.at(x, y) = uint32_t(cr) << 16 | uint32_t(cg) << 8 | uint32_t(cb);
    }
  }
  return out;
}

Rgb Tiled(const Rgb& block, int w, int h, int ox, int oy) {
  Rgb out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.at(x, y) = block.at((x + ox) % block.w, (y + oy) % block.h);
  return out;
}

Surface FromRgb(const Rgb& img) {
  Surface s(img.w, img.h);
  for (int y = 0; y < img.h; ++y) {
    uint32_t* r = s.row(y);
    for (int x = 0; x < img.w; ++x) r[x] = 0xFF000000u | img.at(x, y);
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

}  // namespace gen
