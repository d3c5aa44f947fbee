// The 24-bit image: layout, pixel values, keyed and mirrored blits with clipping, and the reader.
#include "imaging/Image24.h"

#include <gtest/gtest.h>

#include <string.h>

#include "diag/Diagnostics.h"
#include "tests/support/CoreTestFiles.h"

namespace {

using coretest::Bytes;
using coretest::CMemoryFile;

// Blue and red are both 0xFF here, so the stored bytes are FF 00 FF in either order. A mix-up of
// blue and red cannot show with this colour; other tests use values such as 0x010203 for that.
const COLORREF kMagenta = 0x00FF00FF;

// A "V2" file: 14-byte file header, 40-byte info header, then the rows.
Bytes V2File(int width, int height, const Bytes& rows, char b0 = 'V', char b1 = '2') {
  Bytes f = {static_cast<unsigned char>(b0), static_cast<unsigned char>(b1)};
  // The size comes from the rows actually passed, not from width and height, so a test can claim a
  // large picture in the header and supply only a few bytes.
  coretest::AppendInt(f, 54 + static_cast<int>(rows.size()));
  coretest::AppendInt(f, 0);
  // The rows start right behind both headers: 14 + 40 = 54.
  coretest::AppendInt(f, 54);
  coretest::AppendInt(f, 40);
  coretest::AppendInt(f, width);
  coretest::AppendInt(f, height);
  f.push_back(1);
  f.push_back(0);  // planes
  f.push_back(24);
  f.push_back(0);  // bit count
  // These 24 bytes complete the 40-byte info header: 12 for its size, width and height, 4 for
  // planes and bit count, 24 here. The first of them is the compression, and zero is BI_RGB.
  for (int i = 0; i < 6; ++i) coretest::AppendInt(f, 0);
  f.insert(f.end(), rows.begin(), rows.end());
  return f;
}

// A COLORREF keeps red in its lowest byte while the image stores blue first, so the bytes are
// written from the top down: 0x123456 is stored as 12 34 56. Only pixels are written; row padding
// keeps whatever it held.
void Fill(CImage24& image, COLORREF value) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      BYTE* p = image.PixelAddress(x, y);
      p[0] = static_cast<BYTE>(value >> 16);
      p[1] = static_cast<BYTE>(value >> 8);
      p[2] = static_cast<BYTE>(value);
    }
}

// Every pixel gets its own value, so that a misplaced copy shows.
void FillDistinct(CImage24& image, COLORREF base) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      BYTE* p = image.PixelAddress(x, y);
      // Values stay distinct only while the width is at most 64, since a row advances by 64. With
      // base 0x000100, pixel (2, 1) gets 0x100 + 64 + 2 = 0x142. The base also tells which image a
      // pixel came from.
      const COLORREF v = base + static_cast<COLORREF>(y * 64 + x);
      p[0] = static_cast<BYTE>(v >> 16);
      p[1] = static_cast<BYTE>(v >> 8);
      p[2] = static_cast<BYTE>(v);
    }
}

COLORREF Pixel(CImage24& image, int x, int y) {
  // No 24-bit pixel can have this value, so a GetPixel that returns 1 without storing anything is
  // noticed by the caller's comparison. The check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value.
  COLORREF v = 0xDEADBEEF;
  EXPECT_EQ(1, image.GetPixel(x, y, &v)) << x << "," << y;
  return v;
}

// The stride is the row length in bytes with padding, and size is stride times height. Both are
// written out by hand so that the test does not repeat the formula it checks.
struct SizeCase {
  int width, height, stride;
  DWORD size;
};

