// The unit type catalog: the values worked out at fill time, spot checks of every group of
// fields, the empty types and the vector models.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/game.h"
#include "sim/weapons.h"
#include "world/unit_types.h"

namespace {

class UnitTypeCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game->Gravity = 0.1f;  // the world constant start-up sets before the catalog
    FillWeaponTypes(*game);
    FillUnitTypes(*game);
  }
  const UnitType& Type(int index) const { return game->UnitTypes[index]; }

  std::unique_ptr<Game> game = std::make_unique<Game>();
};

// A field of any numeric type against the value it should hold.
struct NumberCase {
  template <typename Field>
  NumberCase(const char* label, Field field, double value)
      : what(label), actual(static_cast<double>(field)), expected(value) {}
  const char* what;
  double actual;
  double expected;
};

void ExpectAll(std::initializer_list<NumberCase> cases) {
  for (const NumberCase& c : cases) {
    EXPECT_FLOAT_EQ(static_cast<float>(c.actual), static_cast<float>(c.expected)) << c.what;
  }
}

TEST_F(UnitTypeCatalogTest, WorksOutBrakeDistancesRangesAndEngageDistances) {
  ExpectAll({
      {"Plasma Tank BrakeDistance", Type(3).BrakeDistance, 12.8},
      {"F1 Dragonfly BrakeDistance", Type(17).BrakeDistance, 423.2},
      {"B001 BrakeDistance", Type(20).BrakeDistance, 1250},
      {"Core keeps no BrakeDistance", Type(0).BrakeDistance, 0},
      {"a standing turret has none", Type(23).BrakeDistance, 0},
      {"Reaver Tank WeaponRange", Type(4).WeaponRange, 490},
      {"K7 Longbow WeaponRange", Type(12).WeaponRange, 1440},
      {"K8 Meteor WeaponRange", Type(13).WeaponRange, 1000},
      {"K7 Longbow EngageDistance", Type(12).EngageDistance, 1152},
      {"K8 Meteor EngageDistance", Type(13).EngageDistance, 1000},
      {"B5 Manta EngageDistance", Type(19).EngageDistance, 448},
      {"B001 EngageDistance", Type(20).EngageDistance, 316},
      {"Reaver Tank keeps its own EngageDistance", Type(4).EngageDistance, 392},
  });
}

TEST_F(UnitTypeCatalogTest, BallisticRangesFollowTheWeaponTable) {
  game->WeaponTypes[6].ShotSpeed = 10;  // the Longbow's shell
  FillUnitTypes(*game);
  EXPECT_EQ(Type(12).WeaponRange, 1000);
  EXPECT_EQ(Type(12).EngageDistance, 800);
  EXPECT_EQ(Type(4).WeaponRange, 490);
}

TEST_F(UnitTypeCatalogTest, IdentityAndEconomy) {
  EXPECT_EQ(Type(0).Name, "Core");
  EXPECT_EQ(Type(0).Description, "Economy and Production Base");
  EXPECT_EQ(Type(2).Description, "Field UnitRepair Platform");
  EXPECT_EQ(Type(31).Name, "Guardian Shieldcaster - DEPLOYED");
  ExpectAll({
      {"Core Cost", Type(0).Cost, 10000},
      {"Core BuildRate", Type(0).BuildRate, 0.001},
      {"Core MaxHitPoints", Type(0).MaxHitPoints, 5000},
      {"Core MoveClass", Type(0).MoveClass, 2},
      {"Scavenger TechLevel", Type(1).TechLevel, 0},
      {"Scavenger SquadSize", Type(1).SquadSize, 100},
      {"B001 TechLevel", Type(20).TechLevel, 10},
      {"B001 UnitClass", Type(20).UnitClass, 10},
      {"B001 CombatValue", Type(20).CombatValue, 1000},
      {"Guardian Shieldcaster TechLevel", Type(30).TechLevel, 5},
  });
}

