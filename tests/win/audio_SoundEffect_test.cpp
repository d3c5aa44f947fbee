// Sound effects: which resource is asked for, from which module, with which flags; and the six
// WAVE resources in the executable.
#include "audio/SoundEffect.h"
#include "audio/SoundDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct PlayRequest {
  std::string name;
  HMODULE module;
  DWORD flags;
};

std::vector<PlayRequest> g_Requests;

class CRecordingSoundDevice : public CSoundDevice {
 public:
  BOOL PlayResource(LPCSTR name, HMODULE module, DWORD flags) override {
    g_Requests.push_back({name ? name : "", module, flags});
    return TRUE;
  }
};

// A message-only window of this module: it needs no display.
class CSoundWindow {
 public:
  CSoundWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VelloraSoundTestWindow";
    RegisterClassA(&wc);
    m_hWnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             wc.hInstance, nullptr);
  }
  ~CSoundWindow() {
    if (m_hWnd) DestroyWindow(m_hWnd);
  }
  HWND Get() const { return m_hWnd; }

 private:
  HWND m_hWnd;
};

class SoundEffectTest : public ::testing::Test {
 protected:
  void SetUp() override { g_Requests.clear(); }

  CRecordingSoundDevice m_Device;
};

TEST_F(SoundEffectTest, PlaysTheIndexedResourceAsynchronously) {
  CSoundWindow window;
  ASSERT_NE(nullptr, window.Get());
  const char* const expected[] = {"ClearWAVE",  "FlipWAVE",  "PeelWAVE",
                                  "RemoveWAVE", "StickWAVE", "SelectWAVE"};
  for (int index = 0; index < 6; ++index) CSoundEffect effect(window.Get(), index, m_Device);
  ASSERT_EQ(6u, g_Requests.size());
  for (int index = 0; index < 6; ++index) {
    EXPECT_EQ(expected[index], g_Requests[index].name);
    EXPECT_EQ(GetModuleHandleA(nullptr), g_Requests[index].module);
    EXPECT_EQ(DWORD(SND_RESOURCE | SND_ASYNC), g_Requests[index].flags);
  }
}

TEST_F(SoundEffectTest, ANewSoundFollowsAtOnce) {
  CSoundWindow window;
  { CSoundEffect stick(window.Get(), 4, m_Device); }
  { CSoundEffect remove(window.Get(), 3, m_Device); }
  ASSERT_EQ(2u, g_Requests.size());
  EXPECT_EQ("StickWAVE", g_Requests[0].name);
  EXPECT_EQ("RemoveWAVE", g_Requests[1].name);
}

TEST_F(SoundEffectTest, AnIndexOutsideTheTableAsksForNothing) {
  CSoundWindow window;
  const int outside[] = {-1, SOUND_COUNT, SOUND_COUNT + 1, -SOUND_COUNT};
  for (int index : outside) {
    CSoundEffect effect(window.Get(), index, m_Device);
    EXPECT_TRUE(g_Requests.empty()) << index;
    g_Requests.clear();
  }
  // The table's ends still sound.
  { CSoundEffect first(window.Get(), 0, m_Device); }
  { CSoundEffect last(window.Get(), SOUND_COUNT - 1, m_Device); }
  ASSERT_EQ(2u, g_Requests.size());
  EXPECT_EQ(SOUND_NAMES[0], g_Requests[0].name);
  EXPECT_EQ(SOUND_NAMES[SOUND_COUNT - 1], g_Requests[1].name);
}

TEST_F(SoundEffectTest, WithoutADeviceTheRealCallIsSilent) {
  // Without the recorder the sound goes to PlaySoundA itself: the recorder hears nothing.
  CSoundWindow window;
  CSoundEffect peel(window.Get(), 2);  // returns whether or not a wave device exists
  CSoundEffect missing(nullptr, 5);    // no window: no module, no resource; still nothing happens
  EXPECT_TRUE(g_Requests.empty());
}

// The WAVE resources: RIFF WAVE, PCM, one channel, 8 bits, 22 050 samples per second.
TEST(SoundResources, EverySoundIsAWaveResource) {
  HMODULE module = GetModuleHandleA(nullptr);
  // The icon group 100 shows that the resource script was linked in.
  if (!FindResourceA(module, MAKEINTRESOURCEA(100), RT_GROUP_ICON))
    GTEST_SKIP() << "built without the resource script";
  for (const char* name : SOUND_NAMES) {
    HRSRC info = FindResourceA(module, name, "WAVE");
    ASSERT_NE(nullptr, info) << name;
    const DWORD size = SizeofResource(module, info);
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, info)));
    ASSERT_NE(nullptr, bytes) << name;
    ASSERT_GE(size, 44u) << name;
    EXPECT_EQ(0, memcmp(bytes, "RIFF", 4)) << name;
    EXPECT_EQ(0, memcmp(bytes + 8, "WAVEfmt ", 8)) << name;
    WORD format, channels, bits;
    DWORD rate;
    memcpy(&format, bytes + 20, 2);
    memcpy(&channels, bytes + 22, 2);
    memcpy(&rate, bytes + 24, 4);
    memcpy(&bits, bytes + 34, 2);
    EXPECT_EQ(1, format) << name;
    EXPECT_EQ(1, channels) << name;
    EXPECT_EQ(22050u, rate) << name;
    EXPECT_EQ(8, bits) << name;
  }
}

}  // namespace
