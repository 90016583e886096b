// The unit type catalog: the values worked out at fill time, spot checks of every group of
// fields, the empty types and the vector models.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/game.h"
#include "sim/weapons.h"
#include "world/unit_types.h"

namespace {

// Each test gets a catalog filled by the same two calls that fill a game, then reads single fields
// of it through Type(). GoogleTest builds a new fixture object for every test, so a test may
// overwrite a weapon row or fill the catalog again without the others seeing it.
class UnitTypeCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game->Gravity = 0.1f;  // the world constant start-up sets before the catalog
    // Weapons go first because the unit fill reads them: BallisticRangesFollowTheWeaponTable
    // changes one shot speed and sees a unit's range change with it. Swapping these two lines
    // would work out ballistic ranges from weapon rows not yet filled.
    FillWeaponTypes(*game);
    FillUnitTypes(*game);
  }
  // Gives a reference into the game's own table, not a copy, so a call made after another fill
  // reads the new values. The index is not checked here; callers keep it from 0 to kUnitTypeCount
  // - 1.
  const UnitType& Type(int index) const { return game->UnitTypes[index]; }

  std::unique_ptr<Game> game = std::make_unique<Game>();
};

// A field of any numeric type against the value it should hold.
struct NumberCase {
  // The template takes flags, integers and floats alike and widens them to double, so one braced
  // list can mix fields of different types. The label is kept as a bare pointer, which is enough
  // for the string literals passed here.
  template <typename Field>
  NumberCase(const char* label, Field field, double value)
      : what(label), actual(static_cast<double>(field)), expected(value) {}
  const char* what;
  double actual;
  double expected;
};

// Checks a whole table of fields in one call. The expectation is not fatal, so one run reports
// every wrong row, and the label is what tells the rows apart, since all failures carry the same
// source line.
void ExpectAll(std::initializer_list<NumberCase> cases) {
  for (const NumberCase& c : cases) {
    // Both sides go back to float before they are compared. A float field holding 0.2 differs from
    // the double 0.2 once widened, but rounding the double to float gives the same value again.
    // Whole numbers survive this up to 2^24, far above the largest value listed in these tests.
    EXPECT_FLOAT_EQ(static_cast<float>(c.actual), static_cast<float>(c.expected)) << c.what;
  }
}

// Covers values the fill computes, next to neighbours that must stay as they are. The Longbow
// engages at 80% of its range (0.8 * 1440 = 1152) while the Meteor engages at its full 1000, so
// one common ratio for all artillery would fail here. Types without a brake distance must hold 0.
TEST_F(UnitTypeCatalogTest, WorksOutBrakeDistancesRangesAndEngageDistances) {
  ExpectAll({
      {"Plasma Tank BrakeDistance", Type(PlasmaTankType).BrakeDistance, 12.8},
      {"F1 Dragonfly BrakeDistance", Type(DragonflyType).BrakeDistance, 423.2},
      {"B001 BrakeDistance", Type(StrataType).BrakeDistance, 1250},
      {"Core keeps no BrakeDistance", Type(CoreType).BrakeDistance, 0},
      {"a standing turret has none", Type(HellbringerType).BrakeDistance, 0},
      {"Reaver Tank WeaponRange", Type(ReaverTankType).WeaponRange, 490},
      {"K7 Longbow WeaponRange", Type(LongbowType).WeaponRange, 1440},
      {"K8 Meteor WeaponRange", Type(MeteorArtilleryType).WeaponRange, 1000},
      {"K7 Longbow EngageDistance", Type(LongbowType).EngageDistance, 1152},
      {"K8 Meteor EngageDistance", Type(MeteorArtilleryType).EngageDistance, 1000},
      {"B5 Manta EngageDistance", Type(MantaType).EngageDistance, 448},
      {"B001 EngageDistance", Type(StrataType).EngageDistance, 316},
      {"Reaver Tank keeps its own EngageDistance", Type(ReaverTankType).EngageDistance, 392},
  });
}

