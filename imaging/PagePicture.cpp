/*
 * Turns the image of a page into a PNG file under a name found free. KeepPagePicture encodes the
 * image and builds the name; SavePagePicture sees to the folder, picks the path and writes the
 * bytes through CSafeSave. A failure comes back as a reason in error, which KeepPagePicture logs.
 */
#include "imaging/PagePicture.h"

#include <cstdio>

#include "base/FileCalls.h"
#include "diag/Diagnostics.h"
#include "files/SafeSave.h"
#include "imaging/PngEncoder.h"

namespace {

const char* const kPictureFolder = "\\Vellora 2";
// Far more than a child takes in one second; past it the time alone tells the pictures apart.
const int kMostSuffixes = 1000;

// A folder of that name counts as taken too, since just the attributes are looked up.
bool PathTaken(const std::string& path) { return PathAttributes(path) != INVALID_FILE_ATTRIBUTES; }

bool WriteBytes(const std::string& path, const std::string& bytes) {
  FILE* file = OpenCFile(path, "wb");
  if (!file) return false;
  // A short write is only noted here, so that the file is still closed before false is returned.
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // A full disk may report itself only when the file is closed.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

}  // namespace

std::string PagePictureName(int pageIndex, const PictureTime& t) {
  char text[96];
  std::snprintf(text, sizeof text, "Vellora 2 page %d %04d-%02d-%02d %02d.%02d.%02d", pageIndex + 1,
                t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

std::string FreePicturePath(const std::string& folder, const std::string& name,
                            const std::function<bool(const std::string&)>& taken) {
  // Each name is looked up once: every look-up is a call to the file system.
  std::string path = folder + "\\" + name + ".png";
  // With name.png and name (2).png present, the loop builds (2), finds it taken, builds (3) and
  // stops there.
  for (int n = 2; taken(path); ++n) {
    // Suffix 1000 is the last one tried; the empty string then tells the caller that no name was
    // free.
    if (n > kMostSuffixes) return std::string();
    path = folder + "\\" + name + " (" + std::to_string(n) + ").png";
  }
  return path;
}

bool SavePagePicture(const std::string& picturesFolder, const std::string& name,
                     const std::string& png, std::string& savedTo, std::string& error) {
  savedTo.clear();
  if (picturesFolder.empty()) {
    error = "there is no Pictures folder";
    return false;
  }
  // Empty bytes stand for a null picture and for a failed encoding alike. Testing them before the
  // folder is touched keeps such a failure from making one.
  if (png.empty()) {
    error = "the picture could not be made";
    return false;
  }
  const std::string folder = picturesFolder + kPictureFolder;
  DWORD attributes = PathAttributes(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (!CreateOneDirectory(folder)) {
      error = folder + " could not be made";
      return false;
    }
    // Asked again, so that the test below judges the folder just made; a plain file of this name
    // fails it as well.
    attributes = PathAttributes(folder);
  }
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = folder + " is not a folder";
    return false;
  }
  const std::string path = FreePicturePath(folder, name, PathTaken);
  if (path.empty()) {
    error = "every name for " + name + " is taken";
    return false;
  }
  CSafeSave save(path);
  if (!WriteBytes(save.GetTempFilePath(), png) ||
      !save.Commit(static_cast<long long>(png.size()))) {
    error = path + " could not be written";
    return false;
  }
  savedTo = path;
  return true;
}

bool KeepPagePicture(CImage24* picture, int pageIndex, const std::string& picturesFolder,
                     const PictureTime& time, std::string& savedTo) {
  std::string png;
  if (picture) EncodePng(*picture, png);
  std::string error;
  if (!SavePagePicture(picturesFolder, PagePictureName(pageIndex, time), png, savedTo, error)) {
    LogMessage("SavePicture: the picture of the page was not kept: %s", error.c_str());
    return false;
  }
  LogMessage("SavePicture: %s", savedTo.c_str());
  return true;
}
