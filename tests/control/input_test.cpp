// Keyboard commands: keys held, pressed and released over a run of frames, on a small world and
// through scripts of the whole program.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "../automation/session_helpers.h"
#include "../fixtures.h"
#include "control/input.h"
#include "control/players.h"

namespace {

// One frame of the keyboard: exactly the listed keys are down, then the key commands run.
void KeyFrame(Game& game, std::initializer_list<int> keys) {
  for (uint8_t& key : game.KeyboardBuffer) key = 0;
  for (int code : keys) game.KeyboardBuffer[code] = 0x80;
  PollKeyboard(game);
  KeyCommands(game);
}

// What the human's production holds: the type under construction, then the queue.
std::string Production(const Game& game) {
  const ProductionQueue& production = game.ProductionQueues[game.HumanPlayer];
  std::string text = production.Building != 0 ? std::to_string(production.CurrentType) : "-";
  for (int i = 0; i < production.QueueCount; ++i) text += " " + std::to_string(production.Queue[i]);
  return text;
}

class KeyCommandsTest : public WorldTest {};

constexpr int kDigit3 = Scan::Digit1 + 2;

TEST_F(KeyCommandsTest, AltWithADigitOrdersThatTypeOncePerPress) {
  struct Case {
    const char* name;
    std::initializer_list<std::initializer_list<int>> frames;
    const char* production;
  };
  const Case cases[] = {
      {"a press orders one", {{Scan::LeftAlt, kDigit3}}, "3"},
      {"holding does not order more", {{Scan::LeftAlt, kDigit3}, {Scan::LeftAlt, kDigit3}, {Scan::LeftAlt, kDigit3}}, "3"},
      {"a second press queues a second",
       {{Scan::LeftAlt, kDigit3}, {Scan::LeftAlt}, {Scan::LeftAlt, kDigit3}}, "3 3"},
      {"Alt held down first", {{Scan::LeftAlt}, {Scan::LeftAlt, kDigit3}}, "3"},
      {"Alt coming to a held digit orders nothing", {{kDigit3}, {Scan::LeftAlt, kDigit3}}, "-"},
      {"a digit alone orders nothing", {{kDigit3}}, "-"},
      {"key 0 gives type 10, key 1 type 1", {{Scan::LeftAlt, Scan::Digit0}, {Scan::LeftAlt, Scan::Digit1}}, "10 1"},
      {"two digits in one frame, lower first", {{Scan::LeftAlt, Scan::Digit1 + 8, Scan::Digit1 + 7}}, "8 9"},
      {"a digit without a unit type is ignored", {{Scan::LeftAlt, Scan::Digit1 + 4}}, "-"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    game = MakeWorld();
    ASSERT_EQ(game->Players[game->HumanPlayer].TechLevel, 1);
    for (const auto& keys : test.frames) KeyFrame(*game, keys);
    EXPECT_EQ(Production(*game), test.production);
    EXPECT_EQ(game->ProductionQueues[2].Building, 0) << "only the human's production is touched";
  }
}

// The whole program: the script holds Alt, taps 3 twice and once more without Alt.
TEST(KeyCommandsScriptTest, AltDigitTapsOrderOneUnitEach) {
  const std::string script =
      "seed 5\n"
      "2 key 56 down\n"
      "3 key 4 down\n"
      "9 key 4 up\n"
      "11 key 4 down\n"
      "12 key 4 up\n"
      "12 key 56 up\n"
      "15 key 4 down\n"
      "16 key 4 up\n";
  std::string seen;
  RunScriptedSession(script, 20, false, [&](Game& game, int64_t frame) {
    if (frame == 2 || frame == 3 || frame == 10 || frame == 11 || frame == 20) {
      seen += std::to_string(frame) + ":" + Production(game) + ";";
    }
  });
  EXPECT_EQ(seen, "2:-;3:3;10:3;11:3 3;20:3 3;");
}

}  // namespace
