// The state hash: the same seed and input give the same game, any change of input or seed shows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "automation/session_helpers.h"
#include "sim/effects.h"
#include "shell/game.h"

namespace {

// Moves the cursor about, drags a box with the left button, clicks right and pauses a while.
const char* const kInput =
    "seed 4242\n"
    "5 mouse -200 -150\n"
    "10 button left down\n"
    "11 mouse 60 40\n"
    "14 button left up\n"
    "20 mouse 120 90\n"
    "22 button right down\n"
    "23 button right up\n"
    "40 key 197 down\n"
    "41 key 197 up\n"
    "60 key 197 down\n"
    "61 key 197 up\n"
    "150 quit\n";

TEST(DeterminismTest, SameSeedAndScriptGiveTheSameHash) {
  const SessionResult first = RunScriptedSession(kInput, -1);
  const SessionResult second = RunScriptedSession(kInput, -1);
  EXPECT_EQ(first.Frames, 150);
  EXPECT_EQ(first.Hash, second.Hash);
}

TEST(DeterminismTest, DifferentInputOrSeedGivesADifferentHash) {
  const uint64_t base = RunScriptedSession(kInput, -1).Hash;
  std::string moved = kInput;
  moved.replace(moved.find("20 mouse 120 90"), 15, "20 mouse 121 90");
  EXPECT_NE(RunScriptedSession(moved, -1).Hash, base) << "one count of mouse motion";
  std::string reseeded = kInput;
  reseeded.replace(0, 9, "seed 4243");
  EXPECT_NE(RunScriptedSession(reseeded, -1).Hash, base) << "another seed";
  EXPECT_NE(RunScriptedSession(kInput, 149).Hash, base) << "one frame less";
}

TEST(DeterminismTest, RecordedSessionReplaysToTheSameHash) {
  // The recorder sits between the game and its input, so the recording holds what the game read,
  // the start-up clock reading and the seed included.
  const SessionResult original = RunScriptedSession(kInput, -1, /*record=*/true);
  ASSERT_EQ(original.Recording.rfind("seed 4242\n", 0), 0u) << original.Recording;
  const SessionResult replay = RunScriptedSession(original.Recording, -1);
  EXPECT_EQ(replay.Frames, original.Frames);
  EXPECT_EQ(replay.Hash, original.Hash);
}

TEST(DeterminismTest, RecordingWithoutSeedWritesTheTimeOfDaySeed) {
  // No seed line: start-up seeds from the time of day the script sets, floor(seconds / 10).
  const SessionResult original = RunScriptedSession("0 clock 43219.5\n5 mouse 3 3\n30 quit\n", -1, true);
  EXPECT_EQ(original.Recording.rfind("seed 4321\n", 0), 0u) << original.Recording;
  EXPECT_EQ(RunScriptedSession(original.Recording, -1).Hash, original.Hash);
  EXPECT_EQ(RunScriptedSession("seed 4321\n5 mouse 3 3\n30 quit\n", -1).Hash, original.Hash);
}

TEST(DeterminismTest, HashCoversTheGeneratorAndIgnoresTheCosmeticOne) {
  Game game;
  const uint64_t before = StateHash(game);
  game.CosmeticRandom.Next();
  EXPECT_EQ(StateHash(game), before);
  game.GameRandom.Next();
  EXPECT_NE(StateHash(game), before);
}

// A battle from the first frame; the human selects its army, follows one unit with the
// information panel, scrolls the panel shut and opens it again, while the cursor sweeps over the
// production buttons, the units and the command buttons at the right edge.
std::string PanelAndHoverScript() {
  std::string text = "scenario stress:40\nseed 11\n"
                     "30 key 29 down\n31 key 30 down\n32 key 30 up\n33 key 29 up\n"  // Left Ctrl + A
                     "40 key 20 down\n41 key 20 up\n"                                 // T: the panel opens
                     "150 key 205 down\n153 key 205 up\n"                             // a scroll shuts it
                     "200 key 20 down\n201 key 20 up\n";
  for (int frame = 20; frame < 100; frame += 2) text += std::to_string(frame) + " mouse -10 -6\n";
  for (int frame = 100; frame < 200; frame += 2) text += std::to_string(frame) + " mouse 16 2\n";
  for (int frame = 200; frame < 300; frame += 2) text += std::to_string(frame) + " mouse -8 5\n";
  return text + "360 quit\n";
}

TEST(DeterminismTest, DrawingOrNotDrawingGivesTheSameGameEveryFrame) {
  // What the picture used to feed back (the hover tests, the panel's reseed of the generator,
  // the random strokes of the cosmetic generator) must come out the same without a picture.
  const std::string script = PanelAndHoverScript();
  std::vector<uint64_t> drawn;
  bool panelShown = false, unitHovered = false, buttonHovered = false, arcsInUse = false;
  RunScriptedSession(script, -1, false, [&](Game& game, int64_t) {
    drawn.push_back(StateHash(game));
    panelShown = panelShown || game.DataFeedOpen != 0;
    unitHovered = unitHovered || game.UnitHovered != 0;
    buttonHovered = buttonHovered || game.ButtonHovered != 0;
    for (const ArcSet& set : game.Arcs) arcsInUse = arcsInUse || set.InUse != 0;
  });
  std::vector<uint64_t> notDrawn;
  RunScriptedSession(
      script, -1, false, [&](Game& game, int64_t) { notDrawn.push_back(StateHash(game)); }, /*draw=*/false);
  EXPECT_TRUE(panelShown && unitHovered && buttonHovered && arcsInUse)
      << "the script missed what it is there for: panel " << panelShown << ", unit hover " << unitHovered
      << ", button hover " << buttonHovered << ", arcs " << arcsInUse;
  ASSERT_EQ(drawn.size(), 360u);
  ASSERT_EQ(notDrawn.size(), drawn.size());
  size_t firstDifferent = 0;
  while (firstDifferent < drawn.size() && drawn[firstDifferent] == notDrawn[firstDifferent]) ++firstDifferent;
  EXPECT_EQ(firstDifferent, drawn.size()) << "the games part after frame " << firstDifferent + 1;
}

TEST(DeterminismTest, DumpCarriesItsOwnHash) {
  const SessionResult result = RunScriptedSession("seed 9\n20 quit\n", -1, false, [](Game& game, int64_t frame) {
    if (frame != 20) return;
    const nlohmann::json dump = DumpState(game);
    EXPECT_EQ(dump.at("stateHash"), HashText(StateHash(game)));
    EXPECT_EQ(dump.at("frame"), 20);
  });
  EXPECT_EQ(result.Frames, 20);
}

}  // namespace
