// Start-up: builds every table in a fixed order and places the initial scenario.
#include "shell/startup.h"

#include <array>
#include <cmath>

#include "control/buttons.h"
#include "control/data_feed.h"
#include "control/input.h"
#include "control/players.h"
#include "platform/platform.h"
#include "world/camera.h"
#include "sim/burst_types.h"
#include "world/colour.h"
#include "shell/frame.h"
#include "shell/game.h"
#include "sim/quark_blobs.h"
#include "sim/weapons.h"
#include "world/lifecycle.h"
#include "world/math.h"
#include "world/names.h"
#include "world/tables.h"
#include "world/unit_types.h"

namespace {

constexpr uint8_t kMinefieldOwner = 2;
constexpr int kMineCount = 10;

struct CorePlacement {
  uint8_t Owner;
  Vec3 Position;
};

// Unit slots 1, 2 and 3 in this order; the human's core stands on a raised pad.
constexpr std::array<CorePlacement, 3> kCores = {{
    {1, {2500, 2500, 20}},
    {2, {3500, 2500, 0}},
    {3, {3500, 3500, 0}},
}};

struct QuarkField {
  Sphere Area;
  int32_t Quarks;
};

// One field under each core and a rich one in the middle.
const std::array<QuarkField, 4> kQuarkFields = {{
    {{{2500, 2500, 0}, 100}, 8000},
    {{{3500, 2500, 0}, 100}, 8000},
    {{{3500, 3500, 0}, 100}, 8000},
    {{{3000, 3000, 0}, 200}, 20000},
}};

void SetUpWorldConstants(Game& game) {
  game.GroundColour = 0x2A4011;
  game.ShadowColour = Blend(game.GroundColour, 0x000000, 0.33f);
  game.MapMaxX = 10000;
  game.MapMaxY = 10000;
  game.Gravity = 0.1f;
}

}  // namespace

void FillResearchCosts(Game& game) {
  // Entries 0 and 11 stay 0: level 1 is where everyone starts, and there is no level 11.
  game.ResearchCost = {0, 100, 800, 1000, 1500, 2200, 3000, 5000, 6000, 7000, 8000, 0};
}

void CreateInitialScenario(Game& game) {
  for (const CorePlacement& core : kCores) SpawnUnit(game, CoreType, core.Position, core.Owner);
  for (const QuarkField& field : kQuarkFields) CreateQuarkField(game, field.Area, field.Quarks);
  // Drawn before the generator is seeded, so the minefield lies the same way in every game.
  for (int mine = 0; mine < kMineCount; ++mine) {
    const float x = ToFloat(1800.0 + 400.0 * Rnd(game));
    const float y = ToFloat(1800.0 + 400.0 * Rnd(game));
    SpawnUnit(game, ProximityMineType, Vec3{x, y, 0}, kMinefieldOwner);
  }
}

uint32_t TimeOfDaySeed(double secondsSinceMidnight) {
  return static_cast<uint32_t>(std::floor(secondsSinceMidnight / 10.0));
}

void StartUp(Game& game, std::optional<uint32_t> seed) {
  game.HumanPlayer = 1;
  CreateTables(game);
  BuildTrigTables(game);
  FillNameLists(game);
  SetUpWorldConstants(game);
  FillWeaponTypes(game);
  FillUnitTypes(game);  // the models too
  FillBurstTypes(game);
  FillResearchCosts(game);
  SetUpPlayers(game);
  SetUpInput(game);
  SetUpPulses(game);
  CreateInitialScenario(game);
  SetUpCamera(game);
  BuildButtonTable(game);
  // Every draw before this point comes from the generator's unseeded state and is the same in
  // every run; from here on the seed changes every ten seconds of the day.
  const double seconds = game.platform != nullptr ? game.platform->SecondsSinceMidnight() : 0.0;
  const uint32_t dataFeedSeed = seed ? *seed : TimeOfDaySeed(seconds);
  game.GameRandom.Seed(dataFeedSeed);
  BuildDataFeedLines(game, static_cast<int32_t>(dataFeedSeed));
  // The window font is Verdana (or its fontconfig stand-in) from the text module's first use on;
  // there is no font state to set here.
}