TEST(Image24, CreateRowsArePaddedToFourBytes) {
  const SizeCase cases[] = {
      {1, 1, 4, 4}, {5, 2, 16, 32}, {4, 3, 12, 36}, {2, 7, 8, 56}, {3, 1, 12, 12}};
  // Width 5 needs 15 bytes and is padded to 16, so two rows take 32. Width 4 needs exactly 12 and
  // gets no padding.
  for (const SizeCase& c : cases) {
    // The image already holds a 32 x 32 picture, so each Create must also replace every measure of
    // the earlier one.
    CImage24 image(32, 32);
    ASSERT_EQ(1, image.Create(c.width, c.height));
    EXPECT_EQ(c.size, image.GetImageSize()) << c.width << "x" << c.height;
    EXPECT_EQ(c.stride, CImage24::Stride(image.GetWidth()));
    EXPECT_EQ(c.width, image.GetWidth());
    EXPECT_EQ(c.height, image.GetHeight());
    const BITMAPINFOHEADER* h = image.GetHeader();
    EXPECT_EQ(40u, h->biSize);
    EXPECT_EQ(1, h->biPlanes);
    EXPECT_EQ(24, h->biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), h->biCompression);
    DWORD colour;
    // Copying the four bytes avoids reading an RGBQUAD through a DWORD pointer. On a little-endian
    // machine 0x00FF0000 is the entry with only its red member set to 0xFF.
    memcpy(&colour, &image.GetInfo()->bmiColors[0], 4);
    EXPECT_EQ(0x00FF0000u, colour);
    RECT rc;
    image.GetRect(&rc);
    EXPECT_EQ(0, rc.left);
    EXPECT_EQ(0, rc.top);
    EXPECT_EQ(c.width, rc.right);
    EXPECT_EQ(c.height, rc.bottom);
    // Row y from the top starts (height - 1 - y) strides into the bits.
    EXPECT_EQ(image.GetBits() + (c.height - 1) * c.stride, image.PixelAddress(0, 0));
  }
}

struct BadSizeCase {
  int width, height;
};

// Sizes that cannot be allocated fail with no info block and leave an image that draws nothing.
TEST(Image24, CreateFailsForSizesThatCannotBeAllocated) {
  // Besides zero and negative sides, the table holds sizes whose byte count does not fit in 32
  // bits. For 0x40000000 x 8 the total is 0x600000000, whose low 32 bits are zero, so a product
  // cut to 32 bits would look like a tiny picture.
  const BadSizeCase cases[] = {
      {0, 5}, {5, 0}, {-1, 4}, {4, -1}, {0x7FFFFFFF, 0x7FFFFFFF}, {0x7FFFFFFF, 1}, {0x40000000, 8}};
  for (const BadSizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    // Starting from a valid picture shows that a failed Create gives up the old one as well,
    // instead of leaving its size and info block behind.
    CImage24 image(2, 2);
    EXPECT_EQ(0, image.Create(c.width, c.height));
    EXPECT_EQ(nullptr, image.GetInfo());
    EXPECT_EQ(0, image.GetWidth());
    CImage24 other(3, 3);
    // The empty image serves once as source and once as destination. Nothing is compared
    // afterwards: the point is that both calls return without touching memory that is not there.
    image.Blit(&other, 0, 0, 3, 3, 0, 0, IMAGE24_NO_KEY);
    other.BlitMirrored(&image, 0, 0, 3, 3, 0, 0, IMAGE24_NO_KEY);
    // A failure is not final; the same object must accept a valid size afterwards.
    EXPECT_EQ(1, image.Create(1, 1));
  }
}

// Bottom row blue, red; top row green, white (stored bottom-up, blue-green-red).
const Bytes kTwoByTwoRows = {0xFF, 0,    0, 0,    0,    0xFF, 0, 0,   // bottom: blue, red, padding
                             0,    0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0};  // top: green, white

TEST(Image24, PixelsAreReadTopDownAsColorref) {
  CImage24 image(32, 32);
  // Each row is 6 bytes of pixels and 2 of padding, so a reader that ignored the padding would
  // take the top row from the wrong place.
  CMemoryFile file(V2File(2, 2, kTwoByTwoRows));
  ASSERT_EQ(1, image.ReadFromFile(file));
  EXPECT_EQ(65280u, Pixel(image, 0, 0));     // green
  EXPECT_EQ(0xFFFFFFu, Pixel(image, 1, 0));  // white
  EXPECT_EQ(16711680u, Pixel(image, 0, 1));  // blue
  EXPECT_EQ(255u, Pixel(image, 1, 1));       // red
  COLORREF v = 0;
  // Mirroring turns only the column round: x = 0 reads stored column 2 - 1 - 0 = 1, while y still
  // counts from the top. So (0, 1) is the red pixel at the bottom right and (1, 0) the green one
  // at the top left.
  EXPECT_EQ(1, image.GetPixelMirrored(0, 1, &v));
  EXPECT_EQ(255u, v);
  EXPECT_EQ(1, image.GetPixelMirrored(1, 0, &v));
  EXPECT_EQ(65280u, v);
}