// Shows that a ballistic range is derived from the weapon row and is not a constant of the unit
// type, by changing the row and filling the units again.
TEST_F(UnitTypeCatalogTest, BallisticRangesFollowTheWeaponTable) {
  game->WeaponTypes[6].ShotSpeed = 10;  // the Longbow's shell
  // SetUp has already worked out the ranges from the old speed, so the change shows only after
  // another fill. The weapon fill is left out on purpose: it is the step that writes the weapon
  // rows, and the speed set above has to stay.
  FillUnitTypes(*game);
  // Shot speed squared over gravity: 10 * 10 / 0.1 = 1000. The 1440 expected for the unchanged
  // table fits a speed of 12 in the same way, 144 / 0.1.
  EXPECT_EQ(Type(LongbowType).WeaponRange, 1000);
  // The engage distance must be worked out after the range, from its new value: 0.8 * 1000 = 800.
  // Left over from the first fill it would still be 1152.
  EXPECT_EQ(Type(LongbowType).EngageDistance, 800);
  // A range that does not depend on this shell must come through the second fill unchanged.
  EXPECT_EQ(Type(ReaverTankType).WeaponRange, 490);
}

TEST_F(UnitTypeCatalogTest, IdentityAndEconomy) {
  EXPECT_EQ(Type(CoreType).Name, "Core");
  EXPECT_EQ(Type(CoreType).Description, "Economy and Production Base");
  EXPECT_EQ(Type(RepairDroneType).Description, "Field UnitRepair Platform");
  EXPECT_EQ(Type(ShieldcasterDeployedType).Name, "Guardian Shieldcaster - DEPLOYED");
  ExpectAll({
      {"Core Cost", Type(CoreType).Cost, 10000},
      {"Core BuildRate", Type(CoreType).BuildRate, 0.001},
      {"Core MaxHitPoints", Type(CoreType).MaxHitPoints, 5000},
      {"Core MoveClass", Type(CoreType).MoveClass, HoverMove},
      {"Scavenger TechLevel", Type(ScavengerType).TechLevel, 0},
      {"Scavenger SquadSize", Type(ScavengerType).SquadSize, 100},
      {"B001 TechLevel", Type(StrataType).TechLevel, 10},
      {"B001 UnitClass", Type(StrataType).UnitClass, 10},
      {"B001 CombatValue", Type(StrataType).CombatValue, 1000},
      {"Guardian Shieldcaster TechLevel", Type(ShieldcasterType).TechLevel, 5},
  });
}

// The expected values also bound the field types. EngageDistance has to hold both -2 and 30000, so
// an unsigned or an 8-bit field would fail. Equal MinSpeed and MaxSpeed, as on the F1, is a legal
// pair and not a slip in the table.
TEST_F(UnitTypeCatalogTest, MovementWeaponAndTargeting) {
  ExpectAll({
      {"F1 TurnRate", Type(DragonflyType).TurnRate, 4},
      {"F1 MaxSpeed", Type(DragonflyType).MaxSpeed, 9.2},
      {"F1 MinSpeed", Type(DragonflyType).MinSpeed, 9.2},
      {"F1 CruiseAltitude", Type(DragonflyType).CruiseAltitude, 95},
      {"F1 MinAltitude", Type(DragonflyType).MinAltitude, 60},
      {"F1 MaxAltitude", Type(DragonflyType).MaxAltitude, 140},
      {"F1 MaxPitch", Type(DragonflyType).MaxPitch, 20},
      {"B5 Acceleration", Type(MantaType).Acceleration, 0.08},
      {"Gyrocopter ClimbRate", Type(GyrocopterType).ClimbRate, 1.6},
      {"G20 WeaponType", Type(FirestormType).WeaponType, 16},
      {"G20 ReloadTime", Type(FirestormType).ReloadTime, 6},
      {"G20 WeaponRange", Type(FirestormType).WeaponRange, 450},
      {"G20 EngageDistance", Type(FirestormType).EngageDistance, 380},
      {"G20 FireArc", Type(FirestormType).FireArc, 180},
      {"G20 MinTargetAltitude", Type(FirestormType).MinTargetAltitude, 30},
      {"G20 MaxTargetAltitude", Type(FirestormType).MaxTargetAltitude, 550},
      {"G20 SpreadPerSkill", Type(FirestormType).SpreadPerSkill, 20},
      {"G20 BaseSpread", Type(FirestormType).BaseSpread, 3},
      {"G100 ShotCost", Type(ElectraType).ShotCost, 0.2},
      {"G100 MuzzleHeight", Type(ElectraType).MuzzleHeight, 8},
      {"Scavenger stands off its tool's reach", Type(ScavengerType).EngageDistance, -2},
      {"Barrage Aerial Mine EngageDistance", Type(BarrageMineType).EngageDistance, 30000},
  });
}

