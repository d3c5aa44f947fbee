/*
 * Turns an emoji into a die-cut sticker: its alpha becomes a byte mask, which is grown and
 * smoothed through distance maps and then painted as shadow, outline and body. The constructor
 * does this work once; the drawing methods only read the two surfaces it fills. The layers hold no
 * art, so Draw and KeyedPicture paint the emoji on top at the size they need.
 */
#include "Stickers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <stdexcept>

namespace gen {
namespace {

constexpr int kScale = 4;                   // working resolution per final pixel
constexpr int kPad = 16 * kScale;           // margin so dilations can erode back
constexpr int kHi = kStickerSize * kScale;  // final canvas at working resolution
constexpr int kWork = kHi + 2 * kPad;
// Square art spans 8 to 86 across; body and outline add 5.2 and the shadow 1.5, ending at 92.7 of
// 96. Larger values risk clipping at the canvas edge.
constexpr double kArtSize = 78.0;               // longer side of the art, final pixels
constexpr double kArtCx = 47.0, kArtCy = 46.5;  // a little up-left: the rim falls down-right

const Color kShadowRim = Hex(0xA3AAB8);
const Color kOutline = Hex(0xD3D7DF);

using Mask = std::vector<uint8_t>;

// Squared Euclidean distance to the nearest set pixel (separable 1-D lower envelopes).
std::vector<float> DistanceSquared(const Mask& m, int n) {
  // Marks "no set pixel yet". It is finite so that the difference of two such values is 0, not
  // NaN.
  const float inf = 1e20f;
  std::vector<float> d(size_t(n) * n);
  for (size_t i = 0; i < d.size(); ++i) d[i] = m[i] ? 0.f : inf;
  std::vector<float> f(n), out(n), z(n + 1);
  std::vector<int> v(n);
  // For one row (step 1) or column (step n), finds the least (q - p)^2 + f[p] over all p. Parabola
  // v[k] is the lowest between z[k] and z[k + 1].
  auto pass = [&](float* base, int step) {
    for (int q = 0; q < n; ++q) f[q] = base[size_t(q) * step];
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
      float s;
      for (;;) {
        int p = v[k];
        // The crossing point, beyond which q is nearer than p. With f zero at p = 2 and q = 6 it
        // is (36 - 4) / 8 = 4, halfway.
        s = ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / (2.f * (q - p));
        // q overtakes v[k] before v[k] starts to win, so v[k] is nowhere lowest and is dropped.
        if (s <= z[k] && k > 0)
          --k;
        else
          break;
      }
      if (s <= z[k]) {  // k == 0
        v[0] = q;
        z[0] = -inf;
        z[1] = inf;
        continue;
      }
      ++k;
      v[k] = q;
      z[k] = s;
      z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
      while (z[k + 1] < q) ++k;
      float dq = float(q - v[k]);
      out[q] = dq * dq + f[v[k]];
    }
    for (int q = 0; q < n; ++q) base[size_t(q) * step] = out[q];
  };
  for (int y = 0; y < n; ++y) pass(&d[size_t(y) * n], 1);
  // The columns take the row results as offsets, which adds the two squares into the 2-D distance.
  for (int x = 0; x < n; ++x) pass(&d[x], n);
  return d;
}

// Squares are compared, so no root is needed. An empty mask stays empty.
Mask Dilate(const Mask& m, int n, float r) {
  std::vector<float> d = DistanceSquared(m, n);
  Mask out(m.size());
  for (size_t i = 0; i < m.size(); ++i) out[i] = d[i] <= r * r;
  return out;
}

// Measures the distance to the unset pixels. Nothing beyond the canvas counts as unset, so a shape
// touching the border is not eaten from that side.
Mask Erode(const Mask& m, int n, float r) {
  Mask inv(m.size());
  for (size_t i = 0; i < m.size(); ++i) inv[i] = !m[i];
  std::vector<float> d = DistanceSquared(inv, n);
  Mask out(m.size());
  for (size_t i = 0; i < m.size(); ++i) out[i] = m[i] && d[i] > r * r;
  return out;
}

// Floods the unset pixels inward from the borders and sets all others. Steps are not diagonal, so
// a gap that meets the outside only at a corner is filled too.
void FillHoles(Mask& m, int n) {
  Mask outside(m.size(), 0);
  std::deque<int> q;
  auto seed = [&](int x, int y) {
    size_t i = size_t(y) * n + x;
    if (!m[i] && !outside[i]) {
      outside[i] = 1;
      q.push_back(int(i));
    }
  };
  for (int i = 0; i < n; ++i) {
    seed(i, 0);
    seed(i, n - 1);
    seed(0, i);
    seed(n - 1, i);
  }
  while (!q.empty()) {
    int i = q.front();
    q.pop_front();
    int x = i % n, y = i / n;
    if (x > 0) seed(x - 1, y);
    if (x < n - 1) seed(x + 1, y);
    if (y > 0) seed(x, y - 1);
    if (y < n - 1) seed(x, y + 1);
  }
  for (size_t i = 0; i < m.size(); ++i) m[i] = !outside[i];
}

Mask Shift(const Mask& m, int n, int dx, int dy) {
  Mask out(m.size(), 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      int sx = x - dx, sy = y - dy;
      if (sx >= 0 && sy >= 0 && sx < n && sy < n) out[size_t(y) * n + x] = m[size_t(sy) * n + sx];
    }
  return out;
}

uint32_t Premul(Color c) {
  return 0xFF000000u | uint32_t(std::lround(c.r * 255)) << 16 |
         uint32_t(std::lround(c.g * 255)) << 8 | uint32_t(std::lround(c.b * 255));
}

}  // namespace

