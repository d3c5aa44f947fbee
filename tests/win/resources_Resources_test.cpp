// The generated resources as Windows itself loads them from the program's resource script:
// every cursor, dialog bitmap (at its exact size), sound and the four icon sizes.
#include "resources/resource.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Loads the linked resources out of the running module itself, so a wrong name, type or size in
// the script shows up as a failed load or a wrong measurement. Each test walks a list of names or
// sizes and stops at the first one that does not load, because the later calls need a valid
// handle. BitmapSize measures cursors, dialog pictures and icons alike, while sounds and the icon
// directory are read as raw resource bytes.
HINSTANCE Self() { return GetModuleHandleA(nullptr); }

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // If the call fails, info keeps its zeros and the size comes back as 0 x 0, which matches no
  // expected size.
  GetObjectA(bitmap, sizeof info, &info);
  return SIZE{info.bmWidth, info.bmHeight};
}

TEST(GeneratedResources, EveryCursorLoadsAs32By32) {
  for (const char* name :
       {"ArrowCursor", "HandCursor", "HandCursor2", "HourCursor", "RemoveCursor", "FlipCursor"}) {
    HCURSOR cursor =
        static_cast<HCURSOR>(LoadImageA(Self(), name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    ASSERT_NE(cursor, nullptr) << name;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info)) << name;
    EXPECT_FALSE(info.fIcon) << name;
    EXPECT_LT(info.xHotspot, 32u) << name;
    EXPECT_LT(info.yHotspot, 32u) << name;
    // A monochrome cursor has no colour bitmap, and its mask holds two pictures one above the
    // other, so only the width is compared.
    EXPECT_EQ(BitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask).cx, 32) << name;
    // GetIconInfo makes new copies of both bitmaps, which the caller has to delete.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_NE(LoadCursorA(Self(), name), nullptr) << name;
  }
}

TEST(GeneratedResources, DialogBitmapsHaveTheirSizes) {
  const struct {
    const char* name;
    LONG cx, cy;
  } bitmaps[] = {
      {"AboutDialogBkg", 360, 360},       {"FlipStkrDialogBkg", 360, 360},
      {"MoveStkrDialogBkg", 360, 360},    {"NewStkrDialogBkg", 360, 360},
      {"NoMoreDialogBkg", 360, 360},      {"RemoveStkrDialogBkg", 360, 360},
      {"EndingScrnDialogBkg", 1024, 768}, {"OKButtonUp", 128, 50},
      {"OKButtonDown", 128, 50},          {"QuitButtonUp", 124, 52},
      {"QuitButtonDown", 124, 52},
  };
  for (const auto& b : bitmaps) {
    HBITMAP bitmap = LoadBitmapA(Self(), b.name);
    ASSERT_NE(bitmap, nullptr) << b.name;
    SIZE size = BitmapSize(bitmap);
    EXPECT_EQ(size.cx, b.cx) << b.name;
    EXPECT_EQ(size.cy, b.cy) << b.name;
    DeleteObject(bitmap);
  }
}

TEST(GeneratedResources, SoundsAreWaveResources) {
  for (const char* name :
       {"ClearWAVE", "FlipWAVE", "PeelWAVE", "RemoveWAVE", "StickWAVE", "SelectWAVE"}) {
    HRSRC found = FindResourceA(Self(), name, "WAVE");
    ASSERT_NE(found, nullptr) << name;
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(Self(), found)));
    ASSERT_NE(data, nullptr) << name;
    ASSERT_GT(SizeofResource(Self(), found), 44u) << name;
    // A wave file starts with RIFF, then a four byte length, then WAVE at offset 8.
    EXPECT_EQ(memcmp(data, "RIFF", 4), 0) << name;
    EXPECT_EQ(memcmp(data + 8, "WAVE", 4), 0) << name;
  }
}

TEST(GeneratedResources, IconGroupHoldsFourSizes) {
  // LoadImage can stretch a stored image to the size asked for, so the directory count after the
  // loop is needed as well.
  for (int size : {16, 32, 48, 256}) {
    HICON icon = static_cast<HICON>(
        LoadImageA(Self(), MAKEINTRESOURCEA(IDI_VELLORA2), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(BitmapSize(info.hbmColor).cx, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  // The group directory names exactly the four images.
  HRSRC group =
      FindResourceA(Self(), MAKEINTRESOURCEA(IDI_VELLORA2), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  const WORD* dir = static_cast<const WORD*>(LockResource(LoadResource(Self(), group)));
  // The directory starts with three words, reserved, type and image count, so index 2 is the
  // count.
  EXPECT_EQ(dir[2], 4);
}

}  // namespace
