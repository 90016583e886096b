// The script decorator and the recorder: scripted input reaches the reading of its own frame, on
// top of what the wrapped platform reads, and a recorded session reads back the same.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "automation/recorder.h"
#include "automation/script.h"
#include "automation/scripted_platform.h"
#include "automation/session.h"
#include "platform/headless_platform.h"
#include "shell/game.h"

namespace {

Script Parse(const std::string& text) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "test", script, error)) << error;
  return script;
}

// What one frame's input step reads.
struct Reading {
  bool keys[256]{};
  bool keyA = false, keyW = false;
  MouseReading mouse;
};

Reading ReadFrame(Platform& platform, int64_t frame) {
  platform.BeginFrame(frame);
  Reading reading;
  platform.ReadMouse(reading.mouse);
  uint8_t keys[256]{};
  platform.ReadKeyboard(keys);
  for (int code = 0; code < 256; ++code) reading.keys[code] = keys[code] != 0;
  reading.keyA = keys[30] != 0;
  reading.keyW = keys[17] != 0;
  return reading;
}

TEST(ScriptedPlatformTest, EventsReachTheReadingOfTheirFrameOnTopOfTheRealInput) {
  const Script script = Parse(
      "2 key 30 down\n"
      "4 key 30 up\n"
      "3 mouse 5 -2 1\n"
      "3 mouse 1 1\n"
      "3 button right down\n"
      "5 button right up\n");
  HeadlessPlatform real(0.0);
  real.SetKey(17, true);  // held on the real keyboard all along
  ScriptedPlatform platform(real, script);
  struct Expected {
    bool keyA;
    int32_t dx, dy, wheel;
    bool right;
  };
  const Expected expected[] = {
      {false, 0, 0, 0, false},   // frame 1
      {true, 0, 0, 0, false},    // 2: the key holds until a line lets it go
      {true, 16, -1, 1, true},   // 3: both motion lines and the real motion of 10 add up
      {false, 0, 0, 0, true},    // 4: motion belongs to its frame only
      {false, 0, 0, 0, false},   // 5
      {false, 0, 0, 0, false},   // 6
  };
  for (int64_t frame = 1; frame <= 6; ++frame) {
    if (frame == 3) real.AddMouseMotion(10, 0, 0);
    const Reading reading = ReadFrame(platform, frame);
    const Expected& want = expected[frame - 1];
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(reading.keyA, want.keyA);
    EXPECT_TRUE(reading.keyW);
    EXPECT_EQ(reading.mouse.Dx, want.dx);
    EXPECT_EQ(reading.mouse.Dy, want.dy);
    EXPECT_EQ(reading.mouse.Wheel, want.wheel);
    EXPECT_EQ(reading.mouse.Buttons[1] != 0, want.right);
    EXPECT_EQ(reading.mouse.Buttons[0], 0);
  }
}

TEST(ScriptedPlatformTest, MotionNotReadInItsFrameIsDropped) {
  const Script script = Parse("3 mouse 5 5\n");
  HeadlessPlatform real(0.0);
  ScriptedPlatform platform(real, script);
  platform.BeginFrame(3);  // frame 3 ends without reading the mouse
  const Reading reading = ReadFrame(platform, 4);
  EXPECT_EQ(reading.mouse.Dx, 0);
  EXPECT_EQ(reading.mouse.Dy, 0);
}