// Damage factors are indexed from 0 by damage kind. Kind 9 is read as well, to show that a slot
// with no factor stays 0.
TEST_F(UnitTypeCatalogTest, DamageExperienceAndDrawing) {
  ExpectAll({
      {"Reaver k0", Type(ReaverTankType).DamageFactors[0], 0.55},
      {"Reaver k2", Type(ReaverTankType).DamageFactors[2], 1.5},
      {"Reaver k8", Type(ReaverTankType).DamageFactors[8], 2},
      {"unused kind 9", Type(ReaverTankType).DamageFactors[9], 0},
      {"Reaver CriticalFactor", Type(ReaverTankType).CriticalFactor, 0.65},
      {"Reaver BounceFactor", Type(ReaverTankType).BounceFactor, 30},
      {"Reaver Mass", Type(ReaverTankType).Mass, 600},
      {"Reaver ExperienceWeight", Type(ReaverTankType).ExperienceWeight, 20},
      {"Core k7", Type(CoreType).DamageFactors[7], 3.2},
      {"Core Regeneration", Type(CoreType).Regeneration, 2},
      {"Core DrawStyle", Type(CoreType).DrawStyle, ShadowedDiscStyle},
      {"Core Size", Type(CoreType).Size, 16},
      {"BX1 DrawWidth", Type(DoomwraithType).DrawWidth, 7},
      {"BX1 MainColourSlot", Type(DoomwraithType).MainColourSlot, 6},
      {"BX1 SecondColourSlot", Type(DoomwraithType).SecondColourSlot, 3},
      {"BX1 BlinkColourSlot", Type(DoomwraithType).BlinkColourSlot, 6},
      {"BX1 TrailEffect", Type(DoomwraithType).TrailEffect, 5},
      {"BX1 BankScale", Type(DoomwraithType).BankScale, 6},
      {"K8 BlinkColourSlot", Type(MeteorArtilleryType).BlinkColourSlot, 7},
  });
  // The scales belong to the game as a whole, not to a unit type. The loop below is bounded by
  // kDamageKindCount alone, so this array needs an entry for each kind; when a kind is added, add
  // its scale here too.
  const float scale[] = {1.0f, 1.0f, 0.8f, 0.5f, 0, 0, 0, 0, 1.0f};
  for (int kind = 0; kind < kDamageKindCount; ++kind) {
    EXPECT_FLOAT_EQ(game->DamageKindScale[kind], scale[kind]) << "kind " << kind;
  }
}

