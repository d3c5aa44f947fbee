// Pixel containers shared by every drawing module: an opaque 24-bit picture as it is
// written to disk, and helpers to move between it and cairo's premultiplied ARGB32.
#pragma once
#include <cairo.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gen {

constexpr uint32_t kKey = 0xFF00FF;  // the sprites' colour key, as 0xRRGGBB

// Top-down 0xRRGGBB pixels.
struct Rgb {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  Rgb() = default;
  Rgb(int width, int height, uint32_t fill = 0)
      : w(width), h(height), px(size_t(width) * height, fill) {}
  uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
  uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
  void Paste(const Rgb& src, int dx, int dy);
  Rgb Crop(int x, int y, int cw, int ch) const;
};

// Owner of a cairo image surface (ARGB32).
class Surface {
 public:
  Surface() = default;
  Surface(int w, int h);
  explicit Surface(cairo_surface_t* adopt) : m_s(adopt) {}
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Surface(Surface&& o) noexcept : m_s(o.m_s) { o.m_s = nullptr; }
  Surface& operator=(Surface&& o) noexcept;
  ~Surface();
  cairo_surface_t* get() const { return m_s; }
  int w() const;
  int h() const;
  uint32_t* row(int y) const;  // premultiplied 0xAARRGGBB
 private:
  cairo_surface_t* m_s = nullptr;
};

// Owner of a cairo context.
class Ctx {
 public:
  explicit Ctx(const Surface& s) : m_c(cairo_create(s.get())) {}
  Ctx(const Ctx&) = delete;
  Ctx& operator=(const Ctx&) = delete;
  ~Ctx() { cairo_destroy(m_c); }
  operator cairo_t*() const { return m_c; }

 private:
  cairo_t* m_c;
};

// Opaque copy of a surface: pixels are composited over `under`.
Rgb ToRgb(const Surface& s, uint32_t under = 0xFFFFFF);
Surface FromRgb(const Rgb& img);
// `block` repeated over a w x h picture, starting (ox, oy) into the pattern.
Rgb Tiled(const Rgb& block, int w, int h, int ox = 0, int oy = 0);

}  // namespace gen