TEST_F(UnitTypeCatalogTest, MovementWeaponAndTargeting) {
  ExpectAll({
      {"F1 TurnRate", Type(17).TurnRate, 4},
      {"F1 MaxSpeed", Type(17).MaxSpeed, 9.2},
      {"F1 MinSpeed", Type(17).MinSpeed, 9.2},
      {"F1 CruiseAltitude", Type(17).CruiseAltitude, 95},
      {"F1 MinAltitude", Type(17).MinAltitude, 60},
      {"F1 MaxAltitude", Type(17).MaxAltitude, 140},
      {"F1 MaxPitch", Type(17).MaxPitch, 20},
      {"B5 Acceleration", Type(19).Acceleration, 0.08},
      {"Gyrocopter ClimbRate", Type(15).ClimbRate, 1.6},
      {"G20 WeaponType", Type(9).WeaponType, 16},
      {"G20 ReloadTime", Type(9).ReloadTime, 6},
      {"G20 WeaponRange", Type(9).WeaponRange, 450},
      {"G20 EngageDistance", Type(9).EngageDistance, 380},
      {"G20 FireArc", Type(9).FireArc, 180},
      {"G20 MinTargetAltitude", Type(9).MinTargetAltitude, 30},
      {"G20 MaxTargetAltitude", Type(9).MaxTargetAltitude, 550},
      {"G20 SpreadPerSkill", Type(9).SpreadPerSkill, 20},
      {"G20 BaseSpread", Type(9).BaseSpread, 3},
      {"G100 ShotCost", Type(29).ShotCost, 0.2},
      {"G100 MuzzleHeight", Type(29).MuzzleHeight, 8},
      {"Scavenger stands off its tool's reach", Type(1).EngageDistance, -2},
      {"Barrage Aerial Mine EngageDistance", Type(26).EngageDistance, 30000},
  });
}

TEST_F(UnitTypeCatalogTest, DamageExperienceAndDrawing) {
  ExpectAll({
      {"Reaver k0", Type(4).DamageFactors[0], 0.55},
      {"Reaver k2", Type(4).DamageFactors[2], 1.5},
      {"Reaver k8", Type(4).DamageFactors[8], 2},
      {"unused kind 9", Type(4).DamageFactors[9], 0},
      {"Reaver CriticalFactor", Type(4).CriticalFactor, 0.65},
      {"Reaver BounceFactor", Type(4).BounceFactor, 30},
      {"Reaver Mass", Type(4).Mass, 600},
      {"Reaver ExperienceWeight", Type(4).ExperienceWeight, 20},
      {"Core k7", Type(0).DamageFactors[7], 3.2},
      {"Core Regeneration", Type(0).Regeneration, 2},
      {"Core DrawStyle", Type(0).DrawStyle, 2},
      {"Core Size", Type(0).Size, 16},
      {"BX1 DrawWidth", Type(18).DrawWidth, 7},
      {"BX1 MainColourSlot", Type(18).MainColourSlot, 6},
      {"BX1 SecondColourSlot", Type(18).SecondColourSlot, 3},
      {"BX1 BlinkColourSlot", Type(18).BlinkColourSlot, 6},
      {"BX1 TrailEffect", Type(18).TrailEffect, 5},
      {"BX1 BankScale", Type(18).BankScale, 6},
      {"K8 BlinkColourSlot", Type(13).BlinkColourSlot, 7},
  });
  const float scale[] = {1.0f, 1.0f, 0.8f, 0.5f, 0, 0, 0, 0, 1.0f};
  for (int kind = 0; kind < kDamageKindCount; ++kind) {
    EXPECT_FLOAT_EQ(game->DamageKindScale[kind], scale[kind]) << "kind " << kind;
  }
}