// Flags in this catalog are -1 for set and 0 for clear, and the rows compare with exactly -1.
// Writing 1 for a set flag would fail here even where code that only tests for nonzero would
// accept it.
TEST_F(UnitTypeCatalogTest, FlagsAndTheValuesOfAFewTypes) {
  ExpectAll({
      {"mine SelfDestructOnFire", Type(ProximityMineType).SelfDestructOnFire, -1},
      {"mine NoWreck", Type(ProximityMineType).NoWreck, -1},
      {"mine AutoCloak", Type(ProximityMineType).AutoCloak, -1},
      {"mine AlwaysHunting", Type(ProximityMineType).AlwaysHunting, -1},
      {"Barrage AirOnly", Type(BarrageMineType).AirOnly, -1},
      {"Plasma LeadsTarget", Type(PlasmaTankType).LeadsTarget, -1},
      {"Plasma EjectsCasing", Type(PlasmaTankType).EjectsCasing, -1},
      {"Plasma is a combat type", Type(PlasmaTankType).NonCombat, 0},
      {"Plasma does not retarget", Type(PlasmaTankType).Retargets, 0},
      {"Gyrocopter Carrier", Type(GyrocopterType).Carrier, -1},
      {"Gyrocopter CarriedType", Type(GyrocopterType).CarriedType, 2},
      {"Gyrocopter CarriedCount", Type(GyrocopterType).CarriedCount, 12},
      {"Gyrocopter LaunchDelay", Type(GyrocopterType).LaunchDelay, 1},
      {"Gyrocopter Evasion", Type(GyrocopterType).Evasion, 2},
      {"Gyrocopter StrafeDrift", Type(GyrocopterType).StrafeDrift, 0.2},
      {"Gyrocopter EvadeDodgeFactor", Type(GyrocopterType).EvadeDodgeFactor, 1.2},
      {"Gyrocopter ApproachSpread", Type(GyrocopterType).ApproachSpread, 45},
      {"Scavenger DefaultFlags", Type(ScavengerType).DefaultFlags, 16},
      {"Scavenger CargoCapacity", Type(ScavengerType).CargoCapacity, 50},
      {"Scavenger HarvestInterval", Type(ScavengerType).HarvestInterval, 2},
      {"Scavenger RepairAmount", Type(ScavengerType).RepairAmount, 2},
      {"Repair Drone RepairRange", Type(RepairDroneType).RepairRange, 25},
      {"D2 Spawn LaysMineType", Type(SpawnType).LaysMineType, 26},
      {"D2 Spawn MineLayDelay", Type(SpawnType).MineLayDelay, 20},
      {"BX1 CloakUpkeep", Type(DoomwraithType).CloakUpkeep, 5},
      {"BX1 CloakCooldown", Type(DoomwraithType).CloakCooldown, 65},
      {"BX1 TurnLockAfterShot", Type(DoomwraithType).TurnLockAfterShot, 65},
      {"B001 SalvoSize", Type(StrataType).SalvoSize, 1},
      {"B001 ExhaustSize", Type(StrataType).ExhaustSize, 12},
      {"DN Inductor DetectRange", Type(InductorType).DetectRange, 300},
      {"deployed Guardian ShieldMax", Type(ShieldcasterDeployedType).ShieldMax, 1800},
      {"deployed Guardian ShieldMinimum", Type(ShieldcasterDeployedType).ShieldMinimum, 400},
      {"deployed Guardian ShieldRecharge", Type(ShieldcasterDeployedType).ShieldRecharge, 1},
      {"deployed Guardian ShieldRadius", Type(ShieldcasterDeployedType).ShieldRadius, 280},
      {"deployed Guardian ShieldUpkeep", Type(ShieldcasterDeployedType).ShieldUpkeep, 0.2},
      {"deployed Guardian ShieldOnDeploy", Type(ShieldcasterDeployedType).ShieldOnDeploy, -1},
      {"mobile Guardian projects no shield", Type(ShieldcasterType).ShieldRadius, 0},
      {"F1 CrewCount", Type(DragonflyType).CrewCount, 1},
      {"BX1 CrewCount", Type(DoomwraithType).CrewCount, 1},
      {"B5 CrewCount", Type(MantaType).CrewCount, 4},
      {"B001 CrewCount", Type(StrataType).CrewCount, 6},
      {"Hover Fortress CrewCount", Type(HoverFortressType).CrewCount, 0},
  });
  // The templates are compared as stored, with their % marks still in place; nothing is expanded
  // at fill time.
  EXPECT_EQ(Type(LightningType).SquadNameTemplate, "%O Recon %3s");
  EXPECT_EQ(Type(ShieldcasterDeployedType).SquadNameTemplate, "Shield Battery %m");
  EXPECT_EQ(Type(CoreType).SquadNameTemplate, "");
  // Runs over every slot, the empty ones included, so the message gives the index: an empty slot
  // has no name to print.
  for (int index = 0; index < kUnitTypeCount; ++index) {
    EXPECT_EQ(Type(index).FiresWhenAirborne, 0) << index;
    EXPECT_EQ(Type(index).PrefersStructures, 0) << index;
  }
}

// DeploysTo holds a type index, and 0 means the type does not deploy. The two Guardian forms point
// at each other (30 to 31 and back), while the turret module's link to 23 goes one way only.
TEST_F(UnitTypeCatalogTest, DeployPairs) {
  EXPECT_EQ(Type(ShieldcasterType).DeploysTo, 31);
  EXPECT_EQ(Type(ShieldcasterDeployedType).DeploysTo, 30);
  EXPECT_EQ(Type(TurretModuleType).DeploysTo, 23);
  EXPECT_EQ(Type(HellbringerType).DeploysTo, 0);  // the turret cannot pack up again
}