TEST(Image24, PixelsOutsideTheImageAreRefused) {
  coretest::TempDir dir;
  // The log is looked for as log.txt in the temporary directory, hence the change of directory
  // before logging is switched on. The object is declared after dir and is therefore destroyed
  // before it.
  coretest::CurrentDirectory cwd(dir.Path());
  CImage24 image(3, 2);
  Fill(image, 0x123456);
  // The first two points lie exactly one past the last column and the last row, where a check with
  // > instead of >= would let them through.
  const POINT outside[] = {{3, 0}, {0, 2}, {-1, 0}, {0, -1}, {3, 2}};
  SetLogging(true);
  for (const POINT& p : outside) {
    // A start value other than zero proves that a refusal stores 0 in the output and does not
    // merely leave it alone.
    COLORREF v = 77;
    EXPECT_EQ(0, image.GetPixel(p.x, p.y, &v));
    EXPECT_EQ(0u, v);
    v = 77;
    EXPECT_EQ(0, image.GetPixelMirrored(p.x, p.y, &v));
    EXPECT_EQ(0u, v);
    EXPECT_EQ(nullptr, image.PixelAddress(p.x, p.y));
  }
  SetLogging(false);
  const auto lines = coretest::ReadLines(dir / "log.txt");
  // Five points with two logged refusals each give ten lines. PixelAddress also refuses each
  // point, but by returning null without a log line; a message added there would break this count.
  ASSERT_EQ(10u, lines.size());
  for (const std::string& line : lines)
    EXPECT_NE(std::string::npos, line.find(":  Out of range pixel coords"));
}

TEST(Image24, KeyedBlitSkipsKeyPixelsAndNoKeyCopiesAll) {
  CImage24 source(4, 3), dest(4, 3);
  Fill(source, kMagenta);
  Fill(dest, 0x00102030);
  // Every source pixel equals the key, so the destination must keep its own colour. The same
  // source is then copied without a key, which treats magenta like any other colour.
  source.Blit(&dest, 0, 0, 4, 3, 0, 0, kMagenta);
  EXPECT_EQ(0x00102030u, Pixel(dest, 2, 1));
  source.Blit(&dest, 0, 0, 4, 3, 0, 0, IMAGE24_NO_KEY);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(kMagenta, Pixel(dest, x, y));
}

TEST(Image24, KeyedBlitCopiesOnlyOtherPixels) {
  CImage24 source(3, 1), dest(3, 1);
  Fill(dest, 0x000000AA);
  Fill(source, kMagenta);
  BYTE* mid = source.PixelAddress(1, 0);
  // Three different bytes in blue, green, red order give 0x010203 as a COLORREF, so a copy that
  // swapped the channels would fail here. The neighbours on both sides stay magenta and must be
  // skipped.
  mid[0] = 1;
  mid[1] = 2;
  mid[2] = 3;
  source.Blit(&dest, 0, 0, 3, 1, 0, 0, kMagenta);
  EXPECT_EQ(0xAAu, Pixel(dest, 0, 0));
  EXPECT_EQ(0x010203u, Pixel(dest, 1, 0));
  EXPECT_EQ(0xAAu, Pixel(dest, 2, 0));
}

struct MirrorCase {
  int srcX, width;
  COLORREF expected[3];  // dest row after the blit; 0 = untouched
};

