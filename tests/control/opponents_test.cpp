// The choice of computer player: the written choice, the easy player's rhythm and held-back first
// attack, and the hard player's research, production, harvesting, defence and attack.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "automation/session.h"
#include "automation/state_dump.h"
#include "control/commands.h"
#include "control/computer_players.h"
#include "control/hard_player.h"
#include "control/players.h"
#include "control/squads.h"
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

double Distance2DForTest(const Vec3& a, const Vec3& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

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

// The plan spends on the types each tech level opens: with production standing in for the
// factory (every ordered unit appears at once), the army soon holds the level's new types.
struct ResearchedTypeCase {
  int16_t TechLevel;
  std::vector<uint8_t> Expected;  // each must be among the units built
};

const ResearchedTypeCase kResearchedTypeCases[] = {
    {3, {PlasmaTankType, LightningType, RepairDroneType}},
    {5, {MantaType, ShieldcasterType, DeliveranceType}},
    {6, {LongbowType, GaussPlatformType, GyrocopterType}},
    {7, {ReaverTankType}},
    {8, {MeteorArtilleryType, PhantomType}},
    {9, {DoomwraithType}},
};

TEST_F(HardPlayerTest, FieldsTheTypesItsTechLevelOpens) {
  for (const ResearchedTypeCase& level : kResearchedTypeCases) {
    SetUp();
    SCOPED_TRACE(level.TechLevel);
    game->QuarkBlobs[0] = {.Active = -1, .Position = {3300, 3300, 0}, .Velocity = {}, .Amount = 500};
    SpawnMany(ScavengerType, kHard, Vec3{2600, 2600, 0}, 20);
    SpawnMany(PlasmaTankType, kHard, Vec3{3200, 3000, 0}, 12);
    std::vector<bool> built(kUnitTypeCount, false);
    for (int decision = 0; decision < 80; ++decision) {
      game->Players[kHard].TechLevel = level.TechLevel;
      game->Players[kHard].Researching = 0;
      game->Players[kHard].Money = 5000;
      DecideForHardPlayer(*game, kHard);
      ProductionQueue& production = game->ProductionQueues[kHard];
      if (production.Building == 0) continue;
      const uint8_t type = production.CurrentType;
      ASSERT_LE(game->UnitTypes[type].TechLevel, level.TechLevel);
      built[type] = true;
      Spawn(type, kHard, Vec3{3150.0f + static_cast<float>(decision % 8) * 10.0f, 3050, 0});
      production.Building = 0;
    }
    for (const uint8_t type : level.Expected) EXPECT_TRUE(built[type]) << game->UnitTypes[type].Name;
  }
}

// A unit already walking to where the decision sends it is left alone: its move point stays, and
// no number is drawn for it. The army called to the rally point at the first decision is still
// on its way at the next one and gets no order again; a unit sent elsewhere meanwhile does.
TEST_F(HardPlayerTest, LeavesAUnitWalkingToItsTargetAlone) {
  game->Players[kHard].Money = 0;
  const std::vector<int16_t> army = SpawnMany(PlasmaTankType, kHard, Vec3{1700, 3000, 0}, 10);
  // Both opponents are too strong to attack: the army gathers at home.
  SpawnMany(PlasmaTankType, 1, kCores[1], 30);
  SpawnMany(PlasmaTankType, 3, kCores[3], 30);
  DecideForHardPlayer(*game, kHard);
  std::vector<Vec3> points;
  for (const int16_t unit : army) {
    ASSERT_EQ(U(unit).Order, Moving) << unit;
    points.push_back(U(unit).MovePoint);
  }
  const uint64_t draws = game->GameRandom.State();
  DecideForHardPlayer(*game, kHard);
  EXPECT_EQ(game->GameRandom.State(), draws);
  for (size_t at = 0; at < army.size(); ++at) {
    SCOPED_TRACE(army[at]);
    EXPECT_EQ(U(army[at]).Order, Moving);
    EXPECT_EQ(U(army[at]).MovePoint.x, points[at].x);
    EXPECT_EQ(U(army[at]).MovePoint.y, points[at].y);
  }
  MoveUnitTo(*game, Vec3{1000, 1000, 0}, army.front());
  DecideForHardPlayer(*game, kHard);
  EXPECT_NE(game->GameRandom.State(), draws);
  EXPECT_LT(Distance2DForTest(U(army.front()).Destination, kCores[kHard]), 400.0);
}

// The wave that leaves home is a squad of its own, named after its size; a wave worn down to a
// few units falls back to the rally point instead of walking on alone.
TEST_F(HardPlayerTest, SendsWavesAsSquadsAndCallsBackAWornWave) {
  game->Players[kHard].Money = 0;
  const std::vector<int16_t> army = SpawnMany(PlasmaTankType, kHard, Vec3{3200, 3100, 0}, 24);
  SpawnMany(PlasmaTankType, 1, kCores[1], 4);
  SpawnMany(PlasmaTankType, 3, kCores[3], 12);
  DecideForHardPlayer(*game, kHard);
  std::vector<int16_t> wave;
  for (const int16_t unit : army) {
    if (U(unit).Order != Standing && U(unit).Destination.x == kCores[1].x) wave.push_back(unit);
  }
  ASSERT_FALSE(wave.empty());
  const int16_t squad = U(wave.front()).Squad;
  ASSERT_NE(squad, 0);
  const SquadRecord& record = game->Squads[kHard][static_cast<size_t>(squad)];
  EXPECT_EQ(record.Name, "Wave of " + std::to_string(wave.size()));
  for (const int16_t unit : wave) EXPECT_EQ(U(unit).Squad, squad);
  EXPECT_EQ(record.MemberCount, static_cast<int16_t>(wave.size()));

  // All but two of the wave are lost on the way; the two left stand far out in the field.
  for (size_t at = 2; at < wave.size(); ++at) DestroyUnit(*game, wave[at]);
  for (size_t at = 0; at < 2; ++at) {
    U(wave[at]).Position = Vec3{4800.0f + 20.0f * static_cast<float>(at), 3000, 0};
    U(wave[at]).Order = Standing;
  }
  DecideForHardPlayer(*game, kHard);
  for (size_t at = 0; at < 2; ++at) {
    SCOPED_TRACE(wave[at]);
    EXPECT_EQ(U(wave[at]).Order, Moving);
    EXPECT_LT(Distance2DForTest(U(wave[at]).Destination, kCores[kHard]), 400.0);
  }
}

// The decision uses the game's generator alone: the same seed plays the same game, frame by frame.
TEST(HardPlayerGameTest, AGameIsTheSameWhenPlayedTwice) {
  std::vector<uint64_t> hashes[2];
  for (auto& run : hashes) {
    HeadlessPlatform platform{0.0};
    auto game = std::make_unique<Game>();
    StartSession(*game, platform, 5u, true);
    game->Difficulties = {0, HardDifficulty, ClassicDifficulty, ClassicDifficulty};
    for (int frame = 0; frame < 6000; ++frame) {
      game->FramesRun += 1;
      platform.BeginFrame(game->FramesRun);
      RunFrame(*game);
      if (game->FramesRun % 250 == 0) run.push_back(StateHash(*game));
    }
  }
  EXPECT_EQ(hashes[0], hashes[1]);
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
