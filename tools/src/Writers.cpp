/*
 * Builds each file format in memory as a byte vector, which WriteFile then puts on disk in one go.
 * The little-endian Put helpers append fields in file order, so the order of the calls is the
 * layout. Sizes and offsets are worked out before the data they describe is appended, and must
 * change together with it.
 */
#include "Writers.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace gen {
namespace {

// Low byte first: 0x1234 is stored as 34 12. Bits above 16 are dropped.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// Writes exactly 40 bytes, the size its first field states. A positive height means the rows run
// bottom-up.
void PutInfoHeader(Bytes& b, int w, int h, int bits, uint32_t imageSize) {
  Put32(b, 40);
  Put32(b, uint32_t(w));
  Put32(b, uint32_t(h));
  Put16(b, 1);
  Put16(b, uint32_t(bits));
  Put32(b, 0);  // BI_RGB
  Put32(b, imageSize);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
}

}  // namespace

void WriteFile(const std::string& path, const Bytes& data) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  // An empty vector may have a null data pointer, so fwrite is skipped and an empty file results.
  size_t n = data.empty() ? 0 : std::fwrite(data.data(), 1, data.size(), f);
  // Closing flushes the buffer and can fail too. It is tested first, so the file is closed even
  // after a short write.
  if (std::fclose(f) != 0 || n != data.size()) throw std::runtime_error("short write " + path);
}

Bytes EncodeBitmap(const Rgb& img, const char signature[2]) {
  // Rows are padded to a multiple of 4 bytes: 461 pixels take 1383 bytes, stored as 1384.
  const uint32_t stride = (uint32_t(img.w) * 3 + 3) & ~3u;
  const uint32_t imageSize = stride * uint32_t(img.h);
  Bytes b;
  b.reserve(54 + imageSize);
  b.push_back(uint8_t(signature[0]));
  b.push_back(uint8_t(signature[1]));
  Put32(b, 54 + imageSize);
  Put32(b, 0);
  // Pixel offset: 14 bytes of file header plus the 40-byte info header.
  Put32(b, 54);
  PutInfoHeader(b, img.w, img.h, 24, imageSize);
  for (int y = img.h - 1; y >= 0; --y) {
    for (int x = 0; x < img.w; ++x) {
      uint32_t p = img.at(x, y);
      b.push_back(uint8_t(p));
      b.push_back(uint8_t(p >> 8));
      b.push_back(uint8_t(p >> 16));
    }
    for (uint32_t pad = uint32_t(img.w) * 3; pad < stride; ++pad) b.push_back(0);
  }
  return b;
}

Bytes EncodePng(const Surface& image) {
  Bytes out;
  // Cairo takes a plain function pointer, so the lambda captures nothing and gets the vector
  // through closure.
  auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<Bytes*>(closure)->insert(static_cast<Bytes*>(closure)->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  };
  if (cairo_surface_write_to_png_stream(image.get(), append, &out) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot encode a PNG picture");
  return out;
}

Bytes EncodeIconDir(const std::vector<CursorImage>& images, bool cursor) {
  std::vector<Bytes> blobs;
  for (const CursorImage& ci : images) {
    const Surface& s = *ci.image;
    if (ci.png) {
      blobs.push_back(EncodePng(s));
      continue;
    }
    const int n = s.w();
    // One bit per pixel, rounded up to 32 bits: 48 pixels need 8 bytes.
    const uint32_t maskStride = ((uint32_t(n) + 31) / 32) * 4;
    Bytes d;
    // The height is doubled because the colour rows and the mask are stored as one stacked
    // picture.
    PutInfoHeader(d, n, n * 2, 32, uint32_t(n) * n * 4 + maskStride * n);
    // Colour rows bottom-up with straight (not premultiplied) alpha.
    for (int y = n - 1; y >= 0; --y) {
      const uint32_t* r = s.row(y);
      for (int x = 0; x < n; ++x) {
        uint32_t p = r[x];
        uint32_t a = p >> 24;
        uint32_t cr = 0, cg = 0, cb = 0;
        // Fully transparent pixels stay 0, which also avoids dividing by zero.
        if (a) {
          cr = (((p >> 16) & 255) * 255 + a / 2) / a;
          cg = (((p >> 8) & 255) * 255 + a / 2) / a;
          cb = ((p & 255) * 255 + a / 2) / a;
          if (cr > 255) cr = 255;
          if (cg > 255) cg = 255;
          if (cb > 255) cb = 255;
        }
        Put32(d, a << 24 | cr << 16 | cg << 8 | cb);
      }
    }
    // AND mask: set where the picture is transparent, for systems without alpha.
    for (int y = n - 1; y >= 0; --y) {
      const uint32_t* r = s.row(y);
      Bytes line(maskStride, 0);
      // The leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1.
      for (int x = 0; x < n; ++x)
        if ((r[x] >> 24) < 128) line[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
      d.insert(d.end(), line.begin(), line.end());
    }
    blobs.push_back(std::move(d));
  }
  Bytes b;
  Put16(b, 0);
  Put16(b, cursor ? 2 : 1);
  Put16(b, uint32_t(images.size()));
  // The first blob follows the 6-byte header and the 16-byte entries, so with two images it starts
  // at 38.
  uint32_t offset = 6 + 16 * uint32_t(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int n = images[i].image->w();
    // The size field is one byte, in which 0 means 256.
    b.push_back(uint8_t(n >= 256 ? 0 : n));
    b.push_back(uint8_t(n >= 256 ? 0 : n));
    b.push_back(0);  // no palette
    b.push_back(0);
    if (cursor) {
      Put16(b, uint32_t(images[i].hotX));
      Put16(b, uint32_t(images[i].hotY));
    } else {
      Put16(b, 1);   // planes
      Put16(b, 32);  // bits per pixel
    }
    Put32(b, uint32_t(blobs[i].size()));
    Put32(b, offset);
    offset += uint32_t(blobs[i].size());
  }
  // Must keep the order of the entries, whose offsets assume it.
  for (const Bytes& d : blobs) b.insert(b.end(), d.begin(), d.end());
  return b;
}

Bytes EncodeWave(const std::vector<uint8_t>& samples) {
  const uint32_t n = uint32_t(samples.size());
  const uint32_t pad = n & 1;  // chunks are word aligned; the pad is not part of the data
  Bytes b;
  PutTag(b, "RIFF");
  // Counts everything after this field: 3 samples give 36 + 3 + 1 = 40, in a file of 48 bytes.
  Put32(b, 4 + 8 + 16 + 8 + n + pad);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);      // PCM
  Put16(b, 1);      // mono
  Put32(b, 22050);  // samples per second
  Put32(b, 22050);  // bytes per second
  Put16(b, 1);      // block align
  Put16(b, 8);      // bits per sample
  PutTag(b, "data");
  Put32(b, n);
  b.insert(b.end(), samples.begin(), samples.end());
  // 0x80 is the middle level of unsigned 8-bit sound, that is, silence.
  if (pad) b.push_back(0x80);
  return b;
}

}  // namespace gen