TEST(Image24, MirroredBlitReversesTheRow) {
  const COLORREF A = 0x0A, B = 0x0B, C = 0x0C;
  // srcX counts from the right edge of the stored row: the first pixel read is column width - 1 -
  // srcX, and the copy then walks left. With srcX 1 and width 2 it starts at column 1 and gives B,
  // A, leaving the third destination pixel alone.
  const MirrorCase cases[] = {{0, 3, {C, B, A}}, {1, 2, {B, A, 0}}, {0, 1, {C, 0, 0}}};
  for (const MirrorCase& c : cases) {
    CImage24 source(3, 1), dest(3, 1);
    // Clearing the destination is what lets 0 stand for an untouched pixel in the table; none of
    // A, B and C is 0.
    Fill(dest, 0);
    source.PixelAddress(0, 0)[2] = A;
    source.PixelAddress(0, 0)[0] = source.PixelAddress(0, 0)[1] = 0;
    source.PixelAddress(1, 0)[2] = B;
    source.PixelAddress(1, 0)[0] = source.PixelAddress(1, 0)[1] = 0;
    source.PixelAddress(2, 0)[2] = C;
    source.PixelAddress(2, 0)[0] = source.PixelAddress(2, 0)[1] = 0;
    source.BlitMirrored(&dest, 0, 0, c.width, 1, c.srcX, 0, IMAGE24_NO_KEY);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(c.expected[x], Pixel(dest, x, 0)) << c.srcX << " " << x;
  }
}

TEST(Image24, EmptyRectanglesAndNullDestinationChangeNothing) {
  CImage24 source(2, 2), dest(2, 2);
  Fill(source, 0x111111);
  Fill(dest, 0x222222);
  source.Blit(&dest, 0, 0, 0, 2, 0, 0, IMAGE24_NO_KEY);
  source.Blit(&dest, 0, 0, 2, 0, 0, 0, IMAGE24_NO_KEY);
  source.BlitMirrored(&dest, 0, 0, 0, 2, 0, 0, IMAGE24_NO_KEY);
  // A null destination must be accepted silently by both blits; the source still has pixels to
  // copy, so only the null check can stop them.
  source.Blit(nullptr, 0, 0, 2, 2, 0, 0, IMAGE24_NO_KEY);
  source.BlitMirrored(nullptr, 0, 0, 2, 2, 0, 0, IMAGE24_NO_KEY);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(0x222222u, Pixel(dest, x, y));
}

struct ClipCase {
  int srcW, srcH, dstW, dstH;
  int destX, destY, width, height, srcX, srcY;
};

