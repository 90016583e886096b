// An absolute pointer becomes the relative motion that brings the game's cursor to it; resting on
// the picture's outermost row or column it goes on pushing, as a mouse pushed against the edge.
#include <gtest/gtest.h>

#include <deque>

#include "automation/pointer.h"
#include "shell/game.h"

namespace {

// Hands out the readings queued for it, one a read.
class QueuedMouse : public Platform {
 public:
  bool PumpMessages() override { return true; }
  void ReadKeyboard(uint8_t (&keys)[256]) override { std::fill(std::begin(keys), std::end(keys), 0); }
  void ReadMouse(MouseReading& mouse) override {
    mouse = readings.empty() ? MouseReading{} : readings.front();
    if (!readings.empty()) readings.pop_front();
  }
  void ParkSystemCursor() override {}
  void ReleaseKeyboard() override {}
  void Present(std::span<const uint32_t>) override {}
  uint32_t Ticks() override { return 0; }
  void WaitUntil(uint32_t) override {}
  double SecondsSinceMidnight() override { return 0; }
  std::deque<MouseReading> readings;
};

MouseReading At(int32_t x, int32_t y, int32_t dx = 0, int32_t dy = 0, bool middle = false) {
  MouseReading reading;
  reading.HasPosition = true;
  reading.X = x;
  reading.Y = y;
  reading.Dx = dx;
  reading.Dy = dy;
  reading.Buttons[2] = middle ? 0x80 : 0;
  return reading;
}
MouseReading Moved(int32_t dx, int32_t dy, bool middle = false) {
  MouseReading reading;
  reading.Dx = dx;
  reading.Dy = dy;
  reading.Buttons[2] = middle ? 0x80 : 0;
  return reading;
}

struct Step {
  MouseReading Reading;
  float CursorX, CursorY;  // the game's cursor when the reading is taken
  int32_t Dx, Dy;          // what the game reads
};

struct PointerCase {
  const char* Name;
  std::vector<Step> Steps;
};

TEST(AbsolutePointerTest, TheGameReadsTheMotionToThePointer) {
  const PointerCase cases[] = {
      {"a jump is the motion from the cursor to the pointer, then nothing while it rests",
       {{At(100, 200), 400, 300, -300, -100}, {MouseReading{}, 100, 200, 0, 0}, {At(101, 200), 100, 200, 1, 0}}},
      {"relative motion after the position is added on top, and takes the cursor back",
       {{At(100, 200, 5, -3), 400, 300, -295, -103}, {MouseReading{}, 105, 197, 0, 0}, {Moved(4, 4), 105, 197, 4, 4}}},
      {"resting on the left column pushes 10 past the edge in every frame",
       {{At(0, 300), 400, 300, -410, 0}, {MouseReading{}, 0, 300, -10, 0}, {MouseReading{}, 0, 300, -10, 0}}},
      {"the bottom-right corner pushes both ways; off the picture counts as its edge",
       {{At(900, 700), 400, 300, 410, 310}, {MouseReading{}, 800, 600, 10, 10}}},
      {"a mouse moving again ends the push", {{At(799, 300), 700, 300, 110, 0}, {Moved(-3, 0), 800, 300, -3, 0}, {MouseReading{}, 797, 300, 0, 0}}},
      {"a middle drag scrolls by the pointer's own motion, not to the cursor",
       {{At(300, 300, 0, 0, true), 400, 300, 0, 0}, {At(320, 290, 0, 0, true), 400, 300, 20, -10},
        {Moved(0, 0, true), 400, 300, 0, 0}}},
      {"without a position the reading passes unchanged", {{Moved(7, -2), 400, 300, 7, -2}}},
  };
  for (const PointerCase& c : cases) {
    auto game = std::make_unique<Game>();
    QueuedMouse mouse;
    AbsolutePointerPlatform pointer(mouse, *game);
    for (size_t step = 0; step < c.Steps.size(); ++step) {
      const Step& s = c.Steps[step];
      mouse.readings.push_back(s.Reading);
      game->CursorX = s.CursorX;
      game->CursorY = s.CursorY;
      MouseReading read;
      pointer.ReadMouse(read);
      EXPECT_EQ(read.Dx, s.Dx) << c.Name << ", step " << step;
      EXPECT_EQ(read.Dy, s.Dy) << c.Name << ", step " << step;
      EXPECT_FALSE(read.HasPosition) << c.Name << ": the game never sees a position";
    }
  }
}


// In a network game this player's motion reaches the game's cursor only after the input delay:
// the motion to the pointer is taken from where the cursor will be by then, so that a moving
// pointer does not overshoot by the motion still on its way.
TEST(AbsolutePointerTest, TheMotionInFlightCountsInANetworkGame) {
  auto game = std::make_unique<Game>();
  QueuedMouse mouse;
  AbsolutePointerPlatform pointer(mouse, *game);
  pointer.SetMotionInFlight([] { return 2; });
  game->CursorX = 400;
  game->CursorY = 300;
  // Each reading runs two frames later: the game's cursor takes a reading's motion only after
  // the reading two later than it was taken.
  const struct {
    MouseReading Reading;
    float CursorX;  // the game's cursor at the reading
    int32_t Dx;
  } steps[] = {
      {At(100, 300), 400, -300},
      {At(110, 300), 400, 10},   // not -290: the -300 is on its way
      {At(130, 300), 400, 20},   // from 100 + 10
      {Moved(5, 0), 100, 5},     // relative motion passes as it is; the -300 has arrived
      {At(140, 300), 110, 5},    // from 110 + 20 + 5
      {At(120, 300, 0, 0, true), 130, -20},  // a middle drag moves by the pointer's own motion
  };
  for (const auto& step : steps) {
    mouse.readings.push_back(step.Reading);
    game->CursorX = step.CursorX;
    MouseReading read;
    pointer.ReadMouse(read);
    EXPECT_EQ(read.Dx, step.Dx) << "pointer at " << step.Reading.X << ", cursor " << step.CursorX;
  }
}

}  // namespace