TEST_F(UnitTypeCatalogTest, FlagsAndTheValuesOfAFewTypes) {
  ExpectAll({
      {"mine SelfDestructOnFire", Type(25).SelfDestructOnFire, -1},
      {"mine NoWreck", Type(25).NoWreck, -1},
      {"mine AutoCloak", Type(25).AutoCloak, -1},
      {"mine AlwaysHunting", Type(25).AlwaysHunting, -1},
      {"Barrage AirOnly", Type(26).AirOnly, -1},
      {"Plasma LeadsTarget", Type(3).LeadsTarget, -1},
      {"Plasma EjectsCasing", Type(3).EjectsCasing, -1},
      {"Plasma is a combat type", Type(3).NonCombat, 0},
      {"Plasma does not retarget", Type(3).Retargets, 0},
      {"Gyrocopter Carrier", Type(15).Carrier, -1},
      {"Gyrocopter CarriedType", Type(15).CarriedType, 2},
      {"Gyrocopter CarriedCount", Type(15).CarriedCount, 12},
      {"Gyrocopter LaunchDelay", Type(15).LaunchDelay, 1},
      {"Gyrocopter Evasion", Type(15).Evasion, 2},
      {"Gyrocopter StrafeDrift", Type(15).StrafeDrift, 0.2},
      {"Gyrocopter EvadeDodgeFactor", Type(15).EvadeDodgeFactor, 1.2},
      {"Gyrocopter ApproachSpread", Type(15).ApproachSpread, 45},
      {"Scavenger DefaultFlags", Type(1).DefaultFlags, 16},
      {"Scavenger CargoCapacity", Type(1).CargoCapacity, 50},
      {"Scavenger HarvestInterval", Type(1).HarvestInterval, 2},
      {"Scavenger RepairAmount", Type(1).RepairAmount, 2},
      {"Repair Drone RepairRange", Type(2).RepairRange, 25},
      {"D2 Spawn LaysMineType", Type(27).LaysMineType, 26},
      {"D2 Spawn MineLayDelay", Type(27).MineLayDelay, 20},
      {"BX1 CloakUpkeep", Type(18).CloakUpkeep, 5},
      {"BX1 CloakCooldown", Type(18).CloakCooldown, 65},
      {"BX1 TurnLockAfterShot", Type(18).TurnLockAfterShot, 65},
      {"B001 SalvoSize", Type(20).SalvoSize, 1},
      {"B001 ExhaustSize", Type(20).ExhaustSize, 12},
      {"DN Inductor DetectRange", Type(28).DetectRange, 300},
      {"deployed Guardian ShieldMax", Type(31).ShieldMax, 1800},
      {"deployed Guardian ShieldMinimum", Type(31).ShieldMinimum, 400},
      {"deployed Guardian ShieldRecharge", Type(31).ShieldRecharge, 1},
      {"deployed Guardian ShieldRadius", Type(31).ShieldRadius, 280},
      {"deployed Guardian ShieldUpkeep", Type(31).ShieldUpkeep, 0.2},
      {"deployed Guardian ShieldOnDeploy", Type(31).ShieldOnDeploy, -1},
      {"mobile Guardian projects no shield", Type(30).ShieldRadius, 0},
      {"F1 CrewCount", Type(17).CrewCount, 1},
      {"BX1 CrewCount", Type(18).CrewCount, 1},
      {"B5 CrewCount", Type(19).CrewCount, 4},
      {"B001 CrewCount", Type(20).CrewCount, 6},
      {"Hover Fortress CrewCount", Type(22).CrewCount, 0},
  });
  EXPECT_EQ(Type(8).SquadNameTemplate, "%O Recon %3s");
  EXPECT_EQ(Type(31).SquadNameTemplate, "Shield Battery %m");
  EXPECT_EQ(Type(0).SquadNameTemplate, "");
  for (int index = 0; index < kUnitTypeCount; ++index) {
    EXPECT_EQ(Type(index).FiresWhenAirborne, 0) << index;
    EXPECT_EQ(Type(index).PrefersStructures, 0) << index;
  }
}

