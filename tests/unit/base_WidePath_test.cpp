// The UTF-8 <-> UTF-16 conversion of paths and the rule that gives a long absolute path its
// \\?\ form.
#include "base/WidePath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RoundTrip {
  const char* utf8;
  std::u16string utf16;
};

TEST(WidePath, Utf8AndUtf16RoundTrip) {
  const RoundTrip cases[] = {
      {"", u""},
      {"C:\\Vellora2\\data2\\s0101.dat", u"C:\\Vellora2\\data2\\s0101.dat"},
      {"Zo\xC3\xAB's album", u"Zo\u00EB's album"},                        // ë, two bytes
      {"\xD0\x94\xD0\xB5\xD1\x82\xD0\xB8", u"\u0414\u0435\u0442\u0438"},  // Дети
      {"\xE5\x9B\xBE\xE7\x94\xBB", u"\u56FE\u753B"},                      // 图画, three bytes
      {"\xE2\x9C\xA8", u"\u2728"},                                        // ✨
      {"\xF0\x9F\x8E\xA8", u"\U0001F3A8"},                                // 🎨, a surrogate pair
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(c.utf16, Utf16FromUtf8(c.utf8));
    EXPECT_EQ(std::string(c.utf8), Utf8FromUtf16(c.utf16));
  }
  EXPECT_EQ(2u, Utf16FromUtf8("\xF0\x9F\x8E\xA8").size());
}

TEST(WidePath, AnyNameTheSystemGivesComesBack) {
  // Windows names may hold unpaired surrogates; they must reach the system unchanged.
  const std::u16string names[] = {
      std::u16string(1, char16_t(0xD800)) + u"x", u"a" + std::u16string(1, char16_t(0xDFFF)),
      std::u16string(1, char16_t(0xDC00)) + std::u16string(1, char16_t(0xD800))};
  for (const std::u16string& name : names) EXPECT_EQ(name, Utf16FromUtf8(Utf8FromUtf16(name)));
}

TEST(WidePath, BrokenUtf8BecomesReplacementCharacters) {
  const struct {
    const char* utf8;
    std::u16string utf16;
  } cases[] = {
      {"a\x80"
       "b",
       u"a\uFFFDb"},                    // a continuation byte alone
      {"\xC3", u"\uFFFD"},              // cut short at the end
      {"\xC3x", u"\uFFFDx"},            // cut short before a letter
      {"\xC0\xAF", u"\uFFFD\uFFFD"},    // an overlong "/" is no separator
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong in three bytes
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // past U+10FFFF
      {"\xFF", u"\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.utf16, Utf16FromUtf8(c.utf8)) << c.utf8;
}

std::u16string Repeat(char16_t c, size_t n) { return std::u16string(n, c); }

// A path of exactly n units: the head, then "\aaa…" parts of at most 100 letters.
std::u16string PathOf(const std::u16string& head, size_t n) {
  std::u16string path = head;
  while (path.size() < n) {
    const size_t room = n - path.size();
    path += u'\\';
    path += Repeat(u'a', room <= 101 ? room - 1 : 100);
  }
  return path;
}

TEST(WidePath, LongAbsolutePathsTakeTheLongForm) {
  const std::u16string below = PathOf(u"C:\\Users", kLongPathFrom - 1);
  const std::u16string at = PathOf(u"C:\\Users", kLongPathFrom);
  const std::u16string unc = PathOf(u"\\\\server\\share\\album", 300);
  const struct {
    std::u16string path, expected;
  } cases[] = {
      // Short paths stay as they are, whatever their form.
      {u"C:\\Vellora2\\save2\\page01.sav", u"C:\\Vellora2\\save2\\page01.sav"},
      {below, below},
      // From the limit on, a drive path takes \\?\ in front.
      {at, u"\\\\?\\" + at},
      {PathOf(u"d:/album", 400), u"\\\\?\\d:" + PathOf(u"\\album", 398)},
      // A share takes \\?\UNC\ in place of its two backslashes.
      {unc, u"\\\\?\\UNC\\" + unc.substr(2)},
      // Relative and drive-relative names are left to the system, however long.
      {PathOf(u"save2", 300), PathOf(u"save2", 300)},
      {PathOf(u"\\data2", 300), PathOf(u"\\data2", 300)},
      {PathOf(u"C:data2", 300), PathOf(u"C:data2", 300)},
      // Already in a device or long form: unchanged.
      {u"\\\\?\\" + at, u"\\\\?\\" + at},
      {u"\\\\.\\" + at.substr(3), u"\\\\.\\" + at.substr(3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8FromUtf16(c.path));
    EXPECT_EQ(c.expected, LongPathForm(c.path));
  }
}

TEST(WidePath, TheLongFormIsTheOneThePlainFormWouldName) {
  // The system takes \\?\ paths as written: slashes, doubled separators, "." and ".." are
  // resolved first, as the plain form's parsing would.
  const std::u16string tail = Repeat(u'b', 250);
  EXPECT_EQ(u"\\\\?\\C:\\album\\" + tail + u"\\save2\\page01.sav",
            LongPathForm(u"C:\\album\\.\\x\\..\\" + tail + u"\\\\save2/page01.sav"));
  EXPECT_EQ(u"\\\\?\\C:\\" + tail, LongPathForm(u"C:\\..\\..\\" + tail));
  EXPECT_EQ(u"\\\\?\\UNC\\srv\\share\\" + tail, LongPathForm(u"\\\\srv\\share\\..\\" + tail));
}

TEST(WidePath, PlainFormDropsThePrefix) {
  EXPECT_EQ(u"C:\\Vellora2", PlainPathForm(u"\\\\?\\C:\\Vellora2"));
  EXPECT_EQ(u"\\\\srv\\share\\Vellora2", PlainPathForm(u"\\\\?\\UNC\\srv\\share\\Vellora2"));
  EXPECT_EQ(u"C:\\Vellora2", PlainPathForm(u"C:\\Vellora2"));
  EXPECT_EQ(u"\\\\.\\pipe\\x", PlainPathForm(u"\\\\.\\pipe\\x"));
}

TEST(WidePath, FolderOfAFile) {
  const struct {
    const char *path, *folder;
  } cases[] = {
      {"C:\\Album\\Vellora2.exe", "C:\\Album"},
      {"C:\\Vellora2.exe", "C:\\"},
      {"\\\\srv\\share\\Vellora2.exe", "\\\\srv\\share"},
      {"/home/a/Vellora2", "/home/a"},
      {"/Vellora2", "/"},
      {"Vellora2.exe", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.folder, FolderOfFile(c.path)) << c.path;
}

}  // namespace
