// Keyed blits by opaque runs against the pixel-by-pixel copy they replace: for a table of
// pictures (odd sizes, all key, no key, stripes, noise, the generated stickers), keys and
// rectangles clipped at every edge, plain and mirrored, every byte of the destination must be
// what the per-pixel algorithm leaves there. Also: the runs follow every change of the pixels,
// and pictures shared between images stay each image's own.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "files/DataFiles.h"
#include "imaging/Image24.h"
#include "imaging/OpaqueRuns.h"
#include "tests/support/CoreTestFiles.h"

namespace {

const COLORREF kMagenta = 0x00FF00FF;

// ---- the reference: the blit as it was, pixel by pixel -----------------------------------

struct Rect {
  int destX, destY, width, height, srcX, srcY;
};

// The clipping the image does before it copies; false when nothing is left.
bool ClipLikeTheImage(int srcW, int srcH, int dstW, int dstH, Rect& r) {
  long long sx = r.srcX, sy = r.srcY, dx = r.destX, dy = r.destY, w = r.width, h = r.height;
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  if (sx + w > srcW) w = srcW - sx;
  if (dx + w > dstW) w = dstW - dx;
  if (sy + h > srcH) h = srcH - sy;
  if (dy + h > dstH) h = dstH - dy;
  if (w <= 0 || h <= 0) return false;
  r = {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(w),
       static_cast<int>(h),  static_cast<int>(sx), static_cast<int>(sy)};
  return true;
}

COLORREF ValueAt(const BYTE* p) {
  return static_cast<COLORREF>(p[2]) | (static_cast<COLORREF>(p[1]) << 8) |
         (static_cast<COLORREF>(p[0]) << 16);
}

// Bottom row of the rectangle first, pixels left to right, a pixel copied when its value is not
// the key; the mirrored copy walks the source leftwards from stored column width - 1 - srcX.
// Works on raw rows, so that it shares nothing with the image's own copy.
void ReferenceBlit(const BYTE* srcBits, int srcW, int srcH, BYTE* dstBits, int dstW, int dstH,
                   Rect r, COLORREF key, bool mirrored) {
  if (r.width == 0 || r.height == 0) return;
  if (!ClipLikeTheImage(srcW, srcH, dstW, dstH, r)) return;
  const int srcStride = CImage24::Stride(srcW), dstStride = CImage24::Stride(dstW);
  const int srcColumn = mirrored ? srcW - 1 - r.srcX : r.srcX;
  const BYTE* src = srcBits + static_cast<size_t>(srcH - 1 - (r.srcY + r.height - 1)) * srcStride +
                    3 * static_cast<size_t>(srcColumn);
  BYTE* dst = dstBits + static_cast<size_t>(dstH - 1 - (r.destY + r.height - 1)) * dstStride +
              3 * static_cast<size_t>(r.destX);
  const int step = mirrored ? -3 : 3;
  for (int row = 0; row < r.height; ++row, src += srcStride, dst += dstStride) {
    if (!mirrored && key == IMAGE24_NO_KEY) {
      memmove(dst, src, static_cast<size_t>(r.width) * 3);
      continue;
    }
    const BYTE* s = src;
    BYTE* d = dst;
    for (int x = 0; x < r.width; ++x, s += step, d += 3) {
      if (ValueAt(s) != key) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
  }
}

// ---- pictures --------------------------------------------------------------------------------

void Put(CImage24& image, int x, int y, COLORREF v) {
  BYTE* p = image.PixelAddress(x, y);
  p[0] = static_cast<BYTE>(v >> 16);
  p[1] = static_cast<BYTE>(v >> 8);
  p[2] = static_cast<BYTE>(v);
}

// Deterministic noise, so that a failure is the same on every run.
struct Lcg {
  unsigned state;
  unsigned Next() { return state = state * 1103515245u + 12345u, state >> 8; }
};

enum Pattern { ALL_KEY, NO_KEY_PIXEL, STRIPES, NOISE, EDGES, RUN_LENGTHS };

std::shared_ptr<CImage24> Painted(int w, int h, Pattern pattern, unsigned seed) {
  auto image = std::make_shared<CImage24>(w, h);
  // The row padding holds garbage too: it must never reach the destination's pixels.
  memset(image->GetBits(), 0xA5, image->GetImageSize());
  Lcg rng{seed};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF other = (rng.Next() & 0xFFFFFF) | 1;  // never magenta (odd red)
      bool key = false;
      switch (pattern) {
        case ALL_KEY: key = true; break;
        case NO_KEY_PIXEL: key = false; break;
        case STRIPES: key = (x / 2 + y) % 3 == 0; break;
        case NOISE: key = rng.Next() % 2 == 0; break;
        case EDGES: key = x == 0 || x == w - 1 || (y + x) % 5 == 1; break;
        case RUN_LENGTHS:
          // Rows from the top: one run of every length from 1 to 40, at places that move along
          // the row; then a run from the left edge and one to the right edge of lengths that
          // change from row to row; the last row opaque from edge to edge.
          if (y < 40) {
            const int length = y + 1, start = (y * 5) % (w - length + 1);
            key = x < start || x >= start + length;
          } else if (y < h - 1) {
            key = x >= y - 39 && x < w - 1 - (y * 3) % 7;
          }
          break;
      }
      Put(*image, x, y, key ? kMagenta : other);
    }
  return image;
}

// The generated sticker and corner pictures, when the assets were built.
std::shared_ptr<CImage24> Generated(const std::string& name) {
  const std::string dir = VELLORA_ASSET_DIR;
  if (dir.empty()) return nullptr;
  std::string path = dir + "/" + name.substr(1);
  for (char& c : path)
    if (c == '\\') c = '/';
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  coretest::Bytes bytes;
  for (int c; (c = fgetc(f)) != EOF;) bytes.push_back(static_cast<unsigned char>(c));
  fclose(f);
  coretest::CMemoryFile file(bytes);
  auto image = std::make_shared<CImage24>(32, 32);
  return image->ReadFromFile(file) ? image : nullptr;
}

struct Picture {
  std::string name;
  std::shared_ptr<CImage24> image;
};

std::vector<Picture> Pictures() {
  std::vector<Picture> all = {
      {"1x1 opaque", Painted(1, 1, NO_KEY_PIXEL, 1)},
      {"1x1 key", Painted(1, 1, ALL_KEY, 2)},
      {"3x5 noise", Painted(3, 5, NOISE, 3)},
      {"5x3 stripes", Painted(5, 3, STRIPES, 4)},
      {"7x9 all key", Painted(7, 9, ALL_KEY, 5)},
      {"9x7 no key", Painted(9, 7, NO_KEY_PIXEL, 6)},
      {"13x11 edges", Painted(13, 11, EDGES, 7)},
      {"33x17 noise", Painted(33, 17, NOISE, 8)},
      {"4x4 noise (no padding)", Painted(4, 4, NOISE, 9)},
      {"43x48 run lengths", Painted(43, 48, RUN_LENGTHS, 10)},
      {"44x46 run lengths (no padding)", Painted(44, 46, RUN_LENGTHS, 11)},
  };
  for (const std::string& name : {g_astrStickerFiles[0], g_astrStickerFiles[57],
                                  g_astrStickerFiles[223], std::string("\\data2\\m0002.dat")})
    if (auto image = Generated(name)) all.push_back({name, image});
  return all;
}

// Rectangles inside, across every edge and corner of source and destination, beyond both, and
// empty, for a source of w x h drawn into a destination of dw x dh.
std::vector<Rect> Rects(int w, int h, int dw, int dh) {
  std::vector<Rect> all;
  const int xs[] = {-w - 1, -w / 2 - 1, -1, 0, 1, dw / 2, dw - w, dw - w / 2, dw - 1, dw};
  const int ys[] = {-h - 1, -h / 2 - 1, -1, 0, 1, dh / 2, dh - h, dh - h / 2, dh - 1, dh};
  for (int x : xs)
    for (int y : ys) all.push_back({x, y, w, h, 0, 0});
  // Parts of the source, and source origins off the picture.
  all.push_back({2, 3, w / 2 + 1, h / 2 + 1, w / 2, h / 2});
  all.push_back({2, 3, w, h, -2, -1});
  all.push_back({2, 3, w, h, w - 1, h - 1});
  all.push_back({2, 3, w + 5, h + 5, 1, 1});
  all.push_back({2, 3, 1, h, w - 1, 0});
  all.push_back({2, 3, w, 1, 0, h - 1});
  all.push_back({0, 0, 0, h, 0, 0});
  all.push_back({0, 0, w, 0, 0, 0});
  all.push_back({0, 0, 3 * dw, 3 * dh, -dw, -dh});
  return all;
}

std::vector<BYTE> Bytes(CImage24& image) {
  const BYTE* bits = static_cast<const CImage24&>(image).GetBits();
  return std::vector<BYTE>(bits, bits + image.GetImageSize());
}

void Blit(CImage24& src, CImage24& dst, const Rect& r, COLORREF key, bool mirrored) {
  if (mirrored)
    src.BlitMirrored(&dst, r.destX, r.destY, r.width, r.height, r.srcX, r.srcY, key);
  else
    src.Blit(&dst, r.destX, r.destY, r.width, r.height, r.srcX, r.srcY, key);
}

// A destination whose every pixel differs, so that a pixel copied to the wrong place shows.
std::unique_ptr<CImage24> Destination(int w, int h) {
  auto dest = std::make_unique<CImage24>(w, h);
  memset(dest->GetBits(), 0x3C, dest->GetImageSize());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) Put(*dest, x, y, static_cast<COLORREF>(y * 1000 + x + 7));
  return dest;
}