TEST_F(UnitTypeCatalogTest, DeployPairs) {
  EXPECT_EQ(Type(30).DeploysTo, 31);
  EXPECT_EQ(Type(31).DeploysTo, 30);
  EXPECT_EQ(Type(6).DeploysTo, 23);
  EXPECT_EQ(Type(23).DeploysTo, 0);  // the turret cannot pack up again
}

// Rules that tie the columns of different groups together, over every defined type: a value
// shifted into the wrong column or copied from the neighbouring row breaks one of them.
TEST_F(UnitTypeCatalogTest, EveryDefinedTypeIsConsistentAcrossItsGroups) {
  int defined = 0;
  for (int index = 0; index < kUnitTypeCount; ++index) {
    const UnitType& type = Type(index);
    if (type.Name.empty()) continue;
    ++defined;
    const std::string what = type.Name;
    EXPECT_LE(type.MinAltitude, type.CruiseAltitude) << what;
    EXPECT_LE(type.CruiseAltitude, type.MaxAltitude) << what;
    EXPECT_LE(type.MinSpeed, type.MaxSpeed) << what;
    EXPECT_LE(type.MinTargetAltitude, type.MaxTargetAltitude) << what;
    EXPECT_GT(type.MaxHitPoints, 0) << what;
    EXPECT_GT(type.BuildRate, 0.0f) << what;
    if (type.MustKeepFlying != 0) {
      EXPECT_EQ(type.MoveClass, AirMove) << what;
      EXPECT_GT(type.MinSpeed, 0.0f) << what;
    }
    if (type.CrashesWhenKilled != 0) { EXPECT_EQ(type.MoveClass, AirMove) << what; }
    if (type.WeaponType != 0) { EXPECT_GT(game->WeaponTypes[type.WeaponType].Damage, 0) << what; }
    if (type.HighArc != 0) { EXPECT_EQ(game->WeaponTypes[type.WeaponType].Ballistic, -1) << what; }
    if (type.Bomber != 0) { EXPECT_GT(type.SalvoSize, 0) << what; }
    if (type.DeploysTo != 0) { EXPECT_NE(Type(type.DeploysTo).Name, "") << what; }
    if (type.Carrier != 0) { EXPECT_NE(Type(type.CarriedType).Name, "") << what; }
    if (type.LaysMineType > 0) {
      const UnitType& mine = Type(type.LaysMineType);
      EXPECT_EQ(mine.SelfDestructOnFire, -1) << what;
      EXPECT_EQ(mine.TechLevel, kNeverBuiltTechLevel) << what;
    }
  }
  EXPECT_EQ(defined, 27);
}

TEST_F(UnitTypeCatalogTest, EmptyAndNeverBuiltTypes) {
  for (const int index : {5, 14, 16, 21, 24, 32, 33, 34, 35, 36, 37, 38, 39, 40}) {
    const UnitType& type = Type(index);
    EXPECT_EQ(type.Name, "") << index;
    EXPECT_EQ(type.Description, "") << index;
    EXPECT_EQ(type.SquadNameTemplate, "") << index;
    EXPECT_EQ(type.TechLevel, 200) << index;
    EXPECT_EQ(type.Cost, 0) << index;
    EXPECT_EQ(type.BuildRate, 0.0f) << index;
    EXPECT_EQ(type.MaxHitPoints, 0) << index;
    EXPECT_EQ(type.BrakeDistance, 0.0f) << index;
    EXPECT_EQ(type.PolyCount, 0) << index;
  }
  // Made only by deploying or mine laying.
  for (const int index : {23, 25, 26, 31}) {
    EXPECT_EQ(Type(index).TechLevel, 200) << Type(index).Name;
    EXPECT_NE(Type(index).Name, "");
  }
}

