// Every data file the program needs, listed from the name tables one by one rather than through
// the program's own check, so that a table the check forgets still shows in the tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "files/DataFiles.h"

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

}  // namespace coretest