TEST(KeyedBlit, EveryByteIsWhatThePixelByPixelCopyLeaves) {
  const COLORREF keys[] = {kMagenta, IMAGE24_NO_KEY, 0x01000000u, 0x00000000u};
  for (const Picture& picture : Pictures()) {
    CImage24& src = *picture.image;
    const int w = src.GetWidth(), h = src.GetHeight();
    // A destination smaller than the picture in one direction and larger in the other, and one
    // as wide as the picture (whose rows, without padding, lie end to end like the picture's).
    const struct { int dw, dh; } destinations[] = {{w + 7, h > 2 ? h - 1 : h + 3}, {w, h + 3}};
    for (const auto& d : destinations)
      for (COLORREF key : keys)
        for (bool mirrored : {false, true}) {
          const int dw = d.dw, dh = d.dh;
          auto dest = Destination(dw, dh);
          std::vector<BYTE> expected = Bytes(*dest);
          for (const Rect& r : Rects(w, h, dw, dh)) {
            // Both copies accumulate over the whole table, so that the cached runs meet many
            // rectangles one after another.
            ReferenceBlit(static_cast<const CImage24&>(src).GetBits(), w, h, expected.data(), dw,
                          dh, r, key, mirrored);
            Blit(src, *dest, r, key, mirrored);
            ASSERT_EQ(expected, Bytes(*dest))
                << picture.name << " into " << dw << "x" << dh << " key " << std::hex << key
                << std::dec << (mirrored ? " mirrored" : "") << " at " << r.destX << "," << r.destY
                << " size " << r.width << "x" << r.height << " from " << r.srcX << "," << r.srcY;
          }
        }
  }
}

