// A scene file whose every read fails, which a link to the process's memory gives natively.
#include "scene/AnimDoc.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/DataFiles.h"
#include "tests/support/AnimDocFixtures.h"

using namespace scene_test;

namespace {

// A file whose every read fails, as a failing disk gives: kept like one that cannot be opened.
TEST_F(AnimDoc, FileWithAReadErrorIsKept) {
  std::filesystem::create_symlink("/proc/self/mem", dir / g_astrSaveFiles[1]);
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  doc.RestoreScene();
  EXPECT_EQ(kCorners, Scene(doc));
  doc.ChangeScene(SCENE_DIRECTION_NEXT);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / g_astrSaveFiles[1]));
}

}  // namespace
