// The choice of computer player: the written choice, the easy player's rhythm and held-back first
// attack, and the hard player's research, production, harvesting, defence and attack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/session.h"
#include "control/computer_players.h"
#include "control/hard_player.h"
#include "control/players.h"
#include "fixtures.h"
#include "platform/headless_platform.h"
#include "shell/frame.h"
#include "shell/startup.h"

namespace {

// ---- The written choice ------------------------------------------------------------------------

struct DifficultyCase {
  const char* Text;
  bool Valid;
  std::array<uint8_t, 4> Sides;  // players 1..3 when valid
  const char* Reason;            // the start of the reason when not
};

const DifficultyCase kDifficultyCases[] = {
    {"classic", true, {0, ClassicDifficulty, ClassicDifficulty, ClassicDifficulty}, ""},
    {"hard", true, {0, HardDifficulty, HardDifficulty, HardDifficulty}, ""},
    {"hard,classic,easy", true, {0, HardDifficulty, ClassicDifficulty, EasyDifficulty}, ""},
    {"easy,easy,hard", true, {0, EasyDifficulty, EasyDifficulty, HardDifficulty}, ""},
    {"Hard", false, {}, "expected easy, classic or hard, not 'Hard'"},
    {"", false, {}, "expected easy, classic or hard, not ''"},
    {"hard,", false, {}, "expected easy, classic or hard, not ''"},
    {"hard,classic", false, {}, "one of easy, classic or hard, or a list of three"},
    {"hard,classic,easy,easy", false, {}, "a list of three, for players 1, 2 and 3, not more"},
    {"hard classic classic", false, {}, "expected easy, classic or hard"},
};

TEST(DifficultyChoiceTest, ReadsOneForAllOrOnePerSide) {
  for (const DifficultyCase& test : kDifficultyCases) {
    SCOPED_TRACE(test.Text);
    DifficultyChoice choice{};
    choice.fill(EasyDifficulty);  // what a failed read must leave alone is not checked; a good one fills all
    std::string reason;
    ASSERT_EQ(ParseDifficulty(test.Text, choice, reason), test.Valid) << reason;
    if (!test.Valid) {
      EXPECT_EQ(reason.rfind(test.Reason, 0), 0u) << reason;
      continue;
    }
    for (size_t player = 1; player <= 3; ++player) EXPECT_EQ(choice[player], test.Sides[player]) << player;
    // Players 4 and 5 never play; they stay classic, so an all-classic choice reads as such.
    EXPECT_EQ(choice[0], ClassicDifficulty);
    EXPECT_EQ(choice[4], ClassicDifficulty);
    EXPECT_EQ(choice[5], ClassicDifficulty);
    // What DifficultyText writes reads back to the same choice.
    DifficultyChoice again{};
    ASSERT_TRUE(ParseDifficulty(DifficultyText(choice), again, reason)) << DifficultyText(choice);
    EXPECT_EQ(again, choice);
    EXPECT_EQ(AllClassic(choice), std::string(test.Text) == "classic");
  }
}

// ---- The easy player ---------------------------------------------------------------------------

// A queue entry that no classic decision ever orders: gone after a decision, kept without one.
constexpr uint8_t kMarker = ReaverTankType;

bool DecidedSinceMarked(const Game& game, int16_t player) {
  const ProductionQueue& production = game.ProductionQueues[static_cast<size_t>(player)];
  for (int entry = 0; entry < production.QueueCount; ++entry) {
    if (production.Queue[static_cast<size_t>(entry)] == kMarker) return false;
  }
  return true;
}

void Mark(Game& game, int16_t player) {
  ProductionQueue& production = game.ProductionQueues[static_cast<size_t>(player)];
  production.Queue[static_cast<size_t>(production.QueueCount)] = kMarker;
  production.QueueCount += 1;
}

// Players 2 (easy) and 3 (classic) with the same strong army: the classic player decides every
// 100 frames and attacks early, the easy one every third time and never before frame 8400.
TEST(EasyPlayerTest, DecidesEveryThirdTurnAndHoldsItsFirstAttackBack) {
  Game game;
  StartUp(game, 21);
  game.Difficulties[2] = EasyDifficulty;
  for (const int16_t player : {2, 3}) {
    const Vec3 home = game.Units[static_cast<size_t>(game.Players[player].CoreUnit)].Position;
    for (int tank = 0; tank < 12; ++tank) SpawnUnit(game, PlasmaTankType, home, static_cast<uint8_t>(player));
  }
  int64_t firstEasyAttack = 0, firstClassicAttack = 0;
  for (int64_t frame = 50; frame <= 20000; frame += 50) {
    game.FramesRun = frame;
    game.FrameCount = static_cast<int16_t>(frame % 1000);
    Mark(game, 2);
    Mark(game, 3);
    ComputerPlayersStep(game);
    SCOPED_TRACE(frame);
    const bool turn = frame % 100 == 0;
    EXPECT_EQ(DecidedSinceMarked(game, 3), turn);
    EXPECT_EQ(DecidedSinceMarked(game, 2), turn && (frame / 100) % 3 == 0);
    if (firstEasyAttack == 0 && game.AIStates[2] == AttackingState) firstEasyAttack = frame;
    if (firstClassicAttack == 0 && game.AIStates[3] == AttackingState) firstClassicAttack = frame;
  }
  EXPECT_GT(firstClassicAttack, 0);
  EXPECT_LT(firstClassicAttack, 8400);
  EXPECT_GE(firstEasyAttack, 8400);
}

// ---- The hard player ---------------------------------------------------------------------------

constexpr int16_t kHard = 2;

class HardPlayerTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (int16_t player = 1; player <= 3; ++player) {
      game->Players[player].InGame = -1;
      game->Players[player].IsComputer = player == 1 ? 0 : -1;
    }
    game->Difficulties[kHard] = HardDifficulty;
    for (int16_t player = 1; player <= 3; ++player) {
      game->Players[player].CoreUnit = Spawn(CoreType, static_cast<uint8_t>(player), kCores[player]);
    }
  }
  // Units of a type the player has ordered: the one under construction and those queued.
  int Ordered(uint8_t type, int16_t player = kHard) const {
    const ProductionQueue& production = game->ProductionQueues[player];
    int count = production.Building != 0 && production.CurrentType == type;
    for (int entry = 0; entry < production.QueueCount; ++entry) count += production.Queue[entry] == type;
    return count;
  }
  std::vector<int16_t> SpawnMany(uint8_t type, uint8_t owner, Vec3 at, int count) {
    std::vector<int16_t> units;
    for (int unit = 0; unit < count; ++unit) {
      units.push_back(Spawn(type, owner, Vec3{at.x + 12.0f * static_cast<float>(unit % 6), at.y + 12.0f * static_cast<float>(unit / 6), at.z}));
    }
    return units;
  }
  // Player 2's core, the human's 3000 away and player 3's farther still.
  static constexpr Vec3 kCores[4] = {{}, {6000, 3000, 0}, {3000, 3000, 0}, {3000, 7000, 0}};
};

