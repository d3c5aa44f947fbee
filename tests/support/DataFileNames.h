// Every data file the program needs, listed from the name tables one by one rather than through
// the program's own check, so that a table the check forgets still shows in the tests.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/DataFiles.h"
#include "tests/support/CoreTestFiles.h"

namespace coretest {

inline std::vector<std::string> AllDataFileNames() {
  std::vector<std::string> names;
  for (const auto& table : {std::make_pair(g_astrStickerFiles, STICKER_COUNT),
                            std::make_pair(g_astrSheetFiles, STICKER_COUNT),
                            std::make_pair(g_astrCommandButtonFiles, COMMAND_BUTTON_COUNT),
                            std::make_pair(g_astrCategoryTabFiles, CATEGORY_TAB_COUNT),
                            std::make_pair(g_astrBackgroundFiles, SCENE_COUNT)})
    names.insert(names.end(), table.first, table.first + table.second);
  for (const std::string* single :
       {&g_strStartButtonFile, &g_strPageLabelFile, &g_strTitlePictureFile, &g_strTitlePatternFile,
        &g_strTopBottomBandsFile, &g_strLeftRightBandsFile, &g_strCornersFile})
    names.push_back(*single);
  return names;
}

// "\data2\x.dat" -> <dir>/data2/x.dat
inline fs::path OnDisk(const TempDir& dir, const std::string& name) {
  return dir / "data2" / name.substr(std::string("\\data2\\").size());
}

// Every data file in the directory's data2 folder but the ones named.
inline void MakeAlbum(const TempDir& dir, const std::vector<std::string>& absent) {
  fs::create_directory(dir / "data2");
  for (const std::string& name : AllDataFileNames()) WriteBytes(OnDisk(dir, name), {'V', '2'});
  for (const std::string& name : absent) fs::remove(OnDisk(dir, name));
}

// Three albums (complete, one without a sticker, one without the title picture) and, for a check
// begun on one of them (or on none) and asked about another, the missing file it must answer
// (empty: none). A check begun elsewhere than asked answers as one made when asked.
inline void ForEachBegunCheck(const std::function<void(const TempDir* begun, const TempDir& asked,
                                                       const std::string& missing)>& run) {
  TempDir complete, noSticker, noTitle;
  MakeAlbum(complete, {});
  MakeAlbum(noSticker, {"\\data2\\s0428.dat", "\\data2\\b0013.dat"});
  MakeAlbum(noTitle, {"\\data2\\m0005.dat"});
  const struct {
    const TempDir* begun;  // null: asked without a begun check
    const TempDir* asked;
    std::string missing;  // after the asked directory
  } cases[] = {
      {nullptr, &complete, ""},
      {&complete, &complete, ""},
      {nullptr, &noSticker, "\\data2\\s0428.dat"},
      {&noSticker, &noSticker, "\\data2\\s0428.dat"},
      {&noTitle, &noTitle, "\\data2\\m0005.dat"},
      {&complete, &noTitle, "\\data2\\m0005.dat"},
      {&noSticker, &complete, ""},
  };
  for (const auto& c : cases)
    run(c.begun, *c.asked, c.missing.empty() ? "" : c.asked->Str() + c.missing);
}

}  // namespace coretest