void ExpectPoints(const ModelPoly& poly, std::initializer_list<Vec3> points, const std::string& what) {
  ASSERT_EQ(poly.PointCount, points.size()) << what;
  int i = 0;
  for (const Vec3& point : points) {
    EXPECT_FLOAT_EQ(poly.Points[i].x, point.x) << what << " point " << i;
    EXPECT_FLOAT_EQ(poly.Points[i].y, point.y) << what << " point " << i;
    EXPECT_FLOAT_EQ(poly.Points[i].z, point.z) << what << " point " << i;
    ++i;
  }
}

TEST_F(UnitTypeCatalogTest, ModelsAreScaledExactlyOnce) {
  // Filling again (a second start-up in the same process) must not scale the hulls twice.
  for (int fill = 1; fill <= 2; ++fill) {
    const std::string round = "fill " + std::to_string(fill) + " ";
    const std::initializer_list<Vec3> smallHull = {{2.8f, -1.4f, 0}, {2.8f, 1.4f, 0}, {-2.8f, 2.1f, 0}, {-2.8f, -2.1f, 0}};
    ExpectPoints(Type(1).Model[0], smallHull, round + "Scavenger hull");
    ExpectPoints(Type(2).Model[0], smallHull, round + "Repair Drone hull");
    ExpectPoints(Type(6).Model[0], {{7.5f, -4.5f, 1.5f}, {7.5f, 4.5f, 1.5f}, {-6, 4.5f, 1.5f}, {-6, -4.5f, 1.5f}},
                 round + "Turret Module base");
    ExpectPoints(Type(6).Model[1], {{4, -3, 4}, {4, 3, 4}, {-4, 3, 4}, {-4, -3, 4}}, round + "Turret Module top");
    ExpectPoints(Type(2).Model[2], {{3, 0, 5}, {9, 0, 3}}, round + "Repair Drone arm");
    FillUnitTypes(*game);
  }
}

TEST_F(UnitTypeCatalogTest, ModelPolygonFlags) {
  const ModelPoly& rotor = Type(15).Model[2];
  EXPECT_EQ(rotor.SpinSpeed, 20);
  EXPECT_EQ(rotor.CastsShadow, -1);
  EXPECT_EQ(rotor.Filled, 0);
  EXPECT_EQ(Type(3).Model[1].Aims, -1);  // the Plasma Tank's gun follows its aim
  EXPECT_EQ(Type(3).Model[0].Aims, 0);
  EXPECT_EQ(Type(30).Model[2].SpinSpeed, 3);
  ExpectPoints(Type(31).Model[3], {{0, 0, -15}, {0, 0, 0}}, "deployed Guardian anchor");
}

// Every model uses exactly its first PolyCount polygons, and only vector-model types have any.
TEST_F(UnitTypeCatalogTest, PolyCountMatchesTheModel) {
  for (int index = 0; index < kUnitTypeCount; ++index) {
    const UnitType& type = Type(index);
    for (int poly = 0; poly < kModelPolyCount; ++poly) {
      const bool used = poly < type.PolyCount;
      EXPECT_EQ(type.Model[poly].PointCount != 0, used) << type.Name << " poly " << poly;
    }
    EXPECT_EQ(type.PolyCount > 0, type.DrawStyle == 99) << type.Name;
  }
}

TEST(ScalePolyTest, ScalesOnlyTheUsedPoints) {
  ModelPoly poly;
  poly.PointCount = 2;
  poly.Points = {Vec3{2, -4, 6}, Vec3{-1, 0.5f, 0}, Vec3{7, 7, 7}, Vec3{7, 7, 7}};
  ScalePoly(poly, 1.5f);
  EXPECT_EQ(poly.Points[0], (Vec3{3, -6, 9}));
  EXPECT_EQ(poly.Points[1], (Vec3{-1.5f, 0.75f, 0}));
  EXPECT_EQ(poly.Points[2], (Vec3{7, 7, 7}));
  EXPECT_EQ(poly.Points[3], (Vec3{7, 7, 7}));
}

}  // namespace