// Rectangles reaching past either image are cut to the part inside both; the reference model
// copies pixel by pixel through the plain or mirrored address of each source pixel.
TEST(Image24, BlitsAreClippedToBothImages) {
  // With destination (-2, -1) a 3 x 3 copy loses two columns and one row, and the remaining 1 x 2
  // part comes from source (2, 1). A negative source origin moves the destination instead: from
  // (-1, -2), source pixel (0, 0) lands on (1, 2). The last case puts destX near the lowest int,
  // where careless arithmetic would overflow.
  const ClipCase cases[] = {
      {3, 5, 5, 3, 0, 0, 3, 5, 0, 0},      // taller than the destination
      {5, 3, 3, 5, 1, 1, 5, 3, 0, 0},      // wider than the destination, offset
      {3, 3, 5, 5, -2, -1, 3, 3, 0, 0},    // destination above and left
      {7, 1, 2, 2, 0, 1, 7, 1, 3, 0},      // source offset, 1-pixel rows
      {3, 3, 3, 3, 0, 0, 3, 3, -1, -2},    // source above and left
      {5, 5, 7, 3, 4, 1, 100, 100, 2, 2},  // far too big
      {3, 3, 3, 3, 3, 0, 2, 2, 0, 0},      // entirely outside: nothing
      {3, 3, 3, 3, 0, 0, 2, 2, 3, 3},      // source entirely outside
      {1, 1, 1, 1, 0, 0, -5, 1, 0, 0},     // negative width
      {5, 5, 5, 5, -2147483647, 0, 4, 4, 0, 0},
  };
  const COLORREF keys[] = {IMAGE24_NO_KEY, 0x00000105};
  for (const ClipCase& c : cases) {
    for (bool mirrored : {false, true}) {
      for (COLORREF key : keys) {
        SCOPED_TRACE(::testing::Message() << c.srcW << "x" << c.srcH << " -> " << c.dstW << "x"
                                          << c.dstH << " at " << c.destX << "," << c.destY
                                          << (mirrored ? " mirrored" : "") << " key " << key);
        // The expected image starts with the same contents as dest, so pixels outside the clipped
        // rectangle are checked as well as the copied ones.
        CImage24 source(c.srcW, c.srcH), dest(c.dstW, c.dstH), expected(c.dstW, c.dstH);
        FillDistinct(source, 0x000100);
        FillDistinct(dest, 0x200000);
        FillDistinct(expected, 0x200000);
        // A negative width or height runs no iterations, so the model expects an unchanged
        // destination for it.
        for (int y = 0; y < c.height; ++y)
          for (int x = 0; x < c.width; ++x) {
            // Sums are formed in 64 bits so that the model itself cannot overflow, whatever
            // origins are added to the table.
            const long long sx = static_cast<long long>(c.srcX) + x,
                            sy = static_cast<long long>(c.srcY) + y;
            const long long dx = static_cast<long long>(c.destX) + x,
                            dy = static_cast<long long>(c.destY) + y;
            if (sx < 0 || sy < 0 || sx >= c.srcW || sy >= c.srcH) continue;
            if (dx < 0 || dy < 0 || dx >= c.dstW || dy >= c.dstH) continue;
            COLORREF v;
            // Coordinates were checked against the source just above, so the read succeeds and v
            // is set. The mirrored read takes the same sx; GetPixelMirrored does the turning
            // round.
            if (mirrored)
              source.GetPixelMirrored(int(sx), int(sy), &v);
            else
              source.GetPixel(int(sx), int(sy), &v);
            // One comparison serves both kinds of blit, which relies on no pixel value ever
            // equalling IMAGE24_NO_KEY.
            if (v == key) continue;
            BYTE* p = expected.PixelAddress(int(dx), int(dy));
            p[0] = BYTE(v >> 16);
            p[1] = BYTE(v >> 8);
            p[2] = BYTE(v);
          }
        if (mirrored)
          source.BlitMirrored(&dest, c.destX, c.destY, c.width, c.height, c.srcX, c.srcY, key);
        else
          source.Blit(&dest, c.destX, c.destY, c.width, c.height, c.srcX, c.srcY, key);
        // The whole destination is compared, not just the rectangle. ASSERT ends the test at the
        // first difference, so one misplaced row does not produce a flood of messages.
        for (int y = 0; y < c.dstH; ++y)
          for (int x = 0; x < c.dstW; ++x)
            ASSERT_EQ(Pixel(expected, x, y), Pixel(dest, x, y)) << x << "," << y;
      }
    }
  }
}

TEST(Image24, StandardBitmapIsRefusedAndThePictureStays) {
  coretest::TempDir dir;
  coretest::CurrentDirectory cwd(dir.Path());
  CImage24 image(2, 1);
  Fill(image, 0x445566);
  // Only the two signature letters differ from a file that loads, so nothing else can be the cause
  // of the refusal.
  CMemoryFile file(V2File(2, 2, kTwoByTwoRows, 'B', 'M'));
  SetLogging(true);
  EXPECT_EQ(0, image.ReadFromFile(file));
  SetLogging(false);
  // The signature has to be checked before the old picture is given up. This differs from a
  // damaged size in a "V2" file, which leaves the image empty.
  EXPECT_EQ(2, image.GetWidth());
  EXPECT_EQ(1, image.GetHeight());
  EXPECT_EQ(0x445566u, Pixel(image, 1, 0));
  const auto lines = coretest::ReadLines(dir / "log.txt");
  ASSERT_EQ(1u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find(":  Not a bitmap file"));
}

struct DamagedCase {
  int width, height;
};

