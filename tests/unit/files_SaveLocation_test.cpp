// Where the pages are kept: the album's own folder while it takes them, this album's folder in
// the profile from the first save it refuses, and from then on in later runs too.
#include "files/SaveLocation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/SafeSave.h"
#include "tests/support/CoreTestFiles.h"
#include "tests/support/SceneFixtures.h"

namespace {

namespace fs = std::filesystem;
using coretest::Bytes;
using coretest::ReadBytes;
using coretest::WriteBytes;
using ::testing::HasSubstr;

// Starts with a backslash so that it can be added straight to the album's or the profile's folder.
const char kPage[] = "\\save2\\page01.sav";

// The program's names under a native directory, as NativePath makes them.
fs::path Native(const std::string& path) {
  // Slashes already there stay as they are, so a path that mixes both kinds, as the fixture's
  // profile does, comes out whole.
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Plays the part of a page's writer. CSafeSave gets the path in the program's form, while the
// test's own write needs the native one. The result of Commit is what the location's Save learns
// about success.
bool WriteText(const std::string& path, const std::string& text) {
  CSafeSave save(path);
  WriteBytes(Native(save.GetTempFilePath()), Bytes(text.begin(), text.end()));
  return save.Commit(static_cast<long long>(text.size()));
}

std::string Text(const std::string& path) {
  const Bytes b = ReadBytes(Native(path));
  return std::string(b.begin(), b.end());
}

// Only the album's folder is made beforehand. The profile's is just a name, so finding it on the
// disk shows that a save moved there. Tests call Begin themselves, since the folders they pass
// differ.
class SaveLocation : public ::testing::Test {
 protected:
  // Has to stay ahead of album and profile: members are initialised in the order of declaration,
  // and both paths are built from it.
  scene_test::TempDir dir;
  std::string album = dir.path().string() + "/album";
  std::string profile = dir.path().string() + "/profile\\Vellora 2\\album 0000abcd";
  CSaveLocation location;

  void SetUp() override { fs::create_directories(album); }
  bool Save(const std::string& text) {
    return location.Save(kPage, [&](const std::string& path) { return WriteText(path, text); });
  }
};

TEST_F(SaveLocation, TheAlbumsFolderKeepsThePagesWhileItTakesThem) {
  location.Begin(album, profile);
  // Begin has made the save directory by itself, before the first save.
  EXPECT_TRUE(fs::is_directory(Native(album + "\\save2")));
  EXPECT_TRUE(Save("one"));
  EXPECT_EQ("one", Text(album + kPage));
  EXPECT_FALSE(location.UsesFallback());
  EXPECT_FALSE(fs::exists(Native(profile)));
  EXPECT_EQ("", location.TakeNotice());

  // Deleted while the program runs, the save directory is made again for the next save.
  fs::remove_all(Native(album + "\\save2"));
  EXPECT_TRUE(Save("two"));
  EXPECT_EQ("two", Text(album + kPage));
  EXPECT_FALSE(location.UsesFallback());
}

TEST_F(SaveLocation, ASaveTheAlbumsFolderRefusesGoesToTheProfileAndTheParentIsToldOnce) {
  struct Case {
    const char* name;
    // Runs after Begin, so the folder is good at the start and goes bad while the location is in
    // use.
    std::function<void(const std::string& album)> spoil;
  } const cases[] = {
      {"save2 is a file",
       [](const std::string& a) {
         fs::remove_all(Native(a + "\\save2"));
         WriteBytes(Native(a + "\\save2"), Bytes{1});
       }},
      {"the page file is a directory",
       [](const std::string& a) { fs::create_directories(Native(a + kPage)); }},
  };
  for (const Case& c : cases) {
    // Both folders are cleared for each case, as a profile folder left by the case before would
    // count as a choice already made.
    fs::remove_all(dir.path() / "profile");
    fs::remove_all(Native(album));
    fs::create_directories(Native(album));
    CSaveLocation place;
    place.Begin(album, profile);
    WriteBytes(Native(album + "\\save2\\page02.sav"), Bytes{'o', 'l', 'd'});
    c.spoil(album);
    EXPECT_TRUE(place.Save(kPage, [](const std::string& p) { return WriteText(p, "kept"); }))
        << c.name;
    EXPECT_TRUE(place.UsesFallback()) << c.name;
    EXPECT_EQ("kept", Text(profile + kPage)) << c.name;
    EXPECT_EQ(profile + kPage, place.ReadPath(kPage)) << c.name;
    EXPECT_EQ(profile + kPage, place.WritePath(kPage)) << c.name;
    const std::string notice = place.TakeNotice();
    EXPECT_THAT(notice, HasSubstr(profile)) << c.name;
    EXPECT_THAT(notice, HasSubstr(album)) << c.name;
    EXPECT_EQ("", place.TakeNotice()) << c.name;
    // Compares pointers, not letters. That works because c refers to the array's own element, so
    // this holds for the first case alone.
    if (c.name == cases[0].name) {
      // A page the profile's folder does not hold yet is still read where it was.
      EXPECT_EQ(album + "\\save2\\page02.sav", place.ReadPath("\\save2\\page02.sav"));
    }

    // The next run keeps to the profile's folder without a word.
    CSaveLocation next;
    // A new object given the same two folders shares no memory with the first, so the earlier
    // choice can only come from what is on the disk.
    next.Begin(album, profile);
    EXPECT_TRUE(next.UsesFallback()) << c.name;
    EXPECT_EQ(profile + kPage, next.ReadPath(kPage)) << c.name;
    EXPECT_EQ("", next.TakeNotice()) << c.name;
  }
}

TEST_F(SaveLocation, ARefusalThatMayPassLeavesThePagesWhereTheyAre) {
  location.Begin(album, profile);
  // The writer fails although the folder itself can be written, and a failure of that kind must
  // not move the album's pages to the profile.
  EXPECT_FALSE(location.Save(kPage, [](const std::string&) { return false; }));
  EXPECT_FALSE(location.UsesFallback());
  EXPECT_FALSE(fs::exists(Native(profile)));
  EXPECT_EQ("", location.TakeNotice());
  // Comparing the whole list means that one extra name in the album's folder fails the test,
  // whatever that name is.
  EXPECT_EQ((std::vector<std::string>{"save2"}), [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Native(album)))
      names.push_back(e.path().filename().string());
    return names;
  }()) << "the folder's probe leaves nothing behind";
  EXPECT_TRUE(fs::is_empty(Native(album + "\\save2")));
}

