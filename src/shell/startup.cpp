// Start-up: builds every table in a fixed order and places the initial scenario.
#include "shell/startup.h"

#include <cmath>

#include "control/input.h"
#include "platform/platform.h"
#include "render/primitives.h"
#include "shell/game.h"
#include "world/math.h"
#include "world/tables.h"

static void SetUpWorldConstants(Game& game) {
  game.GroundColour = 0x2A4011;
  game.ShadowColour = Blend(game.GroundColour, 0x000000, 0.33f);
  game.MapMaxX = 10000;
  game.MapMaxY = 10000;
  game.Gravity = 0.1f;
}

void StartUp(Game& game, std::optional<uint32_t> seed) {
  CreateTables(game);
  BuildTrigTables(game);
  SetUpWorldConstants(game);
  SetUpInput(game);
  SetUpPulses(game);
  // Every draw before this point comes from the generator's unseeded state and is the same in
  // every run; from here on the seed changes every ten seconds of the day.
  const double seconds = game.platform != nullptr ? game.platform->SecondsSinceMidnight() : 0.0;
  game.GameRandom.Seed(seed ? *seed : static_cast<uint32_t>(std::floor(seconds / 10.0)));
}
