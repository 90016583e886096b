// The weapon type and burst type tables, and how the unit types and weapons refer to them.
#include <gtest/gtest.h>

#include <memory>

#include "sim/burst_types.h"
#include "shell/game.h"
#include "sim/weapons.h"
#include "world/unit_types.h"

namespace {

// googletest builds a new fixture object for each test, so each one fills and reads its own Game
// and cannot disturb another's tables.
class WeaponTypeTableTest : public ::testing::Test {
 protected:
  // The tables refer to each other by row number: unit types name weapons and bursts, and weapons
  // name bursts. The cross-checks therefore need all three filled.
  void SetUp() override {
    game->Gravity = 0.1f;
    FillWeaponTypes(*game);
    FillUnitTypes(*game);
    FillBurstTypes(*game);
  }
  std::unique_ptr<Game> game = std::make_unique<Game>();
};

// Pins a complete row, so a value that slips into a neighbouring column shows up. Unit type 12
// carries this weapon.
TEST_F(WeaponTypeTableTest, LongbowShellRow) {
  const WeaponType& shell = game->WeaponTypes[6];
  EXPECT_EQ(shell.Damage, 130);
  EXPECT_EQ(shell.BlastRadius, 100);
  EXPECT_EQ(shell.DamageKind, 1);
  EXPECT_EQ(shell.GroundShadow, -1);
  EXPECT_EQ(shell.Colour, 0xFFFFFFu);
  EXPECT_EQ(shell.SecondColour, 0u);
  EXPECT_EQ(shell.EffectFlags, 0);
  EXPECT_EQ(shell.TrailLength, 0);
  EXPECT_EQ(shell.DrawLength, 3);
  EXPECT_EQ(shell.DrawSize, 1);
  // A row number in BurstTypes, not a free-standing style code.
  EXPECT_EQ(shell.EffectStyle, 1);
  EXPECT_EQ(shell.ExplosionSize, 100);
  EXPECT_EQ(shell.ShotSpeed, 12);
  EXPECT_EQ(shell.Homing, 0);
  EXPECT_EQ(shell.Ballistic, -1);
  EXPECT_EQ(shell.Shake, 20);
  EXPECT_EQ(shell.ShotLife, 1000);
  EXPECT_EQ(shell.CraterSize, 20);
  // Fractions such as 0.01 have no exact binary form, so they are compared with a tolerance.
  EXPECT_FLOAT_EQ(shell.CriticalFactor, 0.01f);
  EXPECT_FLOAT_EQ(shell.KnockbackStrength, 300);
  EXPECT_FLOAT_EQ(shell.Recoil, 30);
  EXPECT_EQ(shell.ExplodesAtEnd, 0);
}

TEST_F(WeaponTypeTableTest, BeamWeaponsAndTheEmptyTail) {
  const WeaponType& lightning = game->WeaponTypes[5];
  EXPECT_EQ(lightning.Colour, 0x00FFFFu);
  EXPECT_EQ(lightning.SecondColour, 0x0099CCu);
  // The flags are bits: 3 is 1 + 2, and the 7 below adds the bit 4 for the spiral.
  EXPECT_EQ(lightning.EffectFlags, 3);  // straight and jagged beam
  EXPECT_EQ(game->WeaponTypes[4].EffectFlags, 7);  // the Hover Fortress beam adds a spark spiral
  EXPECT_EQ(game->WeaponTypes[14].TrailLength, 15);
  EXPECT_FLOAT_EQ(game->WeaponTypes[16].CriticalFactor, 0.007f);
  // Weapon numbers in use end at 19, so from row 20 on the table must still be zero.
  for (int index = 20; index < kWeaponTypeCount; ++index) {
    EXPECT_EQ(game->WeaponTypes[index].Damage, 0) << index;
    EXPECT_EQ(game->WeaponTypes[index].ShotSpeed, 0) << index;
  }
}

TEST_F(WeaponTypeTableTest, EachArmedTypeCarriesItsWeapon) {
  struct Case {
    int unitType;
    int weapon;
  };
  // Pairs of unit type and weapon row. Each weapon from 1 to 19 appears exactly once, so no two of
  // these types share one.
  const Case cases[] = {{3, 2},   {4, 12},  {8, 5},   {9, 16},  {10, 13}, {11, 15}, {12, 6},
                        {13, 7},  {15, 9},  {17, 8},  {18, 14}, {19, 10}, {20, 11}, {22, 4},
                        {23, 3},  {25, 1},  {26, 17}, {28, 18}, {29, 19}};
  for (const Case& c : cases) {
    EXPECT_EQ(game->UnitTypes[c.unitType].WeaponType, c.weapon) << game->UnitTypes[c.unitType].Name;
  }
}

// An instant hit's beam lasts ShotSpeed frames and fades by 1 / ShotSpeed per frame.
TEST_F(WeaponTypeTableTest, InstantHitWeaponsHaveABeamDuration) {
  for (const UnitType& type : game->UnitTypes) {
    // Only instant hits divide by ShotSpeed as a duration: a value of 10 would fade the beam by
    // 0.1 a frame, while 0 would divide by zero.
    if (type.InstantHit == 0) continue;
    EXPECT_GT(game->WeaponTypes[type.WeaponType].ShotSpeed, 0) << type.Name;
  }
}

TEST_F(WeaponTypeTableTest, BurstRowsAndTheirUsers) {
  const BurstType& flash = game->BurstTypes[8];
  EXPECT_EQ(flash.Count, 60);
  EXPECT_EQ(flash.Colour, 0xFFFF00u);
  EXPECT_EQ(flash.Life, 50);
  EXPECT_EQ(flash.ColourStep, 0x040400u);
  EXPECT_FLOAT_EQ(flash.Speed, 6.0f);
  // In the hexadecimal form used above, 28927 is 0x0070FF, and the 331020 below is 0x050D0C.
  EXPECT_EQ(game->BurstTypes[2].Colour, 28927u);
  EXPECT_EQ(game->BurstTypes[7].ColourStep, 331020u);
  EXPECT_FLOAT_EQ(game->BurstTypes[1].Speed, 0.21f);
  // Row 0 has to stay empty because 0 means "no effect" in EffectStyle and TrailEffect, which is
  // why the loops below skip it.
  for (const int empty : {0, 9, 10}) EXPECT_EQ(game->BurstTypes[empty].Count, 0) << empty;

  // Every trail and spark style named by a weapon or a unit type is a burst that exists.
  for (int index = 0; index < kWeaponTypeCount; ++index) {
    const int style = game->WeaponTypes[index].EffectStyle;
    if (style != 0) {
      EXPECT_GT(game->BurstTypes[style].Count, 0) << "weapon " << index;
    }
  }
  for (const UnitType& type : game->UnitTypes) {
    if (type.TrailEffect != 0) {
      EXPECT_GT(game->BurstTypes[type.TrailEffect].Count, 0) << type.Name;
    }
  }
}

}  // namespace