// Headers whose size is not positive or beyond any picture of the program leave an empty
// image that draws nothing, instead of an allocation of whatever the header says.
TEST(Image24, DamagedHeadersAreRefused) {
  // Each side needs its own check: -3 x -4 has the positive product 12. For 0x40000000 x 4 the
  // byte count is 0x300000000, zero in its low 32 bits, and 100000 x 100000 would ask for 30 GB.
  // The lowest int is included because it has no positive counterpart when negated.
  const DamagedCase cases[] = {
      {0, 5},          {5, 0},
      {-3, 4},         {4, -3},
      {-3, -4},        {0x7FFFFFFF, 0x7FFFFFFF},
      {0x40000000, 4}, {100000, 100000},
      {1, 0x7FFFFFFF}, {-2147483647 - 1, -1},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    CImage24 image(32, 32);
    // The 64 bytes of rows make sure that the file does not end at the header, so the size fields
    // are what has to be refused.
    CMemoryFile file(V2File(c.width, c.height, Bytes(64, 0x11)));
    EXPECT_EQ(0, image.ReadFromFile(file));
    EXPECT_EQ(nullptr, image.GetBits());
    EXPECT_EQ(nullptr, image.PixelAddress(0, 0));
    COLORREF v = 1;
    // Even (0, 0) is out of range for an empty image.
    EXPECT_EQ(0, image.GetPixel(0, 0, &v));
    CImage24 other(4, 4);
    image.Blit(&other, 0, 0, 4, 4, 0, 0, IMAGE24_NO_KEY);
    other.Blit(&image, 0, 0, 4, 4, 0, 0, IMAGE24_NO_KEY);
    image.BlitMirrored(&other, 0, 0, 4, 4, 0, 0, IMAGE24_NO_KEY);
    // A good file loads into the same object afterwards.
    CMemoryFile good(V2File(2, 2, kTwoByTwoRows));
    EXPECT_EQ(1, image.ReadFromFile(good));
    EXPECT_EQ(255u, Pixel(image, 1, 1));
  }
}

struct LengthCase {
  const char* what;
  int width, height;
  size_t length;  // bytes of the file kept
  int loads;
  const char* line;  // the log line of a refusal
};

// A picture loads only when the file holds every row its header claims: a few bytes that ask
// for megabytes are refused before anything is allocated for them, as is a file one byte short.
TEST(Image24, PicturesLoadOnlyFromFilesThatHoldAllTheirRows) {
  // 2 293 800 x 3 pixels: a row of 6 881 400 bytes, 20.6 MB in all, under the size limit.
  const LengthCase cases[] = {
      {"22 bytes", 2293800, 3, 22, 0, "CImage24::ReadFromFile: Bad file read."},
      {"the headers alone", 2293800, 3, 54, 0, "CImage24::ReadFromFile: Bad bitmap image read."},
      {"one byte short", 3, 2, 54 + 23, 0, "CImage24::ReadFromFile: Bad bitmap image read."},
      {"the bottom row only", 3, 2, 54 + 12, 0, "CImage24::ReadFromFile: Bad bitmap image read."},
      {"whole", 3, 2, 54 + 24, 1, nullptr},
      {"with a byte beyond", 3, 2, 54 + 25, 1, nullptr},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.what);
    coretest::TempDir dir;
    coretest::CurrentDirectory cwd(dir.Path());
    // The condition keeps the unsigned subtraction from wrapping: a length of 22 would otherwise
    // give an enormous row count.
    Bytes rows(c.length > 54 ? c.length - 54 : 0);
    // Each byte holds its position in the rows counted from 1, so a pixel's value tells which file
    // bytes it was read from.
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<unsigned char>(i + 1);
    Bytes bytes = V2File(c.width, c.height, rows);
    // This shortens only the 22-byte case; the others already have their length. It cuts the file
    // behind the width, in the middle of the info header, which is why that case reports a bad
    // file read and not a bad image read.
    bytes.resize(c.length);
    CMemoryFile file(bytes);
    CImage24 image(32, 32);
    SetLogging(true);
    EXPECT_EQ(c.loads, image.ReadFromFile(file));
    SetLogging(false);
    const auto lines = coretest::ReadLines(dir / "log.txt");
    if (c.loads) {
      EXPECT_TRUE(lines.empty());
      // Two rows of 9 bytes padded to 12 make 24. A surplus byte in the file does not count
      // towards the image.
      EXPECT_EQ(24u, image.GetImageSize());
      // The bottom row comes first in the file; the top row starts at its 13th byte.
      EXPECT_EQ(0x131415u, Pixel(image, 2, 0));
      // The first three file bytes are 1, 2, 3, the left pixel of the bottom row. The pixel
      // checked before it sits 12 + 6 = 18 bytes in, so it holds 0x13, 0x14, 0x15.
      EXPECT_EQ(0x010203u, Pixel(image, 0, 1));
    } else {
      ASSERT_EQ(1u, lines.size());
      EXPECT_NE(std::string::npos, lines[0].find(std::string(":  ") + c.line)) << lines[0];
      // Refused like any damaged header: an empty image that draws nothing.
      EXPECT_EQ(nullptr, image.GetBits());
      EXPECT_EQ(0u, image.GetImageSize());
      EXPECT_EQ(0, image.GetWidth());
    }
  }
}