StickerShape::StickerShape(uint32_t codepoint)
    : m_codepoint(codepoint), m_layers(kHi, kHi), m_silhouette(kHi, kHi) {
  if (!HasEmoji(codepoint)) {
    char msg[64];
    std::snprintf(msg, sizeof msg, "the emoji font has no picture for U+%04X", unsigned(codepoint));
    throw std::runtime_error(msg);
  }
  // Art alpha at working resolution.
  Surface art(kWork, kWork);
  {
    Ctx c(art);
    DrawEmoji(c, codepoint, kPad + kArtCx * kScale, kPad + kArtCy * kScale, kArtSize * kScale);
  }
  const int n = kWork;
  Mask mask(size_t(n) * n);
  for (int y = 0; y < n; ++y) {
    const uint32_t* r = art.row(y);
    // Alpha 26 and up counts as art, so the faintest edge pixels do not widen the cut.
    for (int x = 0; x < n; ++x) mask[size_t(y) * n + x] = (r[x] >> 24) > 25;
  }
  // Body: the art grown by 4 px, closed with radius 5 like a cutting line, holes filled.
  Mask body = Dilate(mask, n, 4.0f * kScale);
  // Growing and shrinking by the same radius closes narrow notches without moving the outer reach;
  // unequal radii would resize the body.
  body = Erode(Dilate(body, n, 5.0f * kScale), n, 5.0f * kScale);
  FillHoles(body, n);
  Mask outline = Dilate(body, n, 1.2f * kScale);
  Mask shadow = Shift(outline, n, int(1.5 * kScale), 2 * kScale);

  const uint32_t cShadow = Premul(kShadowRim), cOutline = Premul(kOutline), cBody = 0xFFFFFFFFu;
  for (int y = 0; y < kHi; ++y) {
    uint32_t* lr = m_layers.row(y);
    uint32_t* sr = m_silhouette.row(y);
    for (int x = 0; x < kHi; ++x) {
      size_t i = size_t(y + kPad) * n + (x + kPad);
      uint32_t p = 0;
      // Later tests win: body covers outline, and outline covers shadow.
      if (shadow[i]) p = cShadow;
      if (outline[i]) p = cOutline;
      if (body[i]) p = cBody;
      lr[x] = p;
      sr[x] = p ? 0xFFFFFFFFu : 0;
    }
  }
  // The rows were written directly, so cairo must be told before it uses the surfaces as sources.
  cairo_surface_mark_dirty(m_layers.get());
  cairo_surface_mark_dirty(m_silhouette.get());
}