TEST_F(SaveLocation, KeepInProfileTurnsToTheProfilesFolderWhereThereIsOne) {
  location.Begin(album, profile);
  // No save has been refused at this point; the call alone makes the switch. With an empty profile
  // path, as below, it reports false.
  EXPECT_TRUE(location.KeepInProfile());
  EXPECT_TRUE(location.UsesFallback());
  EXPECT_EQ(profile + kPage, location.WritePath(kPage));
  CSaveLocation none;
  none.Begin(album, "");
  EXPECT_FALSE(none.KeepInProfile());
}

TEST_F(SaveLocation, ASaveNoFolderTakesFails) {
  // An empty profile path means there is no second folder to turn to.
  location.Begin(album, "");
  fs::remove_all(Native(album + "\\save2"));
  // A plain file now has the directory's name, so neither save2 nor a page inside it can be made.
  WriteBytes(Native(album + "\\save2"), Bytes{1});
  EXPECT_FALSE(Save("lost?"));
  EXPECT_FALSE(location.UsesFallback());
  EXPECT_EQ("", location.TakeNotice());

  // A profile folder that cannot be made either.
  CSaveLocation blocked;
  // A file where the profile's top directory should be stops the folders below it from being made.
  // The album's save2 is still a file from above, so both places refuse.
  WriteBytes(dir.path() / "profile", Bytes{1});
  blocked.Begin(album, profile);
  EXPECT_FALSE(blocked.Save(kPage, [](const std::string& p) { return WriteText(p, "x"); }));
  EXPECT_FALSE(blocked.UsesFallback());
}

TEST(AlbumFolderName, OnePerStartDirectoryNamedAfterTheAlbumsFolder) {
  // The end-to-end tests find the folder by the same rule (album_folder_name).
  const std::string a = AlbumFolderName("C:\\Program Files\\Vellora2");
  // The last eight characters are hexadecimal digits worked out from the start directory; the part
  // before them is the name of its last folder.
  EXPECT_EQ("Vellora 2\\Vellora2 dc4354ea", a);
  EXPECT_EQ("Vellora 2\\Дети 图画 ✨ 6e9a9e76", AlbumFolderName("Z:\\a\\Дети 图画 ✨"));
  // Only the digits are compared, so the readable part may keep the letters' case as it was given.
  EXPECT_EQ(a.substr(a.size() - 8),
            AlbumFolderName("c:\\program files\\VELLORA2").substr(a.size() - 8))
      << "Windows' names know no case";
  // The last folder has the same name on both drives, so the digits have to tell the two albums
  // apart.
  EXPECT_NE(a, AlbumFolderName("D:\\Program Files\\Vellora2"));
  // A drive's root has no folder name to borrow, so "Album" takes its place. A find result of 0
  // means the name begins with this text; the digits are left open.
  EXPECT_EQ(0u, AlbumFolderName("C:\\").find("Vellora 2\\Album "));
  EXPECT_EQ(0u, AlbumFolderName("C:\\Users\\Вася\\Альбом").find("Vellora 2\\Альбом "));
}

}  // namespace
