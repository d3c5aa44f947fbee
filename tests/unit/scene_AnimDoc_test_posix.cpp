// A scene file whose every read fails, which a link to the process's memory gives natively, and
// a save whose calls fail one by one, which the test program's own C library calls give.
#include "scene/AnimDoc.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/DataFiles.h"
#include "tests/support/AnimDocFixtures.h"
#include "tests/support/CoreTestFiles.h"
#include "tests/support/FileCallFaults.h"

using namespace scene_test;
using coretest::Bytes;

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

// Once the child changes the scene it is saved, but never over what could not be read.
TEST_F(AnimDoc, FileWithAReadErrorIsMovedAsideBeforeAChangedSceneIsSaved) {
  const std::filesystem::path page = dir / g_astrSaveFiles[1];
  std::filesystem::create_symlink("/proc/self/mem", page);
  CAnimDoc doc;
  doc.BuildScene(nullptr, g_astrBackgroundFiles[1], g_aDecorations);
  doc.RestoreScene();
  Sticker(doc, 2, 400, 300);
  doc.ChangeScene(SCENE_DIRECTION_SAME);
  EXPECT_TRUE(std::filesystem::is_symlink(page.string() + ".unreadable"));
  EXPECT_EQ("/proc/self/mem", std::filesystem::read_symlink(page.string() + ".unreadable"));
  ASSERT_FALSE(std::filesystem::is_symlink(page));
  EXPECT_EQ(16u + 20, ReadBytes(page).size());
}

// Each call of a save made to fail in turn: the save reports 1 only when the file holds the new
// scene, whole, and 0 only when it holds the previous one byte for byte; either reads back.
TEST_F(AnimDoc, EachFailingCallOfASaveKeepsThePreviousFileOrWritesTheNewOne) {
  CAnimDoc doc;
  Sticker(doc, 0, 1, 2);
  const std::string path = SavePath(1);
  ASSERT_EQ(1, doc.WriteSprites(path));
  const Bytes previous = ReadBytes(path);
  Sticker(doc, 1, 3, 4);
  Sticker(doc, 2, 5, 6)->SetFlipped(1);
  const std::vector<Placed> scene = Scene(doc);
  std::vector<std::string> calls;
  {
    coretest::CFileCallFaults count;
    ASSERT_EQ(1, doc.WriteSprites(path));
    calls = count.Calls();
  }
  const Bytes written = ReadBytes(path);
  ASSERT_EQ(16u + 3 * 20, written.size());
  for (size_t n = 1; n <= calls.size(); ++n) {
    SCOPED_TRACE(::testing::Message() << "call " << n << " (" << calls[n - 1] << ") fails");
    coretest::WriteBytes(path, previous);
    int result = -1;
    {
      coretest::CFileCallFaults fault(static_cast<int>(n));
      result = doc.WriteSprites(path);
      EXPECT_EQ(calls[n - 1], fault.Failed());
    }
    EXPECT_EQ(result == 1 ? written : previous, ReadBytes(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    CAnimDoc restored;
    ASSERT_EQ(1, restored.ReadSprites(path));
    EXPECT_EQ(result == 1 ? 3u : 1u, Scene(restored).size());
    if (result == 1) EXPECT_EQ(scene, Scene(restored));
  }
}

}  // namespace