TEST_F(HardPlayerTest, FirstDecisionResearchesAndStartsWithAHarvester) {
  game->QuarkBlobs[0] = {.Active = -1, .Position = {3300, 3300, 0}, .Velocity = {}, .Amount = 500};
  DecideForHardPlayer(*game, kHard);
  EXPECT_NE(game->Players[kHard].Researching, 0);
  EXPECT_EQ(game->ProductionQueues[kHard].CurrentType, ScavengerType);
  // Nothing beyond tech level 1 is ordered: a Plasma Tank waits for level 3.
  EXPECT_EQ(Ordered(PlasmaTankType), 0);
  EXPECT_EQ(Ordered(LightningType), 0);
}

// What the enemies field decides the mix: aircraft call for anti-air, none for none.
TEST_F(HardPlayerTest, AnswersEnemyAircraftWithAntiAir) {
  for (const bool aircraft : {false, true}) {
    SetUp();
    SCOPED_TRACE(aircraft);
    game->Players[kHard].TechLevel = 4;
    game->Players[kHard].Money = 2000;
    SpawnMany(PlasmaTankType, kHard, Vec3{3200, 3000, 0}, 6);
    SpawnMany(aircraft ? DragonflyType : PlasmaTankType, 1, Vec3{6000, 3500, 0}, 4);
    DecideForHardPlayer(*game, kHard);
    EXPECT_EQ(Ordered(FirestormType) + Ordered(DragonflyType) > 0, aircraft);
  }
}

