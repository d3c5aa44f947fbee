// The scene document's tests: stickers as placed in a scene, and a fixture whose directory
// holds the sticker pictures, the corners and three backgrounds told apart by their widths.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "files/DataFiles.h"
#include "scene/AnimDoc.h"
#include "tests/support/SceneFixtures.h"

namespace scene_test {

struct Placed {
  int id, x, y, layer, flipped;
  bool operator==(const Placed& o) const {
    return id == o.id && x == o.x && y == o.y && layer == o.layer && flipped == o.flipped;
  }
};

inline void PrintTo(const Placed& p, std::ostream* os) {
  *os << "{id " << p.id << " at " << p.x << "," << p.y << " layer " << p.layer << " flip "
      << p.flipped << "}";
}

class AnimDoc : public ::testing::Test {
 protected:
  AnimDoc() {
    // Sticker pictures 0 to 2 and the table's last, the corners (frame k in blue k + 1) and the
    // three backgrounds (widths 40, 41, 42 tell them apart).
    for (int id = 0; id < 3; ++id)
      WriteV2File(dir / g_astrStickerFiles[id], 10 + id, 8, [](int, int) { return RGB(0, 0, 99); });
    WriteV2File(dir / g_astrStickerFiles[STICKER_COUNT - 1], 14, 8,
                [](int, int) { return RGB(0, 0, 98); });
    WriteV2File(dir / g_strCornersFile, 32, 8, [](int x, int) { return RGB(0, 99, x / 8 + 1); });
    for (int i = 0; i < 3; ++i)
      WriteV2File(dir / g_astrBackgroundFiles[i], 40 + i, 30,
                  [](int, int) { return RGB(5, 5, 5); });
    std::filesystem::create_directories(dir.path() / "save2");
  }
  ~AnimDoc() override {
    while (g_SceneIndex.GetIndex() != 1) g_SceneIndex.NextScene();
  }

  CSprite* Sticker(CAnimDoc& doc, int id, int x, int y) {
    const POINT at = {x, y};
    return doc.CreateSprite(g_astrStickerFiles[id], id, &at);
  }
  // Front (nearest) to back.
  static std::vector<Placed> Scene(CAnimDoc& doc) {
    std::vector<Placed> all;
    CSpriteList& list = doc.GetSpriteList();
    for (CSprite* s = list.First(); s; s = list.Next())
      all.insert(all.begin(),
                 Placed{s->GetStickerId(), s->GetX(), s->GetY(), s->GetLayer(), s->IsFlipped()});
    return all;
  }
  std::string SavePath(int scene) const { return (dir / g_astrSaveFiles[scene]).string(); }

  TempDir dir;
};

inline const std::vector<Placed> kCorners = {
    {0, 0, 0, 1, 0}, {0, 836, 0, 2, 0}, {0, 0, 580, 3, 0}, {0, 836, 580, 4, 0}};

}  // namespace scene_test