void StickerShape::Draw(cairo_t* c, double x, double y, double size, bool mirrored) const {
  double s = size / kHi;
  cairo_save(c);
  cairo_translate(c, x, y);
  if (mirrored) {
    // Moving to the right edge before the flip keeps the same box: local 0 lands at x + size,
    // local size at x.
    cairo_translate(c, size, 0);
    cairo_scale(c, -1, 1);
  }
  cairo_save(c);
  cairo_scale(c, s, s);
  cairo_set_source_surface(c, m_layers.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
  cairo_paint(c);
  // Drops only the layer scale; the art is placed in box units and stays mirrored.
  cairo_restore(c);
  double f = size / kStickerSize;
  DrawEmoji(c, m_codepoint, kArtCx * f, kArtCy * f, kArtSize * f);
  cairo_restore(c);
}

void StickerShape::FillSilhouette(cairo_t* c, double x, double y, double size) const {
  // The caller's source stays locked to the user space in which it was set.
  cairo_save(c);
  cairo_translate(c, x, y);
  cairo_scale(c, size / kHi, size / kHi);
  cairo_mask_surface(c, m_silhouette.get(), 0, 0);
  cairo_restore(c);
}

Rgb StickerShape::KeyedPicture() const {
  Surface small(kStickerSize, kStickerSize);
  {
    // Box-average the layers in premultiplied form, then add the art at its own scale.
    for (int y = 0; y < kStickerSize; ++y) {
      uint32_t* out = small.row(y);
      for (int x = 0; x < kStickerSize; ++x) {
        uint32_t acc[4] = {0, 0, 0, 0};
        for (int j = 0; j < kScale; ++j) {
          const uint32_t* r = m_layers.row(y * kScale + j);
          for (int i = 0; i < kScale; ++i) {
            uint32_t p = r[x * kScale + i];
            acc[0] += p >> 24;
            acc[1] += (p >> 16) & 255;
            acc[2] += (p >> 8) & 255;
            acc[3] += p & 255;
          }
        }
        const uint32_t n = kScale * kScale;
        // Where no art is added, 8 opaque samples of 16 give alpha (2040 + 8) / 16 = 128 and the
        // pixel is kept below; 7 give 112 and it stays key.
        out[x] = (acc[0] + n / 2) / n << 24 | (acc[1] + n / 2) / n << 16 |
                 (acc[2] + n / 2) / n << 8 | (acc[3] + n / 2) / n;
      }
    }
    cairo_surface_mark_dirty(small.get());
    Ctx c(small);
    DrawEmoji(c, m_codepoint, kArtCx, kArtCy, kArtSize);
  }
  Rgb img(kStickerSize, kStickerSize, kKey);
  for (int y = 0; y < kStickerSize; ++y) {
    const uint32_t* r = small.row(y);
    for (int x = 0; x < kStickerSize; ++x) {
      uint32_t p = r[x];
      uint32_t a = p >> 24;
      // Never blend with the key: a pixel is either the key or fully opaque.
      if (a < 128) continue;
      // Divides the alpha back out, rounding to nearest; the cap stops a channel spilling into its
      // neighbour.
      uint32_t cr = std::min(255u, (((p >> 16) & 255) * 255 + a / 2) / a);
      uint32_t cg = std::min(255u, (((p >> 8) & 255) * 255 + a / 2) / a);
      uint32_t cb = std::min(255u, ((p & 255) * 255 + a / 2) / a);
      if (cr >= 247 && cg <= 8 && cb >= 247) cg = 24;  // keep art clear of the key
      img.at(x, y) = cr << 16 | cg << 8 | cb;
    }
  }
  return img;
}

}  // namespace gen