// The core is hit: the units near it turn on the attacker, the army out in the field stays
// where it is (the classic player would pull everyone home).
TEST_F(HardPlayerTest, HomeGuardMeetsAnAttackAndTheFieldArmyStaysOut) {
  const std::vector<int16_t> guard = SpawnMany(PlasmaTankType, kHard, Vec3{3100, 3000, 0}, 3);
  const std::vector<int16_t> field = SpawnMany(PlasmaTankType, kHard, Vec3{4600, 3000, 0}, 3);
  const int16_t raider = Spawn(PlasmaTankType, 1, Vec3{3400, 3000, 0});
  SetAIState(*game, kHard, DefendingCore);
  for (const int16_t unit : guard) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(U(unit).Order, Attacking);
    EXPECT_EQ(U(unit).OrderTarget, raider);
    EXPECT_EQ(U(unit).Selected, 0);
  }
  for (const int16_t unit : field) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(U(unit).Order, Standing);
    EXPECT_EQ(U(unit).Selected, 0);
  }
}

// A harvester that finds no quarks near itself goes to the nearest field anywhere on the map,
// but not to one under an enemy core.
TEST_F(HardPlayerTest, HarvestersGoAcrossTheMapButNotUnderAnEnemyCore) {
  game->Players[kHard].Money = 0;
  const int16_t harvester = Spawn(ScavengerType, kHard, Vec3{3000, 3000, 0});
  U(harvester).Order = Harvesting;
  U(harvester).OrderPhase = 1;
  game->QuarkBlobs[0] = {.Active = -1, .Position = {5600, 3000, 0}, .Velocity = {}, .Amount = 500};  // 400 from the human's core
  game->QuarkBlobs[1] = {.Active = -1, .Position = {3000, 5800, 0}, .Velocity = {}, .Amount = 500};
  DecideForHardPlayer(*game, kHard);
  EXPECT_EQ(U(harvester).Order, Moving);
  EXPECT_EQ(U(harvester).Destination.x, 3000.0f);
  EXPECT_EQ(U(harvester).Destination.y, 5800.0f);
  EXPECT_TRUE(HasUnitFlag(*game, harvester, AutoGatherFlag));
}

// A strong army goes against the weaker of the two opponents, and stays on it.
TEST_F(HardPlayerTest, AttacksTheWeakestOpponent) {
  game->Players[kHard].Money = 0;
  const std::vector<int16_t> army = SpawnMany(PlasmaTankType, kHard, Vec3{3200, 3100, 0}, 24);
  SpawnMany(PlasmaTankType, 3, kCores[3], 12);
  SpawnMany(PlasmaTankType, 1, kCores[1], 4);
  DecideForHardPlayer(*game, kHard);
  EXPECT_EQ(game->HardMemories[kHard].AttackTarget, 1);
  EXPECT_EQ(game->AIStates[kHard], AttackingState);
  int sent = 0;
  for (const int16_t unit : army) {
    const Vec3& destination = U(unit).Destination;
    sent += U(unit).Order != Standing && destination.x == kCores[1].x && destination.y == kCores[1].y;
  }
  // A guard stays home; the rest leave together.
  EXPECT_GE(sent, 12);
  EXPECT_LT(sent, 24);
  // The weakest is chosen once; a later decision keeps the target while the attack holds.
  SpawnMany(PlasmaTankType, 1, kCores[1], 4);
  DecideForHardPlayer(*game, kHard);
  EXPECT_EQ(game->HardMemories[kHard].AttackTarget, 1);
}

// A played game of three hard players: no side ever builds or queues a type its tech level does
// not offer, and every side researches: the hard player keeps the human's rules.
TEST(HardPlayerGameTest, BuildsOnlyWhatItsTechLevelOffers) {
  HeadlessPlatform platform{0.0};
  auto game = std::make_unique<Game>();
  StartSession(*game, platform, 17u, true);
  game->Difficulties.fill(HardDifficulty);
  for (int frame = 0; frame < 4000; ++frame) {
    game->FramesRun += 1;
    platform.BeginFrame(game->FramesRun);
    RunFrame(*game);
    for (int16_t player = 1; player <= 3; ++player) {
      const Player& record = game->Players[player];
      const ProductionQueue& production = game->ProductionQueues[player];
      if (production.Building != 0) {
        ASSERT_LE(game->UnitTypes[production.CurrentType].TechLevel, record.TechLevel)
            << "player " << player << " frame " << game->FramesRun;
      }
      for (int entry = 0; entry < production.QueueCount; ++entry) {
        ASSERT_LE(game->UnitTypes[production.Queue[static_cast<size_t>(entry)]].TechLevel, record.TechLevel)
            << "player " << player << " frame " << game->FramesRun;
      }
    }
  }
  for (int16_t player = 1; player <= 3; ++player) EXPECT_GE(game->Players[player].TechLevel, 3) << player;
}

}  // namespace
