// Meteors: the fall onto their point, the impact with its quarks, shake and message; map markers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "fixtures.h"
#include "sim/meteors.h"
#include "sim/quark_blobs.h"

namespace {

// The helpers look into the message and blob tables, so the tests can check what an impact leaves
// behind as well as the meteor itself.
class MeteorTest : public WorldTest {
 protected:
  // The pointer leads into the message table of the current game, so it is not valid after `game`
  // is replaced. A missing text gives null, which ExpectHeadline reports.
  const Message* FindMessage(std::string_view text) const {
    for (const Message& message : game->Messages) {
      if (message.Active != 0 && message.Text == text) return &message;
    }
    return nullptr;
  }

  static void ExpectHeadline(const Message* message) {
    // A failed assertion returns from this helper only; the calling test goes on. It has to come
    // first, since the lines below read through the pointer.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Life, 100);
    EXPECT_EQ(message->ScreenX, 350.0f);
    EXPECT_EQ(message->ScreenY, 300.0f);
    EXPECT_EQ(message->TextSize, 10);
    EXPECT_EQ(message->Colour, 0x0000FFu);
    EXPECT_EQ(message->FadeStep, 0.01f);
    EXPECT_EQ(message->DriftX, 0.0f);
    EXPECT_EQ(message->DriftY, 0.0f);
    EXPECT_EQ(message->TextFlags, TextBold | TextRightAligned);
  }

  // The world is a parameter so that a second game can be listed as well. The blobs are copied in
  // table order, which lets two lists be compared piece by piece.
  std::vector<QuarkBlob> ActiveBlobs(const Game& world) const {
    std::vector<QuarkBlob> blobs;
    for (const QuarkBlob& blob : world.QuarkBlobs) {
      if (blob.Active != 0) blobs.push_back(blob);
    }
    return blobs;
  }
};

// The fall speed lies between 10 and 20 per frame, so 5000 / 20 = 250 and 5000 / 10 = 500 give the
// range of frames. Forty seeds try different speeds and directions.
TEST_F(MeteorTest, FallsFromFiveThousandOntoItsPointInTwoHundredFiftyToFiveHundredFrames) {
  const Vec3 point{1500, 1200, 0};
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    game = MakeWorld(seed);
    const int16_t index = SpawnMeteor(*game, point);
    ASSERT_EQ(index, 1);
    // This is a copy of the meteor at its start, because the updates below change the slot itself.
    const Meteor meteor = game->Meteors[1];
    EXPECT_EQ(meteor.Active, -1);
    EXPECT_EQ(meteor.Position.z, 5000.0f);
    EXPECT_EQ(meteor.Delay, 0);
    EXPECT_LE(std::fabs(meteor.Velocity.x), 30.0f);
    EXPECT_LE(std::fabs(meteor.Velocity.y), 30.0f);
    EXPECT_GE(meteor.Velocity.z, -20.0f);
    EXPECT_LE(meteor.Velocity.z, -10.0f);
    EXPECT_GE(meteor.Quarks, 2000);
    EXPECT_LE(meteor.Quarks, 12000);

    int frames = 0;
    Vec3 last = meteor.Position;
    while (game->Meteors[1].Active != 0 && frames < 1000) {
      // The position is taken before each update, so after the loop `last` holds the final place
      // in the air, which must not lie below the ground.
      last = game->Meteors[1].Position;
      UpdateMeteors(*game);
      ++frames;
    }
    EXPECT_GE(frames, 250) << seed;
    // The start is set back by a rounded number of frames. At a speed of 15.1 that is 331, but the
    // meteor is then still about 1.9 up and lands one frame later, which moves it one more step
    // sideways. Hence 501 here and the velocity as the tolerance below.
    EXPECT_LE(frames, 501) << seed;
    // It lands where it was sent, give or take the one frame of flight that rounding may add.
    const Vec3 landed = game->Meteors[1].Position;
    EXPECT_EQ(landed.z, 0.0f);
    EXPECT_LE(std::fabs(landed.x - point.x), std::fabs(meteor.Velocity.x) + 0.5f) << seed;
    EXPECT_LE(std::fabs(landed.y - point.y), std::fabs(meteor.Velocity.y) + 0.5f) << seed;
    EXPECT_GE(last.z, 0.0f);
  }
}