TEST(KeyedBlit, RunsFollowEveryChangeOfThePixels) {
  auto src = Painted(9, 5, NOISE, 21);
  auto dest = Destination(12, 8);
  const Rect whole = {1, 1, 9, 5, 0, 0};
  std::vector<BYTE> expected = Bytes(*dest);
  const auto check = [&](const char* after) {
    for (bool mirrored : {false, true}) {
      ReferenceBlit(static_cast<const CImage24&>(*src).GetBits(), src->GetWidth(), src->GetHeight(),
                    expected.data(), 12, 8, whole, kMagenta, mirrored);
      Blit(*src, *dest, whole, kMagenta, mirrored);
      ASSERT_EQ(expected, Bytes(*dest)) << "after " << after << (mirrored ? ", mirrored" : "");
    }
  };
  check("the first blit");
  Put(*src, 4, 2, kMagenta);
  Put(*src, 0, 0, RGB(1, 2, 3));
  check("pixels written through PixelAddress");
  BYTE* p = src->PixelAddressMirrored(0, 4);
  p[0] = p[1] = p[2] = 0;
  check("a pixel written through PixelAddressMirrored");
  memset(src->GetBits(), 0xFF, src->GetImageSize());
  check("every pixel written through GetBits");
  // As a blit's destination: the picture is drawn over by another one.
  auto cover = Painted(4, 4, NO_KEY_PIXEL, 22);
  cover->Blit(src.get(), 2, 0, 4, 4, 0, 0, IMAGE24_NO_KEY);
  check("being a blit's destination");
  src->Create(7, 3);
  memset(src->GetBits(), 0x00, src->GetImageSize());
  check("Create");
  std::vector<BYTE> rows(static_cast<size_t>(CImage24::Stride(9)) * 5, 0xFF);
  for (size_t i = 0; i < rows.size(); i += 7) rows[i] = 0x10;
  BITMAPINFO info = *src->GetInfo();
  info.bmiHeader.biWidth = 9;
  info.bmiHeader.biHeight = 5;
  ASSERT_EQ(1, src->Attach(&info, rows.data()));
  check("Attach");
  // Foreign pixels change behind the image's back.
  for (size_t i = 0; i < rows.size(); i += 5) rows[i] ^= 0x5A;
  check("foreign pixels changed without a call");
}

