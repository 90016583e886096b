// The floating message table: slots, the overflow slot, stepping and fading.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/game.h"
#include "world/messages.h"

namespace {

// Drives the floating message table from outside: messages go in through AddMessage, and
// StepMessages moves, fades and finally retires them. Each test that needs a table builds its own
// Game, so its messages fill slots from 0. AddUnitText fixes the life, drift and fade that the
// rising-text test below computes with.
void AddUnitText(Game& game, const std::string& text) {
  AddMessage(game, text, {.Life = 40, .X = 100, .Y = 200, .Size = 7, .Colour = 0x00FF00, .Fade = 0.025f, .DriftY = -0.6f});
}

TEST(MessagesTest, OverflowSlotTakesEveryMessageWhileTheOthersAreInUse) {
  auto game = std::make_unique<Game>();
  for (int i = 0; i < 30; ++i) AddUnitText(*game, "m" + std::to_string(i));
  EXPECT_EQ(game->Messages[29].Text, "m29");
  // Thirty messages occupy slots 0 to 29, so slot 30 must still be idle here.
  EXPECT_EQ(game->Messages[30].Active, 0);
  AddUnitText(*game, "first overflow");
  AddUnitText(*game, "second overflow");
  // The second overflow message replaces the first, while slot 0 keeps its text.
  EXPECT_EQ(game->Messages[30].Text, "second overflow");
  EXPECT_EQ(game->Messages[0].Text, "m0");
  int active = 0;
  for (const Message& message : game->Messages) active += message.Active != 0;
  EXPECT_EQ(active, 31);
}

TEST(MessagesTest, AFreedSlotIsReusedFirst) {
  auto game = std::make_unique<Game>();
  for (int i = 0; i < 5; ++i) AddUnitText(*game, "m" + std::to_string(i));
  game->Messages[2].Active = 0;
  // Slots from 5 up are free too, so 2 shows that the lowest free one wins.
  EXPECT_EQ(FindFreeMessageSlot(*game), 2);
}

TEST(MessagesTest, UnitTextRises24PixelsAndFadesToZeroOverItsLife) {
  auto game = std::make_unique<Game>();
  AddUnitText(*game, "Bounce!");
  const Message& message = game->Messages[0];
  // Over 40 steps the drift adds up to 40 x -0.6 = -24 and the fade to 40 x 0.025 = 1.
  for (int step = 1; step <= 39; ++step) {
    StepMessages(*game);
    ASSERT_NE(message.Active, 0) << "step " << step;
  }
  StepMessages(*game);
  EXPECT_EQ(message.Active, 0) << "a message of life n is stepped n times";
  EXPECT_NEAR(message.ScreenY, 200.0f - 24.0f, 1e-3);
  EXPECT_NEAR(message.Visibility, 0.0f, 1e-5);
}

TEST(MessagesTest, GrowthNoteFadesOnlyToATenth) {
  auto game = std::make_unique<Game>();
  AddMessage(*game, "UnitUpperBound Raised to 60",
             {.Life = 100, .X = 100, .Y = 100, .Size = 10, .Colour = 0xFFFFFF, .Fade = 0.009f, .DriftY = -0.2f});
  for (int step = 0; step < 100; ++step) StepMessages(*game);
  EXPECT_EQ(game->Messages[0].Active, 0);
  // 100 x 0.009 = 0.9 is taken from a visibility of 1, so Life ends this message, not the fade.
  EXPECT_NEAR(game->Messages[0].Visibility, 0.1f, 1e-4);
}

TEST(MessagesTest, StrPutsABlankBeforeNonNegativeNumbers) {
  EXPECT_EQ(Str(60), " 60");
  EXPECT_EQ(Str(0), " 0");
  EXPECT_EQ(Str(-5), "-5");
}

}  // namespace
