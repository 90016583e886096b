// Two small armies of different unit types hunt each other to the end, headless, with a fixed
// seed: the fight ends, and every player's kills and losses agree with the units left.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "control/orders.h"
#include "fixtures.h"
#include "shell/frame.h"
#include "sim/quark_blobs.h"

namespace {

struct Army {
  uint8_t owner;
  std::vector<uint8_t> types;
  Vec3 corner;  // the first unit's place; the others stand in a row along y
};

class BattleTest : public WorldTest {
 protected:
  void SetUp() override { game = Battlefield(); }

  // No player is run by the computer: the armies fight on their hunting orders alone, and no
  // decision of a computer player (an order, a build, a surrender) changes the count.
  static std::unique_ptr<Game> Battlefield(uint64_t seed = 4321) {
    auto field = MakeWorld(seed);
    for (Player& player : field->Players) player.IsComputer = 0;
    return field;
  }

  // The game's own frame, without input (no platform) and without a picture.
  void RunFrame() { ::RunFrame(*game); }

  std::vector<int16_t> Deploy(const Army& army) {
    std::vector<int16_t> units;
    for (size_t i = 0; i < army.types.size(); ++i) {
      const Vec3 at{army.corner.x, army.corner.y + 60.0f * static_cast<float>(i), army.corner.z};
      const int16_t unit = Spawn(army.types[i], army.owner, at);
      U(unit).Order = Hunting;
      units.push_back(unit);
    }
    return units;
  }

  int ActiveBlobs() {
    int count = 0;
    for (const QuarkBlob& blob : game->QuarkBlobs) count += blob.Active != 0 ? 1 : 0;
    return count;
  }

  int Alive(const std::vector<int16_t>& units) {
    int alive = 0;
    for (int16_t unit : units) alive += U(unit).InUse != 0 ? 1 : 0;
    return alive;
  }
};

TEST_F(BattleTest, TwoArmiesFightToTheEndAndTheNumbersAddUp) {
  const Army tanks{1, {PlasmaTankType, PlasmaTankType, ReaverTankType, GaussPlatformType}, {3000, 3000, 0}};
  const Army hovers{2, {LightningType, LightningType, FirestormType, PhantomType}, {3700, 3050, 0}};
  const std::vector<int16_t> first = Deploy(tanks);
  const std::vector<int16_t> second = Deploy(hovers);

  const int blobsBefore = ActiveBlobs();
  int frames = 0;
  bool shotsFlew = false;
  while (frames < 12000 && Alive(first) > 0 && Alive(second) > 0) {
    RunFrame();
    ++frames;
    for (const Projectile& shot : game->Projectiles) shotsFlew = shotsFlew || shot.Active != 0;
  }
  ASSERT_TRUE(Alive(first) == 0 || Alive(second) == 0) << "still fighting after " << frames << " frames";
  EXPECT_TRUE(shotsFlew);

  const int lostFirst = static_cast<int>(first.size()) - Alive(first);
  const int lostSecond = static_cast<int>(second.size()) - Alive(second);
  EXPECT_EQ(game->Players[1].Losses, lostFirst);
  EXPECT_EQ(game->Players[2].Losses, lostSecond);
  // Every wreck leaves at least one heap of quarks where it fell.
  EXPECT_GE(ActiveBlobs() - blobsBefore, lostFirst + lostSecond);

  // Every kill credited to a unit is credited to its owner, and no more kills than losses.
  int unitKills = 0;
  for (int16_t unit : first) unitKills += U(unit).Kills;
  for (int16_t unit : second) unitKills += U(unit).Kills;
  const int playerKills = game->Players[1].Kills + game->Players[2].Kills;
  EXPECT_EQ(playerKills, unitKills);
  EXPECT_LE(playerKills, lostFirst + lostSecond);
  EXPECT_GT(playerKills, 0);
  // The dead carry the owner of their killer.
  int killedByFirst = 0;
  int killedBySecond = 0;
  for (const std::vector<int16_t>* army : {&first, &second}) {
    for (int16_t unit : *army) {
      if (U(unit).InUse != 0) continue;
      killedByFirst += U(unit).KilledBy == 1 ? 1 : 0;
      killedBySecond += U(unit).KilledBy == 2 ? 1 : 0;
    }
  }
  EXPECT_EQ(game->Players[1].Kills, killedByFirst);
  EXPECT_EQ(game->Players[2].Kills, killedBySecond);
  // The survivors carry the marks of the fight: experience from the hits they dealt.
  const std::vector<int16_t>& winners = Alive(first) > 0 ? first : second;
  int experience = 0;
  for (int16_t unit : winners) experience += U(unit).InUse != 0 ? U(unit).Experience : 0;
  EXPECT_GT(experience, 0);
}

// A tank driven onto a proximity mine sets it off: the mine finds it at its next order check,
// fires, and its blast (the mine as the shooter) hurts the tank; a friendly tank leaves it be.
TEST_F(BattleTest, MineGoesOffUnderAnEnemyOnly) {
  struct Case {
    uint8_t tankOwner;
    bool goesOff;
  };
  for (const Case& c : {Case{2, true}, Case{1, false}}) {
    game = Battlefield();
    const int16_t mine = Spawn(ProximityMineType, 1, Vec3{3000, 3000, 0});
    const int16_t tank = Spawn(PlasmaTankType, c.tankOwner, Vec3{2700, 3000, 0});
    SendUnitTo(*game, {.Centre = Vec3{3010, 3000, 0}, .Radius = 1}, tank);
    for (int frame = 0; frame < 600 && U(mine).InUse != 0; ++frame) RunFrame();
    EXPECT_EQ(U(mine).InUse == 0, c.goesOff) << int{c.tankOwner};
    EXPECT_EQ(U(tank).HitPoints < game->UnitTypes[PlasmaTankType].MaxHitPoints, c.goesOff) << int{c.tankOwner};
    EXPECT_EQ(game->Players[1].Losses, c.goesOff ? 1 : 0);
  }
}

// The same armies and the same seed fight the same battle.
TEST_F(BattleTest, SameSeedSameBattle) {
  const Army tanks{1, {ReaverTankType, PlasmaTankType}, {3000, 3000, 0}};
  const Army hovers{2, {LightningType, FirestormType}, {3500, 3000, 0}};
  std::array<std::vector<int16_t>, 2> hitPoints;
  for (std::vector<int16_t>& record : hitPoints) {
    game = Battlefield(777);
    const std::vector<int16_t> first = Deploy(tanks);
    const std::vector<int16_t> second = Deploy(hovers);
    for (int frame = 0; frame < 1500; ++frame) RunFrame();
    for (int16_t unit : first) record.push_back(U(unit).HitPoints);
    for (int16_t unit : second) record.push_back(U(unit).HitPoints);
  }
  EXPECT_EQ(hitPoints[0], hitPoints[1]);
  // They did fight: some unit lost hit points.
  std::vector<int16_t> full;
  for (const Army* army : {&tanks, &hovers}) {
    for (uint8_t type : army->types) full.push_back(game->UnitTypes[type].MaxHitPoints);
  }
  EXPECT_NE(hitPoints[0], full);
}

}  // namespace