TEST(ScriptedPlatformTest, MotionBeyondWhatAReadingHoldsStopsAtItsEdge) {
  // The lines of a frame, with the real motion, add up past 32 bits: the reading gets the sum
  // clamped to its range, never a sum wrapped round to the other side.
  struct Case {
    const char* lines;
    int32_t realDx;
    int32_t dx, dy, wheel;
  };
  const Case cases[] = {
      {"3 mouse 2147483647 0\n3 mouse 1 0\n", 0, INT32_MAX, 0, 0},
      {"3 mouse -2147483648 1 -2147483648\n3 mouse -1 1 -1\n", 0, INT32_MIN, 2, INT32_MIN},
      {"3 mouse 0 2147483647 2147483647\n3 mouse 0 2147483647 1\n", 0, 0, INT32_MAX, INT32_MAX},
      // Clamped once, after the whole sum: what went over the edge comes back only in full.
      {"3 mouse 2147483647 0\n3 mouse 2147483647 0\n3 mouse -2147483647 0\n", 0, INT32_MAX, 0, 0},
      {"3 mouse 2147483647 0\n", 10, INT32_MAX, 0, 0},
      {"3 mouse -2147483648 0\n", -1, INT32_MIN, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const Script script = Parse(c.lines);
    HeadlessPlatform real(0.0);
    ScriptedPlatform platform(real, script);
    ReadFrame(platform, 2);
    real.AddMouseMotion(c.realDx, 0, 0);
    const Reading reading = ReadFrame(platform, 3);
    EXPECT_EQ(reading.mouse.Dx, c.dx);
    EXPECT_EQ(reading.mouse.Dy, c.dy);
    EXPECT_EQ(reading.mouse.Wheel, c.wheel);
  }
}

TEST(ScriptedPlatformTest, ClockLinesAreReadInOrderThenRunOnWithTheTicks) {
  const Script script = Parse("0 clock 100\n5 clock 200\n5 clock 300\n8 clock 500\n");
  HeadlessPlatform real(7000.0);
  ScriptedPlatform platform(real, script);
  EXPECT_EQ(platform.SecondsSinceMidnight(), 100.0);  // start-up, before frame 1
  real.SetTicks(50);
  platform.BeginFrame(2);
  EXPECT_DOUBLE_EQ(platform.SecondsSinceMidnight(), 100.05);
  real.SetTicks(100);
  platform.BeginFrame(5);
  EXPECT_EQ(platform.SecondsSinceMidnight(), 200.0);
  EXPECT_EQ(platform.SecondsSinceMidnight(), 300.0);
  EXPECT_EQ(platform.SecondsSinceMidnight(), 300.0);
  real.SetTicks(125);
  platform.BeginFrame(6);
  EXPECT_DOUBLE_EQ(platform.SecondsSinceMidnight(), 300.025);
  // A line of a frame that reads no clock still sets the time from then on.
  real.SetTicks(150);
  platform.BeginFrame(8);
  real.SetTicks(175);
  platform.BeginFrame(9);
  EXPECT_DOUBLE_EQ(platform.SecondsSinceMidnight(), 500.025);
}

TEST(ScriptedPlatformTest, WithoutClockLinesTheRealClockIsRead) {
  const Script script = Parse("3 key 30 down\n");
  HeadlessPlatform real(1234.5);
  ScriptedPlatform platform(real, script);
  platform.BeginFrame(1);
  EXPECT_EQ(platform.SecondsSinceMidnight(), 1234.5);
}

// An inner platform that reads a prepared input per frame, like a person at the keyboard.
class PreparedPlatform : public HeadlessPlatform {
 public:
  void BeginFrame(int64_t frame) override {
    const int f = static_cast<int>(frame);
    SetKey(30, f >= 2 && f < 5);
    SetKey(200, f == 4 || f == 7);
    SetButton(0, f >= 3 && f < 6);
    SetButton(2, f == 6);
    if (f % 3 == 1) AddMouseMotion(f, -2 * f, f == 4 ? -1 : 0);
    SetTimeOfDay(50000.125 + f * 0.3);
  }
};

std::vector<Reading> Session(Platform& platform, int frames, std::vector<double>& clocks) {
  std::vector<Reading> readings;
  clocks.push_back(platform.SecondsSinceMidnight());  // start-up reads the clock once
  for (int frame = 1; frame <= frames; ++frame) {
    readings.push_back(ReadFrame(platform, frame));
    if (frame % 4 == 0) clocks.push_back(platform.SecondsSinceMidnight());
  }
  return readings;
}

TEST(RecordingPlatformTest, RecordedSessionReadsBackTheSame) {
  PreparedPlatform person;
  person.SetTimeOfDay(43210.987654321);
  RecordingPlatform recorder(person);
  std::vector<double> recordedClocks;
  const std::vector<Reading> recorded = Session(recorder, 9, recordedClocks);
  const std::string text = recorder.ScriptText(77, 9, "# header\n");
  EXPECT_EQ(text.rfind("# header\nseed 77\n", 0), 0u) << text;
  EXPECT_NE(text.find("0 clock 43210.987654321\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n9 quit\n"), std::string::npos) << text;

  const Script script = Parse(text);
  ASSERT_EQ(script.Seed, std::optional<uint32_t>(77));
  HeadlessPlatform empty(0.0);  // no input of its own, like a headless replay
  ScriptedPlatform replay(empty, script);
  std::vector<double> replayedClocks;
  const std::vector<Reading> replayed = Session(replay, 9, replayedClocks);
  EXPECT_EQ(replayedClocks, recordedClocks);
  for (size_t i = 0; i < recorded.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(std::memcmp(replayed[i].keys, recorded[i].keys, sizeof recorded[i].keys), 0);
    EXPECT_EQ(replayed[i].mouse.Dx, recorded[i].mouse.Dx);
    EXPECT_EQ(replayed[i].mouse.Dy, recorded[i].mouse.Dy);
    EXPECT_EQ(replayed[i].mouse.Wheel, recorded[i].mouse.Wheel);
    EXPECT_EQ(std::memcmp(replayed[i].mouse.Buttons, recorded[i].mouse.Buttons, 3), 0);
  }
}

TEST(RecordingPlatformTest, AForgottenPressAndASecondStartLeaveAReplayableScript) {
  // R (19) in frame 4, used by the program and taken back; A (30) held over frames 2..7, whose
  // press in an earlier frame is not the running frame's to take back.
  const Script person = Parse("2 key 30 down\n4 key 19 down\n5 key 19 up\n6 mouse 3 4\n8 key 30 up\n9 mouse -1 0\n");
  HeadlessPlatform machine(0.0);
  ScriptedPlatform input(machine, person);
  RecordingPlatform recorder(input);
  for (int64_t frame = 1; frame <= 10; ++frame) {
    ReadFrame(recorder, frame);
    if (frame == 4) {
      recorder.ForgetPress(19);
      recorder.ForgetPress(30);
    }
    if (frame == 6) recorder.Mark();
  }
  const std::string whole = recorder.ScriptText(5, 10, "");
  EXPECT_EQ(whole.find(" key 19 "), std::string::npos) << "the forgotten R, or its release, is in it:\n" << whole;
  EXPECT_NE(whole.find("\n2 key 30 down\n"), std::string::npos) << whole;
  EXPECT_NE(whole.find("\n8 key 30 up\n"), std::string::npos) << whole;
  // From the mark on, frame 7 is frame 1: A's release at 8 is at 2, the motion of 9 at 3.
  const std::string since = recorder.ScriptTextSinceMark(6, 4, "# again\n");
  EXPECT_EQ(since, "# again\nseed 6\nversion " + std::string(kProgramVersion) + "\n2 key 30 up\n3 mouse -1 0\n4 quit\n");
}

TEST(ScriptedPlatformTest, GameInputStepSeesTheEventInItsOwnFrame) {
  const Script script = Parse("3 key 30 down\n3 mouse 7 0\n5 key 30 up\n6 quit\n");
  HeadlessPlatform real(0.0);
  ScriptedPlatform platform(real, script);
  auto game = std::make_unique<Game>();
  StartSession(*game, platform, 1, false);
  AutomationObserver observer(script);
  std::vector<int> keyDownFrames, motionFrames;
  observer.OnFrame = [&](Game& g, int64_t frame) {
    if (g.KeyDown[30] != 0) keyDownFrames.push_back(static_cast<int>(frame));
    if (g.MouseBuffer.Dx == 7) motionFrames.push_back(static_cast<int>(frame));
  };
  RunMainLoop(*game, nullptr, &observer, -1);
  EXPECT_EQ(game->FramesRun, 6);  // the quit line ends the game after its frame
  EXPECT_EQ(keyDownFrames, (std::vector<int>{3, 4}));
  EXPECT_EQ(motionFrames, (std::vector<int>{3}));
}

}  // namespace