// Rules that tie the columns of different groups together, over every defined type: a value
// shifted into the wrong column or copied from the neighbouring row breaks one of them.
TEST_F(UnitTypeCatalogTest, EveryDefinedTypeIsConsistentAcrossItsGroups) {
  int defined = 0;
  for (int index = 0; index < kUnitTypeCount; ++index) {
    const UnitType& type = Type(index);
    // Empty slots have to be skipped: their hit points and build rate are 0 and would fail the
    // greater-than checks below.
    if (type.Name.empty()) continue;
    ++defined;
    const std::string what = type.Name;
    // The bounds are inclusive, so a type may have equal values throughout. For the F1 the chain
    // reads 60 <= 95 <= 140.
    EXPECT_LE(type.MinAltitude, type.CruiseAltitude) << what;
    EXPECT_LE(type.CruiseAltitude, type.MaxAltitude) << what;
    EXPECT_LE(type.MinSpeed, type.MaxSpeed) << what;
    EXPECT_LE(type.MinTargetAltitude, type.MaxTargetAltitude) << what;
    EXPECT_GT(type.MaxHitPoints, 0) << what;
    EXPECT_GT(type.BuildRate, 0.0f) << what;
    // The rule runs one way: a type that must keep flying has to be an aircraft with a minimum
    // speed above 0, but an aircraft need not carry the flag.
    if (type.MustKeepFlying != 0) {
      EXPECT_EQ(type.MoveClass, AirMove) << what;
      EXPECT_GT(type.MinSpeed, 0.0f) << what;
    }
    if (type.CrashesWhenKilled != 0) { EXPECT_EQ(type.MoveClass, AirMove) << what; }
    if (type.WeaponType != 0) { EXPECT_GT(game->WeaponTypes[type.WeaponType].Damage, 0) << what; }
    if (type.HighArc != 0) { EXPECT_EQ(game->WeaponTypes[type.WeaponType].Ballistic, -1) << what; }
    if (type.Bomber != 0) { EXPECT_GT(type.SalvoSize, 0) << what; }
    // A link must lead to a defined slot. If the turret module's 23 slipped to 24, it would point
    // at an empty slot and fail here.
    if (type.DeploysTo != 0) { EXPECT_NE(Type(type.DeploysTo).Name, "") << what; }
    if (type.Carrier != 0) { EXPECT_NE(Type(type.CarriedType).Name, "") << what; }
    // Only a positive value is used as an index, so a negative one never reaches Type(). For the
    // D2 Spawn this leads to type 26, which must blow itself up when it fires and must not be
    // buildable.
    if (type.LaysMineType > 0) {
      const UnitType& mine = Type(type.LaysMineType);
      EXPECT_EQ(mine.SelfDestructOnFire, -1) << what;
      EXPECT_EQ(mine.TechLevel, kNeverBuiltTechLevel) << what;
    }
  }
  // Guards against the loop passing because names went missing. The 27 defined types and the 14
  // empty slots listed in the next test make 41, the number of indexes from 0 to 40. A new type in
  // an empty slot changes both this count and that list.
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
    // BrakeDistance is computed by the fill, so this also shows that a slot without data ends with
    // a plain 0; a NaN from dividing zero by zero would not compare equal.
    EXPECT_EQ(type.BrakeDistance, 0.0f) << index;
    EXPECT_EQ(type.PolyCount, 0) << index;
  }
  // Made only by deploying or mine laying.
  for (const int index : {23, 25, 26, 31}) {
    // These share tech level 200 with the empty slots, so the tech level alone cannot tell whether
    // a slot is defined. The name does that.
    EXPECT_EQ(Type(index).TechLevel, 200) << Type(index).Name;
    EXPECT_NE(Type(index).Name, "");
  }
}