// A draw of 0.25 for z, for example, gives a speed of -12.5 and a flight of 400 frames; with 6 per
// frame along x the meteor would start at 3000 - 2400 = 600. The order of the draws is fixed,
// because a change would alter every game with the same seed.
TEST_F(MeteorTest, SpawnDrawsVelocityXYZThenTheQuarks) {
  Rng copy = game->GameRandom;
  const double vx = (copy.Uniform() - 0.5) * 60.0;
  const double vy = (copy.Uniform() - 0.5) * 60.0;
  const double vz = -(copy.Uniform() + 1.0) * 10.0;
  const double quarks = std::nearbyint(copy.Uniform() * 10000.0 + 2000.0);
  const Vec3 point{3000, 4000, 0};
  SpawnMeteor(*game, point);
  const Meteor& meteor = game->Meteors[1];
  EXPECT_EQ(meteor.Velocity, (Vec3{static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vz)}));
  EXPECT_EQ(meteor.Quarks, static_cast<int16_t>(quarks));
  // Started n = round(5000 / -vz) frames of flight back from the point.
  const double frames = std::nearbyint(5000.0 / -static_cast<double>(meteor.Velocity.z));
  EXPECT_FLOAT_EQ(meteor.Position.x, static_cast<float>(point.x - frames * meteor.Velocity.x));
  EXPECT_FLOAT_EQ(meteor.Position.y, static_cast<float>(point.y - frames * meteor.Velocity.y));
  EXPECT_EQ(game->GameRandom.State(), copy.State());
}