TEST(Image24, LoadFileReadsThroughTheStartDirectory) {
  coretest::TempDir dir;
  coretest::CurrentDirectory cwd(dir.Path());
  // The start directory is global and shared with other tests, so it is put back below. Only
  // EXPECT is used until then, because a failing ASSERT would return early and leave the temporary
  // path in place.
  const std::string saved = g_strStartDirectory;
  g_strStartDirectory = dir.Str();
  coretest::fs::create_directory(dir / "data2");
  coretest::WriteBytes(dir / "data2" / "s0101.dat", V2File(2, 2, kTwoByTwoRows));
  coretest::WriteBytes(dir / "data2" / "b0001.dat", V2File(2, 2, kTwoByTwoRows, 'B', 'M'));
  CImage24 image(32, 32);
  SetLogging(true);
  EXPECT_EQ(1, image.LoadFile("\\data2\\s0101.dat"));
  EXPECT_EQ(65280u, Pixel(image, 0, 0));
  EXPECT_EQ(0, image.LoadFile("\\data2\\absent.dat"));
  // The error code must be read straight after the failed load, before another call can replace
  // it. It also shows that writing the log line did not disturb it.
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_EQ(0, image.LoadFile("\\data2\\b0001.dat"));
  SetLogging(false);
  g_strStartDirectory = saved;
  const auto lines = coretest::ReadLines(dir / "log.txt");
  // The successful load logs nothing and the absent file one line. The file with the wrong
  // signature logs two: the reader names the reason first, then LoadFile reports the failure.
  ASSERT_EQ(3u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find(":  Failed to open file"));
  EXPECT_NE(std::string::npos, lines[1].find(":  Not a bitmap file"));
  EXPECT_NE(std::string::npos, lines[2].find(":  Failed to load file"));
}

TEST(Image24, AttachedPixelsAreNotFreed) {
  // A row of two pixels takes 8 bytes, 6 used and 2 padding, so the buffer holds 16. The vector
  // owns it throughout.
  std::vector<BYTE> pixels(CImage24::Stride(2) * 2, 0x33);
  BITMAPINFO info;
  memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  {
    // The inner block destroys the image before the buffer is read again, so a destructor that
    // freed the attached pixels would show here. The image's own 32 x 32 pixels are replaced by
    // the attachment.
    CImage24 image(32, 32);
    EXPECT_EQ(0, image.Attach(nullptr, pixels.data()));
    EXPECT_EQ(0, image.Attach(&info, nullptr));
    ASSERT_EQ(1, image.Attach(&info, pixels.data()));
    EXPECT_EQ(2, image.GetWidth());
    EXPECT_EQ(0x333333u, Pixel(image, 1, 1));
    CImage24 dot(1, 1);
    Fill(dot, 0x00ABCDEF);
    // Destination (1, 0) is the top right pixel, stored in the second row of the buffer at offset
    // 8 + 3 = 11.
    dot.Blit(&image, 1, 0, 1, 1, 0, 0, IMAGE24_NO_KEY);
  }
  // Still ours, and written through the image: blue, green, red of 0x00ABCDEF.
  const BYTE* topRight = pixels.data() + CImage24::Stride(2) + 3;
  EXPECT_EQ(0xAB, topRight[0]);
  EXPECT_EQ(0xCD, topRight[1]);
  EXPECT_EQ(0xEF, topRight[2]);
}

}  // namespace
