// Feeds arbitrary bytes to the scene file reader as a whole save file: a file whose header is not
// the text "VELLORA2" and the version 512 restores nothing; after a right header every complete
// record with an id in the sticker table comes back as a sticker, flipped or not, up to what a
// scene can hold; every other record is left out, and nothing indexes outside the table or reads
// past the file; composing and hit-testing the restored stickers is sound wherever their records
// place them.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "files/DataFiles.h"
#include "files/StartDirectory.h"
#include "imaging/Image24.h"
#include "scene/AnimDoc.h"
#include "scene/AnimView.h"

namespace {

std::string ScratchDir() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/vellora_fuzz_scene_" + std::to_string(getpid());
}

// A 2 x 2 "V2" picture for every sticker id, below a start directory of our own.
void MakePictures(const std::string& dir) {
  static const unsigned char picture[54 + 16] = {
      'V', '2', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
      40,  0,   0,  0, 2, 0, 0, 0, 2, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
  };
  mkdir(dir.c_str(), 0755);
  mkdir((dir + "/data2").c_str(), 0755);
  for (int id = 0; id < STICKER_COUNT; ++id) {
    std::string path;
    MakeFullPath(path, g_astrStickerFiles[id]);
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) continue;
    fwrite(picture, 1, sizeof picture, f);
    fclose(f);
  }
}

void RemoveScratch() {
  const std::string dir = ScratchDir();
  for (int id = 0; id < STICKER_COUNT; ++id) {
    std::string path;
    MakeFullPath(path, g_astrStickerFiles[id]);
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    unlink(path.c_str());
  }
  unlink((dir + "/scene.sav").c_str());
  rmdir((dir + "/data2").c_str());
  rmdir(dir.c_str());
}

int32_t IntAt(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 |
                              static_cast<uint32_t>(p[3]) << 24);
}

// The header as the writer puts it: the text's length, the text, the version. A version cut
// short reads with its missing high bytes as zeros, as every integer of the archives does.
bool RightHeader(const uint8_t* data, size_t size) {
  if (size < 12 || IntAt(data) != 8 || memcmp(data + 4, "VELLORA2", 8) != 0) return false;
  uint8_t version[4] = {0, 0, 0, 0};
  memcpy(version, data + 12, size - 12 < 4 ? size - 12 : 4);
  return IntAt(version) == SCENE_FILE_VERSION;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = ScratchDir();
  static bool ready = false;
  if (!ready) {
    g_strStartDirectory = dir;
    MakePictures(dir);
    atexit(RemoveScratch);
    ready = true;
  }
  const std::string path = dir + "/scene.sav";
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);

  const bool right = RightHeader(data, size);
  int expected = 0;
  for (size_t at = 16; right && at + 20 <= size; at += 20) {
    const int32_t id = IntAt(data + at);
    if (id >= 0 && id < STICKER_COUNT) ++expected;
  }
  if (expected > CAnimDoc::MAX_RESTORED) expected = CAnimDoc::MAX_RESTORED;
  // Linked to a view as in the program, so that every restored sticker is marked, composed
  // and hit-tested wherever its record put it.
  CAnimView view;
  CAnimDoc doc;
  view.SetDocument(&doc);
  doc.SetView(&view);
  CImage24* background = new CImage24(32, 32);
  if (!background->Create(64, 48)) __builtin_trap();
  memset(background->GetBits(), 0, background->GetImageSize());
  if (doc.SetBackground(nullptr, background) != 1) __builtin_trap();
  if (doc.ReadSprites(path) != (right ? 1 : 0)) __builtin_trap();
  if (doc.GetSpriteList().GetCount() != expected) __builtin_trap();
  for (CSprite* s = doc.GetSpriteList().First(); s; s = doc.GetSpriteList().Next()) {
    if (s->IsFlipped() != 0 && s->IsFlipped() != 1) __builtin_trap();
  }
  view.Flush(nullptr);
  doc.GetSpriteList().HitTest(1, 1);
  doc.GetSpriteList().HitTest(63, 47);
  return 0;
}