// Both tables have ten usable slots, 1 to 10. A full table does not refuse a new entry but gives
// it slot 10, so the entry there is lost.
TEST_F(MeteorTest, TablesTakeTheFirstFreeSlotAndReuseTheLastWhenFull) {
  std::vector<int16_t> meteors;
  for (int i = 0; i < 11; ++i) meteors.push_back(SpawnMeteor(*game, {100, 100, 0}));
  EXPECT_EQ(meteors, (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
  game->Meteors[4].Active = 0;
  EXPECT_EQ(SpawnMeteor(*game, {100, 100, 0}), 4);

  for (int i = 0; i < 11; ++i) AddMarker(*game, {static_cast<float>(i), 0, 0}, "Impact", 200, 0);
  // Each marker carries its number as x, so slot 1 holds 0 and slot 9 holds 8, which shows which
  // call filled which slot.
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(game->Markers[i].Position.x, static_cast<float>(i - 1));
  EXPECT_EQ(game->Markers[10].Position.x, 10.0f);  // the eleventh overwrote the tenth
  EXPECT_EQ(game->Markers[0].Active, 0);           // slot 0 is never used
  EXPECT_EQ(game->Meteors[0].Active, 0);
}

// A delay of 2 takes two updates to count down, and the meteor moves on the third, not in the
// update that brings the delay to 0.
TEST_F(MeteorTest, DelayedMeteorWaitsBeforeItMoves) {
  SpawnMeteor(*game, {1000, 1000, 0});
  Meteor& meteor = game->Meteors[1];
  meteor.Delay = 2;
  const Vec3 start = meteor.Position;
  UpdateMeteors(*game);
  UpdateMeteors(*game);
  EXPECT_EQ(meteor.Position, start);
  EXPECT_EQ(meteor.Delay, 0);
  UpdateMeteors(*game);
  EXPECT_EQ(meteor.Position.z, start.z + meteor.Velocity.z);
}

// From a height of 8 at -10 per frame the meteor would be at -2 after one update, so it hits at
// once and is set to ground level, with x and y moved by a full step.
TEST_F(MeteorTest, ImpactScattersItsQuarksShakesTheViewAndAnnouncesItself) {
  // The shake starts above the impact's value and must end at 50: the impact sets it and does not
  // add to it.
  game->ShakeAmount = 120;
  Meteor& meteor = game->Meteors[2];
  meteor = Meteor{.Active = -1, .Position = {2500, 2600, 8}, .Velocity = {3, -4, -10}, .Quarks = 4321};
  // The same drop on a twin world with the same generator: the impact must give exactly these.
  std::unique_ptr<Game> twin = MakeWorld();
  // The twin gets no other draws, so the pieces match only if the quark drop comes before any
  // other random draw in the impact.
  DropQuarks(*twin, 4321, {2503, 2596, 0}, 5.0f);

  UpdateMeteors(*game);

  EXPECT_EQ(meteor.Active, 0);
  EXPECT_EQ(meteor.Position, (Vec3{2503, 2596, 0}));
  const std::vector<QuarkBlob> blobs = ActiveBlobs(*game);
  const std::vector<QuarkBlob> expected = ActiveBlobs(*twin);
  ASSERT_EQ(blobs.size(), expected.size());
  // 4321 quarks in pieces of at most 1000 need five or more.
  ASSERT_GE(blobs.size(), 5u);  // pieces are 1000 at most
  for (size_t i = 0; i < blobs.size(); ++i) {
    EXPECT_EQ(blobs[i].Amount, expected[i].Amount) << i;
    EXPECT_EQ(blobs[i].Velocity, expected[i].Velocity) << i;
    EXPECT_LE(std::fabs(blobs[i].Velocity.x), 5.0f);
  }
  EXPECT_EQ(game->ShakeAmount, 50);
  ExpectHeadline(FindMessage("Meteor Impact!"));
}

// The units stand inside, close to, just within and just beyond the blast radius of 300, and they
// belong to three different players.
TEST_F(MeteorTest, ImpactBlastHurtsEveryUnitNearItWhoeverOwnsIt) {
  const Vec3 ground{3000, 3000, 0};
  const int16_t near = Spawn(CoreType, 3, {ground.x + 150, ground.y, 0});      // 5000 hit points
  const int16_t close = Spawn(PlasmaTankType, 1, {ground.x, ground.y - 50, 0});  // 300 hit points
  const int16_t edge = Spawn(ReaverTankType, 1, {ground.x - 299, ground.y, 0});
  const int16_t far = Spawn(CoreType, 2, {ground.x, ground.y + 301, 0});
  // Without any sideways speed the meteor lands exactly on `ground`, so the distances above hold
  // at the impact.
  game->Meteors[1] = Meteor{.Active = -1, .Position = {ground.x, ground.y, 5}, .Velocity = {0, 0, -10}, .Quarks = 2000};

  UpdateMeteors(*game);

  // At 150 of 300 the blast is 1000 less the Core's armour of 15, times 0.8 to 1.2, times the
  // Core's factor of 1.3 for blasts: 1024 to 1537 points.
  EXPECT_GE(U(near).HitPoints, 5000 - 1537);
  EXPECT_LE(U(near).HitPoints, 5000 - 1024);
  EXPECT_EQ(U(close).InUse, 0);  // the human's own tank is not spared
  // One unit inside the edge the blast is weaker than the Reaver's armour of 30.
  EXPECT_EQ(U(edge).HitPoints, game->UnitTypes[ReaverTankType].MaxHitPoints);
  EXPECT_EQ(U(far).HitPoints, 5000);
}

// The message and the marker must not draw from the generator, so the state is compared with a
// copy advanced by four draws.
TEST_F(MeteorTest, WarningSendsAMeteorAtThePointWithItsMessageAndMarker) {
  const Vec3 point{812, 1604, 0};
  Rng copy = game->GameRandom;
  MeteorWarning(*game, point);
  // Only the meteor's own four draws.
  for (int i = 0; i < 4; ++i) copy.Uniform();
  EXPECT_EQ(game->GameRandom.State(), copy.State());

  EXPECT_EQ(game->Meteors[1].Active, -1);
  ExpectHeadline(FindMessage("Meteor On Collision Course"));
  const Marker& marker = game->Markers[1];
  EXPECT_EQ(marker.Active, -1);
  EXPECT_EQ(marker.Text, "Impact");
  EXPECT_EQ(marker.Countdown, 200);
  EXPECT_EQ(marker.Position, point);
  // A FollowUnit of 0 means no unit, so this marker stays at its point and runs out by its
  // countdown.
  EXPECT_EQ(marker.FollowUnit, 0);
}

struct MarkerLifeCase {
  const char* name;
  int16_t countdown;
  int updatesShown;  // updates after which it is still active
};

class MarkerLifeTest : public MeteorTest, public ::testing::WithParamInterface<MarkerLifeCase> {};

// A countdown of 200 leaves the marker visible after 199 updates and removes it on the 200th,
// hence the one added below. The limit of 1000 ends the loop if a marker never goes.
TEST_P(MarkerLifeTest, MarkerGoesOnTheUpdateThatUsesUpItsCountdown) {
  const MarkerLifeCase& c = GetParam();
  AddMarker(*game, {10, 20, 0}, "Impact", c.countdown, 0);
  int updates = 0;
  while (game->Markers[1].Active != 0 && updates < 1000) {
    UpdateMarkers(*game);
    ++updates;
  }
  EXPECT_EQ(updates, c.updatesShown + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerLifeTest,
                         ::testing::Values(MarkerLifeCase{"warning", 200, 199},
                                           MarkerLifeCase{"oneFrame", 1, 0},
                                           // Nothing to count down: it goes on the first update.
                                           MarkerLifeCase{"zero", 0, 0},
                                           MarkerLifeCase{"negative", -5, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// The countdown of 3 is far shorter than the ten frames, so the marker would be gone on the third
// update if it were not tied to a living unit.
TEST_F(MeteorTest, MarkerFollowsItsUnitForAsLongAsItLives) {
  const int16_t unit = Spawn(PlasmaTankType, 2, {700, 800, 0});
  AddMarker(*game, {0, 0, 0}, "Target", 3, unit);
  for (int frame = 0; frame < 10; ++frame) {
    // The unit moves before the update, so the marker must take the position of this frame and not
    // the one before.
    U(unit).Position.x += 5;
    UpdateMarkers(*game);
    ASSERT_EQ(game->Markers[1].Active, -1) << frame;
    EXPECT_EQ(game->Markers[1].Position, U(unit).Position);
    // Following sets the countdown to 100 on every update instead of lowering it.
    EXPECT_EQ(game->Markers[1].Countdown, 100);
  }
  U(unit).InUse = 0;
  UpdateMarkers(*game);
  // The marker goes on the first update after the unit's death, although its countdown still stood
  // at 100.
  EXPECT_EQ(game->Markers[1].Active, 0);
}

}  // namespace
