// The window's keyboard and mouse: scan codes by key position, tap latches and the focus rule.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "control/input.h"
#include "platform/sdl_input.h"

namespace {

struct NamedKey {
  const char* name;
  int usage;  // USB usage = SDL scancode
  int code;   // DirectInput scan code
};

TEST(SdlKeyMapTest, KeysReadAsTheirDirectInputCodes) {
  const NamedKey keys[] = {
      {"Escape", 41, 1},      {"1", 30, 2},          {"9", 38, 10},         {"0", 39, 11},
      {"Backspace", 42, 14},  {"Tab", 43, 15},       {"Q", 20, 16},         {"W", 26, 17},
      {"T", 23, 20},          {"Enter", 40, 28},     {"Left Ctrl", 224, 29}, {"A", 4, 30},
      {"S", 22, 31},          {"D", 7, 32},          {"H", 11, 35},         {"L", 15, 38},
      {"Left Shift", 225, 42}, {"Z", 29, 44},        {"X", 27, 45},         {"C", 6, 46},
      {"V", 25, 47},          {"N", 17, 49},         {"M", 16, 50},         {"Right Shift", 229, 54},
      {"Left Alt", 226, 56},  {"Space", 44, 57},     {"F1", 58, 59},        {"F4", 61, 62},
      {"F10", 67, 68},        {"F11", 68, 87},       {"F12", 69, 88},       {"Right Ctrl", 228, 157},
      {"Right Alt", 230, 184}, {"Pause", 72, 197},   {"Up", 82, 200},       {"Left", 80, 203},
      {"Right", 79, 205},     {"Down", 81, 208},     {"Delete", 76, 211},   {"Home", 74, 199},
      {"keypad Enter", 88, 156}, {"keypad 7", 95, 71}, {"- _", 45, 12},     {"/ ?", 56, 53},
  };
  for (const NamedKey& key : keys) {
    EXPECT_EQ(DirectInputCode(key.usage), key.code) << key.name;
  }
}

TEST(SdlKeyMapTest, KeysWithoutACodeAndOutOfRangeUsagesReadAsZero) {
  for (int usage : {-1, 0, 1, 3, 120, 511, 512, 100000}) EXPECT_EQ(DirectInputCode(usage), 0) << usage;
}

// A slip in the table (two keys on one code) would make one key act as another.
TEST(SdlKeyMapTest, NoTwoKeysShareACodeExceptTheSamePosition) {
  std::map<int, int> firstUsageOfCode;
  for (int usage = 0; usage < 512; ++usage) {
    const int code = DirectInputCode(usage);
    if (code == 0) continue;
    const auto [entry, inserted] = firstUsageOfCode.emplace(code, usage);
    if (inserted) continue;
    // Backslash and the ISO key left of Enter sit at one position; so do Print Screen and SysRq.
    const bool samePosition = (entry->second == 49 && usage == 50) || (entry->second == 70 && usage == 154);
    EXPECT_TRUE(samePosition) << "usages " << entry->second << " and " << usage << " both give " << code;
  }
}

TEST(SdlKeyMapTest, EveryKeyTheGameReadsCanBePressed) {
  const int gameKeys[] = {Scan::Escape, Scan::Digit1, Scan::Digit0, Scan::Backspace, Scan::Tab, Scan::W,
                          Scan::T, Scan::Enter, Scan::LeftCtrl, Scan::A, Scan::S, Scan::D, Scan::H, Scan::L,
                          Scan::LeftShift, Scan::X, Scan::C, Scan::V, Scan::N, Scan::M, Scan::LeftAlt, Scan::F4,
                          Scan::Pause, Scan::Up, Scan::Left, Scan::Right, Scan::Down, Scan::Delete};
  for (int code : gameKeys) {
    bool reachable = false;
    for (int usage = 0; usage < 512 && !reachable; ++usage) reachable = DirectInputCode(usage) == code;
    EXPECT_TRUE(reachable) << "no key gives code " << code;
  }
}

class InputLatchTest : public ::testing::Test {
 protected:
  bool Down(int code) {
    uint8_t keys[256];
    latch.ReadKeyboard(keys);
    return keys[code] != 0;
  }
  MouseReading Mouse() {
    MouseReading reading;
    latch.ReadMouse(reading);
    return reading;
  }
  InputLatch latch;
};

TEST_F(InputLatchTest, ATapBetweenTwoReadsIsSeenOnce) {
  latch.Key(1, true);
  latch.Key(1, false);
  EXPECT_TRUE(Down(1));
  EXPECT_FALSE(Down(1));
}

TEST_F(InputLatchTest, AHeldKeyStaysDownUntilReleased) {
  latch.Key(30, true);
  EXPECT_TRUE(Down(30));
  EXPECT_TRUE(Down(30));
  latch.Key(30, false);
  EXPECT_FALSE(Down(30));
  latch.Key(30, true);   // held key released
  EXPECT_TRUE(Down(30));
  latch.Key(30, false);  // and pressed again between two reads
  latch.Key(30, true);
  EXPECT_TRUE(Down(30));
  EXPECT_FALSE(Down(31)) << "other keys stay up";
}

TEST_F(InputLatchTest, KeysWithoutACodeAreIgnored) {
  latch.Key(0, true);
  EXPECT_FALSE(Down(0));
}

TEST_F(InputLatchTest, LosingTheFocusLetsGoOfEverything) {
  latch.Key(42, true);
  latch.Key(57, true);
  latch.Key(57, false);
  latch.Button(0, true);
  latch.Motion(5, 5);
  latch.SetFocused(false);
  latch.Key(30, true);     // typed into another window
  latch.Motion(100, 0);    // the pointer passing over ours
  latch.Button(1, true);
  EXPECT_FALSE(Down(42));
  EXPECT_FALSE(Down(57)) << "a tap before the focus went is dropped with it";
  EXPECT_FALSE(Down(30));
  MouseReading mouse = Mouse();
  EXPECT_EQ(mouse.Dx, 0);
  EXPECT_EQ(mouse.Buttons[0], 0);
  EXPECT_EQ(mouse.Buttons[1], 0);

  latch.SetFocused(true);
  EXPECT_FALSE(Down(42)) << "a key held across the focus change counts only when pressed again";
  latch.Key(30, true);
  latch.Motion(3, -4);
  EXPECT_TRUE(Down(30));
  mouse = Mouse();
  EXPECT_EQ(mouse.Dx, 3);
  EXPECT_EQ(mouse.Dy, -4);
}

TEST_F(InputLatchTest, AReleasedKeyboardReadsAllUp) {
  latch.Key(1, true);
  latch.ReleaseKeyboard();
  latch.Key(2, true);
  uint8_t keys[256];
  std::fill(std::begin(keys), std::end(keys), 0xFF);
  latch.ReadKeyboard(keys);
  for (int code = 0; code < 256; ++code) ASSERT_EQ(keys[code], 0) << code;
}

TEST_F(InputLatchTest, MotionAndWheelAddUpBetweenReads) {
  latch.Motion(3, 4);
  latch.Motion(-10, 2);
  latch.Wheel(1);
  latch.Wheel(2);
  MouseReading mouse = Mouse();
  EXPECT_EQ(mouse.Dx, -7);
  EXPECT_EQ(mouse.Dy, 6);
  EXPECT_EQ(mouse.Wheel, 3);
  mouse = Mouse();
  EXPECT_EQ(mouse.Dx, 0);
  EXPECT_EQ(mouse.Dy, 0);
  EXPECT_EQ(mouse.Wheel, 0);
}

TEST_F(InputLatchTest, HugeMotionSaturatesInsteadOfWrapping) {
  latch.Motion(INT_MAX, INT_MIN);
  latch.Motion(INT_MAX, INT_MIN);
  const MouseReading mouse = Mouse();
  EXPECT_EQ(mouse.Dx, INT_MAX);
  EXPECT_EQ(mouse.Dy, INT_MIN);
}

TEST_F(InputLatchTest, ButtonsLatchLikeKeys) {
  latch.Button(0, true);  // a click shorter than a frame
  latch.Button(0, false);
  latch.Button(2, true);  // the middle button held
  MouseReading mouse = Mouse();
  EXPECT_NE(mouse.Buttons[0], 0);
  EXPECT_EQ(mouse.Buttons[1], 0);
  EXPECT_NE(mouse.Buttons[2], 0);
  mouse = Mouse();
  EXPECT_EQ(mouse.Buttons[0], 0);
  EXPECT_NE(mouse.Buttons[2], 0);
  latch.Button(-1, true);  // buttons beyond the four are ignored
  latch.Button(4, true);
  mouse = Mouse();
  EXPECT_EQ(mouse.Buttons[3], 0);
}

// While the list of controls is up the keys answer it: the key that closes it, its repeats and
// its release never reach the game; a key held from before is let go as usual.
TEST_F(InputLatchTest, ACapturedPressAnswersTheProgramAndNeverTheGame) {
  latch.Key(Scan::LeftShift, true);  // held when the list opens
  EXPECT_TRUE(Down(Scan::LeftShift));
  latch.SetCaptured(true);
  EXPECT_FALSE(latch.TakeCapturedPress());
  latch.Motion(30, 40);
  latch.Wheel(2);
  latch.Key(Scan::LeftShift, false);
  EXPECT_FALSE(latch.TakeCapturedPress()) << "a release is no press";
  latch.Key(Scan::Escape, true);
  EXPECT_TRUE(latch.TakeCapturedPress());
  EXPECT_FALSE(latch.TakeCapturedPress()) << "taken once";
  latch.Button(0, true);
  EXPECT_TRUE(latch.TakeCapturedPress());
  latch.SetCaptured(false);
  latch.Key(Scan::Escape, true);  // the key repeats while still held
  latch.Button(0, false);
  EXPECT_FALSE(Down(Scan::Escape));
  EXPECT_FALSE(Down(Scan::LeftShift));
  MouseReading mouse = Mouse();
  EXPECT_EQ(mouse.Buttons[0], 0);
  EXPECT_EQ(mouse.Dx, 0);
  EXPECT_EQ(mouse.Wheel, 0);
  latch.Key(Scan::Escape, false);
  latch.Key(Scan::Escape, true);  // pressed anew: the game's again
  EXPECT_TRUE(Down(Scan::Escape));
  latch.CapturedKey();  // F1 and the like outside a capture answer nothing
  EXPECT_FALSE(latch.TakeCapturedPress());
}

TEST_F(InputLatchTest, APointerPositionOvertakesEarlierMotion) {
  latch.Motion(5, 5);
  latch.Pointer(120, 80);
  latch.Motion(2, -1);
  MouseReading mouse = Mouse();
  EXPECT_TRUE(mouse.HasPosition);
  EXPECT_EQ(mouse.X, 120);
  EXPECT_EQ(mouse.Y, 80);
  EXPECT_EQ(mouse.Dx, 2);
  EXPECT_EQ(mouse.Dy, -1);
  mouse = Mouse();
  EXPECT_FALSE(mouse.HasPosition) << "a position belongs to the reading after it";
  latch.SetFocused(false);
  latch.Pointer(10, 10);
  latch.SetFocused(true);
  EXPECT_FALSE(Mouse().HasPosition) << "without the focus the pointer is not followed";
}

}  // namespace