// Compares points by position, so the same outline started from another corner or wound the other
// way counts as different.
void ExpectPoints(const ModelPoly& poly, std::initializer_list<Vec3> points, const std::string& what) {
  // A fatal check, because the loop below reads as many points as were expected. It leaves only
  // this helper: the calling test goes on to its next polygon.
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
    // The named list keeps its points alive as long as the variable itself, so both calls below
    // can share it. Two types expect the same hull, so a scale applied once for each type to a
    // common outline would show up as well.
    const std::initializer_list<Vec3> smallHull = {{2.8f, -1.4f, 0}, {2.8f, 1.4f, 0}, {-2.8f, 2.1f, 0}, {-2.8f, -2.1f, 0}};
    ExpectPoints(Type(ScavengerType).Model[0], smallHull, round + "Scavenger hull");
    ExpectPoints(Type(RepairDroneType).Model[0], smallHull, round + "Repair Drone hull");
    ExpectPoints(Type(TurretModuleType).Model[0], {{7.5f, -4.5f, 1.5f}, {7.5f, 4.5f, 1.5f}, {-6, 4.5f, 1.5f}, {-6, -4.5f, 1.5f}},
                 round + "Turret Module base");
    ExpectPoints(Type(TurretModuleType).Model[1], {{4, -3, 4}, {4, 3, 4}, {-4, 3, 4}, {-4, -3, 4}}, round + "Turret Module top");
    ExpectPoints(Type(RepairDroneType).Model[2], {{3, 0, 5}, {9, 0, 3}}, round + "Repair Drone arm");
    // Filling at the end of the pass means the first pass checks the fill made by SetUp and the
    // second checks the one made here. The fill after the second pass is not looked at.
    FillUnitTypes(*game);
  }
}

TEST_F(UnitTypeCatalogTest, ModelPolygonFlags) {
  const ModelPoly& rotor = Type(GyrocopterType).Model[2];
  EXPECT_EQ(rotor.SpinSpeed, 20);
  EXPECT_EQ(rotor.CastsShadow, -1);
  EXPECT_EQ(rotor.Filled, 0);
  // Aiming is set for each polygon, not for the whole model: polygon 1 turns with the aim while
  // polygon 0 stays with the body.
  EXPECT_EQ(Type(PlasmaTankType).Model[1].Aims, -1);  // the Plasma Tank's gun follows its aim
  EXPECT_EQ(Type(PlasmaTankType).Model[0].Aims, 0);
  EXPECT_EQ(Type(ShieldcasterType).Model[2].SpinSpeed, 3);
  ExpectPoints(Type(ShieldcasterDeployedType).Model[3], {{0, 0, -15}, {0, 0, 0}}, "deployed Guardian anchor");
}

// Every model uses exactly its first PolyCount polygons, and only vector-model types have any.
TEST_F(UnitTypeCatalogTest, PolyCountMatchesTheModel) {
  for (int index = 0; index < kUnitTypeCount; ++index) {
    const UnitType& type = Type(index);
    for (int poly = 0; poly < kModelPolyCount; ++poly) {
      const bool used = poly < type.PolyCount;
      // Comparing two truth values checks both directions. With a PolyCount of 3, polygons 0 to 2
      // must have points and all later ones must have none, so a gap and a leftover polygon both
      // fail.
      EXPECT_EQ(type.Model[poly].PointCount != 0, used) << type.Name << " poly " << poly;
    }
    // Also an equivalence: a vector-model type without polygons fails, and so does a type of
    // another draw style that has some. Empty slots have a PolyCount of 0, so their draw style
    // must not be the vector one.
    EXPECT_EQ(type.PolyCount > 0, type.DrawStyle == VectorModelStyle) << type.Name;
  }
}

TEST(ScalePolyTest, ScalesOnlyTheUsedPoints) {
  ModelPoly poly;
  poly.PointCount = 2;
  // The last two points lie beyond PointCount and act as markers: scaled by mistake, they would
  // read 10.5 instead of 7.
  poly.Points = {Vec3{2, -4, 6}, Vec3{-1, 0.5f, 0}, Vec3{7, 7, 7}, Vec3{7, 7, 7}};
  ScalePoly(poly, 1.5f);
  // Exact comparison is fine because these products have no rounding in float: 2 * 1.5 = 3, -4 *
  // 1.5 = -6, 6 * 1.5 = 9. The extra parentheses keep the macro from splitting its arguments at
  // the commas inside the braces.
  EXPECT_EQ(poly.Points[0], (Vec3{3, -6, 9}));
  EXPECT_EQ(poly.Points[1], (Vec3{-1.5f, 0.75f, 0}));
  EXPECT_EQ(poly.Points[2], (Vec3{7, 7, 7}));
  EXPECT_EQ(poly.Points[3], (Vec3{7, 7, 7}));
}

}  // namespace
