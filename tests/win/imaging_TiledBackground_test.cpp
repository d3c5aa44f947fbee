// The title background built from the tile's one visible block must be, byte for byte, what
// drawing the tile's whole cell every 8 pixels (12 288 draws, rows outermost) leaves: the
// reference below is that literal algorithm, run on a second surface of the same kind.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ScreensFixtures.h"
#include "files/StartDirectory.h"
#include "imaging/CellDIBSection.h"
#include "base/ScopedHandles.h"

using namespace screens_test;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The literal painting: every tile draw through the cell slot, the picture, one copy.
void PaintCellByCell(HDC hdc, CCellDIBSection& picture, CCellDIBSection& tile) {
  CMemoryDC memory(hdc);
  CGdiObject<HBITMAP> surface(CreateCompatibleBitmap(hdc, kWidth, kHeight));
  ASSERT_TRUE(memory.get() && surface.get());
  CSelectObject selected(memory, surface);
  for (int y = 0; y < kHeight; y += 8) {
    for (int x = 0; x < kWidth; x += 8) tile.DrawCell(memory, 0, POINT{x, y});
  }
  picture.DrawCell(memory, 0, POINT{282, 150});
  BitBlt(hdc, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
}

// A DIB section of any depth in a memory DC, a little larger than the screen so that a stray
// write past it would show, filled with the same noise for both paintings.
class DibSurface {
 public:
  DibSurface(int bitCount, int width = kWidth + 5, int height = kHeight + 3) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    void* bits = nullptr;
    m_bitmap.reset(CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    m_bits = static_cast<uint8_t*>(bits);
    DIBSECTION section{};
    GetObject(m_bitmap, sizeof section, &section);
    m_size = static_cast<size_t>(section.dsBm.bmWidthBytes) * height;
    m_selected = SelectObject(m_dc, m_bitmap);
    for (size_t i = 0; i < m_size; ++i) m_bits[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
  }
  ~DibSurface() { SelectObject(m_dc, m_selected); }
  HDC dc() const { return m_dc; }
  std::vector<uint8_t> Bytes() const {
    GdiFlush();
    return std::vector<uint8_t>(m_bits, m_bits + m_size);
  }

 private:
  CMemoryDC m_dc{nullptr};
  CGdiObject<HBITMAP> m_bitmap;
  HGDIOBJ m_selected = nullptr;
  uint8_t* m_bits = nullptr;
  size_t m_size = 0;
};

// Every pixel of a picture differs from its neighbours, so a shifted or repeated copy shows.
COLORREF Noise(int x, int y, int seed) {
  const unsigned h = (static_cast<unsigned>(x) * 73856093u) ^
                     (static_cast<unsigned>(y) * 19349663u) ^
                     (static_cast<unsigned>(seed) * 83492791u);
  return RGB(h & 0xFF, (h >> 8) & 0xFF, (h >> 16) & 0xFF);
}

std::string ReadGenerated(const char* name) {
  const std::string dir = VELLORA_ASSET_DIR;
  if (dir.empty()) return std::string();
  std::ifstream in("Z:" + dir + "/data2/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Log lines without their time stamps.
std::string LogText(const ScratchDir& dir) {
  std::string text = dir.Log(), out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    const size_t colon = line.find(":  ");
    out += (colon == std::string::npos ? line : line.substr(colon + 3)) + "\n";
    at = end + 1;
  }
  return out;
}

struct Case {
  const char* name;
  int tileWidth, tileHeight;  // 0: no tile file at all
  int cellCount;
  CellRect cell;
  bool titlePicture;
  bool everyDepth;  // also onto 24- and 16-bit surfaces (each reference painting is slow)
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class TiledBackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override { g_strStartDirectory = m_dir.path(); }
  void TearDown() override { g_strStartDirectory.clear(); }

  void Paint(const Case& c, const std::vector<uint8_t>& tileFile,
             const std::vector<uint8_t>& titleFile) {
    if (!tileFile.empty()) m_dir.Write("tile.dat", tileFile);
    if (!titleFile.empty()) m_dir.Write("title.dat", titleFile);
    const CellRect tileCells[] = {c.cell};
    static const CellRect titleCells[] = {{0, 0, 460, 468}};
    BitmapDescriptor tileDescriptor{c.cellCount, tileCells, "\\tile.dat"};
    BitmapDescriptor titleDescriptor{1, titleCells, "\\title.dat"};
    // Each painting gets pictures of its own: a picture that has nothing to draw says so once.
    auto paint = [&](HDC dc, bool cellByCell) {
      CCellDIBSection tile, title;
      tile.SetDescriptor(&tileDescriptor);
      tile.Load(nullptr);
      title.SetDescriptor(&titleDescriptor);
      title.Load(nullptr);
      ASSERT_EQ(tile.GetBitmap() != nullptr, !tileFile.empty());
      ASSERT_EQ(title.GetBitmap() != nullptr, !titleFile.empty());
      m_dir.ClearLog();
      if (cellByCell) {
        PaintCellByCell(dc, title, tile);
      } else {
        PaintTiledBackground(dc, title, tile);
      }
    };

    const std::vector<int> depths =
        c.everyDepth ? std::vector<int>{32, 24, 16} : std::vector<int>{32};
    for (int bits : depths) {
      DibSurface literal(bits), fast(bits);
      paint(literal.dc(), true);
      const std::string literalLog = LogText(m_dir);
      paint(fast.dc(), false);
      const std::string fastLog = LogText(m_dir);
      EXPECT_TRUE(literal.Bytes() == fast.Bytes()) << c.name << ", " << bits << " bits";
      EXPECT_EQ(literalLog, fastLog) << c.name << ", " << bits << " bits";
    }
  }

  ScratchDir m_dir;
};

const Case kCases[] = {
    {"TheTitlesOwnCell", 460, 468, 1, {0, 0, 460, 468}, true, true},
    {"ATileOfExactlyOneBlock", 8, 8, 1, {0, 0, 8, 8}, true, false},
    {"OddSizes", 9, 13, 1, {0, 0, 9, 13}, true, false},
    {"ACellInsideThePicture", 460, 468, 1, {3, 5, 100, 50}, true, false},
    {"ACellStartingLeftOfAndAboveThePicture", 460, 468, 1, {-5, -3, 460, 468}, true, true},
    {"ACellStartingFarOutside", 40, 40, 1, {-1030, -770, 1100, 900}, true, false},
    {"ACellCutTo10x10AtTheFarCorner", 460, 468, 1, {450, 458, 460, 468}, true, false},
    {"ACellCutToLessThanAStep", 460, 468, 1, {455, 462, 20, 20}, true, false},
    {"ATileNarrowerThanAStep", 7, 30, 1, {0, 0, 7, 30}, true, false},
    {"ATileLowerThanAStep", 30, 5, 1, {0, 0, 30, 5}, true, false},
    {"APictureLargerThanTheScreen", 1500, 1000, 1, {0, 0, 1500, 1000}, true, false},
    {"ACellWhollyOutsideThePicture", 460, 468, 1, {500, 0, 40, 40}, true, false},
    {"ACellOfNoWidth", 460, 468, 1, {0, 0, 0, 468}, true, false},
    {"ACellOfNegativeSize", 460, 468, 1, {20, 20, -16, -16}, true, false},
    {"ADescriptorWithoutCells", 460, 468, 0, {0, 0, 460, 468}, true, false},
    {"NoTitlePicture", 460, 468, 1, {0, 0, 460, 468}, false, false},
    {"NoTileFileSoEveryDrawLogs", 0, 0, 1, {0, 0, 460, 468}, true, false},
};

class TiledBackgroundCaseTest : public TiledBackgroundTest,
                                public ::testing::WithParamInterface<Case> {};

// One process per case: each reference painting makes 12 288 memory DCs.
TEST_P(TiledBackgroundCaseTest, EveryByteAsTheCellByCellDrawsLeaveIt) {
  const Case& c = GetParam();
  std::vector<uint8_t> tile;
  if (c.tileWidth > 0)
    tile = MakePicture(c.tileWidth, c.tileHeight, [](int x, int y) { return Noise(x, y, 2); });
  const std::vector<uint8_t> title =
      MakePicture(460, 468, [](int x, int y) { return Noise(x, y, 1); });
  Paint(c, tile, c.titlePicture ? title : std::vector<uint8_t>());
}

INSTANTIATE_TEST_SUITE_P(Tiles, TiledBackgroundCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(TiledBackgroundTest, EveryByteAsTheCellByCellDrawsLeaveItWithTheGeneratedPictures) {
  const std::string tile = ReadGenerated("m0001.dat");
  const std::string title = ReadGenerated("m0005.dat");
  if (tile.empty() || title.empty()) GTEST_SKIP() << "no generated assets";
  const Case c{"the generated title screen", 460, 468, 1, {0, 0, 460, 468}, true, true};
  Paint(c, std::vector<uint8_t>(tile.begin(), tile.end()),
        std::vector<uint8_t>(title.begin(), title.end()));
}

}  // namespace
