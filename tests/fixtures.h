// Shared test fixtures: a small world with every constant table built and no units, on which a
// test places by hand just the units its case needs.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "control/players.h"
#include "shell/game.h"
#include "sim/weapons.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "world/tables.h"
#include "world/unit_types.h"
#include "world/units.h"

// A world on the 10000 x 10000 map with the tables, trigonometry, weapon and unit types and the
// players set up, the camera at the map's corner (so kOnScreen is in view) and a fixed seed; no
// cores, fields or mines.
inline std::unique_ptr<Game> MakeWorld(uint64_t seed = 4321) {
  auto game = std::make_unique<Game>();
  CreateTables(*game);
  BuildTrigTables(*game);
  game->Gravity = 0.1f;
  game->MapMaxX = 10000;
  game->MapMaxY = 10000;
  FillWeaponTypes(*game);
  FillUnitTypes(*game);
  SetUpPlayers(*game);
  game->ViewScale = 0.6f;
  game->CameraX = 0;
  game->CameraY = 0;
  game->GameRandom.Seed(seed);
  return game;
}

inline constexpr Vec3 kOnScreen{400, 300, 0};  // in view with the camera at 0, 0
inline constexpr Vec3 kOffScreen{5000, 5000, 0};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { game = MakeWorld(); }

  int16_t Spawn(uint8_t type, uint8_t owner = 2, Vec3 position = kOnScreen) {
    return SpawnUnit(*game, type, position, owner);
  }
  Unit& U(int16_t index) { return game->Units[static_cast<size_t>(index)]; }

  // Active messages showing exactly this text.
  int Shown(std::string_view text) const {
    int count = 0;
    for (const Message& message : game->Messages) count += message.Active != 0 && message.Text == text;
    return count;
  }

  std::unique_ptr<Game> game;
};