TEST(KeyedBlit, SharedPicturesDrawAlikeAndAreCopiedBeforeAWrite) {
  auto picture = Painted(11, 7, NOISE, 31);
  const std::vector<BYTE> original = Bytes(*picture);
  CImage24 a(32, 32), b(32, 32);
  ASSERT_EQ(1, a.Share(picture));
  ASSERT_EQ(1, b.Share(picture));
  EXPECT_EQ(11, a.GetWidth());
  EXPECT_EQ(7, b.GetHeight());
  EXPECT_EQ(static_cast<const CImage24&>(a).GetBits(),
            static_cast<const CImage24&>(*picture).GetBits());

  auto viaA = Destination(15, 9), viaPicture = Destination(15, 9);
  a.BlitMirrored(viaA.get(), 1, 1, 11, 7, 0, 0, kMagenta);
  picture->BlitMirrored(viaPicture.get(), 1, 1, 11, 7, 0, 0, kMagenta);
  EXPECT_EQ(Bytes(*viaPicture), Bytes(*viaA));

  // A write makes a copy: the picture and the other sharer keep their pixels.
  Put(a, 3, 3, RGB(9, 9, 9));
  EXPECT_NE(static_cast<const CImage24&>(a).GetBits(),
            static_cast<const CImage24&>(*picture).GetBits());
  EXPECT_EQ(original, Bytes(*picture));
  EXPECT_EQ(original, Bytes(b));
  COLORREF v = 0;
  ASSERT_EQ(1, a.GetPixel(3, 3, &v));
  EXPECT_EQ(RGB(9, 9, 9), v);

  // The shared picture outlives the cache's reference; a blit onto a sharer copies first too.
  picture.reset();
  auto stamp = Painted(2, 2, NO_KEY_PIXEL, 32);
  stamp->Blit(&b, 0, 0, 2, 2, 0, 0, kMagenta);
  EXPECT_NE(original, Bytes(b));
  EXPECT_EQ(0, a.Share(nullptr));
  EXPECT_EQ(0, a.Share(std::shared_ptr<CImage24>(&a, [](CImage24*) {})));
}

TEST(KeyedBlit, APictureDrawnOntoItselfReadsWhatTheCopyWrote) {
  // Overlapping source and destination in one image: the copy reads pixels it has just written,
  // and only the pixel order gives that result.
  // A picture 4 pixels wide has no row padding: whole rows of it lie end to end, and rows moved
  // by more than one are copied over rows the copy reads later.
  const struct {
    int w, h;
    Rect r;
    COLORREF key;
  } cases[] = {
      {11, 6, {2, 0, 8, 4, 0, 0}, kMagenta},      {11, 6, {0, 1, 8, 4, 1, 0}, kMagenta},
      {11, 6, {1, 1, 6, 3, 0, 2}, kMagenta},      {4, 7, {0, 0, 4, 5, 0, 2}, IMAGE24_NO_KEY},
      {4, 7, {0, 2, 4, 5, 0, 0}, IMAGE24_NO_KEY}, {4, 7, {0, 3, 4, 4, 0, 0}, kMagenta},
  };
  for (const auto& c : cases)
    for (bool mirrored : {false, true}) {
      auto image = Painted(c.w, c.h, NOISE, 41);
      std::vector<BYTE> expected = Bytes(*image);
      ReferenceBlit(expected.data(), c.w, c.h, expected.data(), c.w, c.h, c.r, c.key, mirrored);
      Blit(*image, *image, c.r, c.key, mirrored);
      EXPECT_EQ(expected, Bytes(*image))
          << c.w << "x" << c.h << " key " << std::hex << c.key << std::dec << " " << c.r.destX
          << "," << c.r.destY << " from " << c.r.srcX << "," << c.r.srcY
          << (mirrored ? " mirrored" : "");
    }
}

TEST(KeyedBlit, RunsCoverExactlyTheOpaquePixels) {
  struct Case {
    Pattern pattern;
    int w, h;
    long long opaque;
    size_t runs;
  };
  const Case cases[] = {
      {ALL_KEY, 7, 3, 0, 0},
      {NO_KEY_PIXEL, 7, 3, 21, 3},
      // Key at x = 0, 1 (x % 5 == 1) and 6.
      {EDGES, 7, 1, 4, 1},
  };
  for (const Case& c : cases) {
    auto image = Painted(c.w, c.h, c.pattern, 51);
    for (bool mirrored : {false, true}) {
      COpaqueRuns runs(static_cast<const CImage24&>(*image).GetBits(), c.w, c.h, kMagenta,
                       mirrored);
      EXPECT_EQ(c.opaque, runs.CountOpaquePixels()) << c.pattern;
      EXPECT_EQ(c.runs, runs.CountRuns()) << c.pattern;
      EXPECT_EQ(mirrored && c.w > 0, runs.IsMirrored());
    }
  }
}

}  // namespace
