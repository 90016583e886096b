// The information panel's rules: opening it, its code lines, and the reseed while it shows a unit.
#include "control/data_feed.h"

#include <cmath>

#include "control/targeting.h"
#include "shell/game.h"
#include "world/math.h"

void OpenDataFeed(Game& game, int16_t unit) {
  if (unit >= 1) {
    game.DataFeedOpen = -1;
    game.DataFeedUnit = unit;
    return;
  }
  if (game.Players[game.HumanPlayer].SelectionCaps > 0) {
    const int16_t chosen = RandomOwnUnit(game, game.HumanPlayer, true);
    // No live selected unit to show leaves the panel as it was.
    if (chosen < 1) return;
    game.DataFeedOpen = -1;
    game.DataFeedUnit = chosen;
  }
}

void BuildDataFeedLines(Game& game, int32_t seed) {
  // Reseeded so that the same seed always gives the same lines.
  // Taken as its 32-bit pattern, so it equals a seed given on the command line.
  game.GameRandom.Seed(static_cast<uint32_t>(seed));
  for (int i = 1; i <= kDataFeedLineCount; ++i) {
    std::string& line = game.DataFeedLines[static_cast<size_t>(i)];
    line.clear();
    // The length is drawn before its characters: 2 to 5 of the codes 63 ('?') to 123 ('{').
    const int length = static_cast<int>(Round(static_cast<double>(Rnd(game)) * 3.0 + 2.0));
    for (int c = 0; c < length; ++c) {
      line += static_cast<char>(RoundToInt32(static_cast<double>(Rnd(game)) * 60.0 + 63.0));
    }
  }
}

bool DataFeedShows(const Game& game, int16_t unit) {
  return IsUnitIndex(game, unit) && game.Units[static_cast<size_t>(unit)].UnitType < game.UnitTypes.size();
}

void DataFeedReseedStep(Game& game) {
  // The clock is an input of the platform, so seeded and recorded runs stay repeatable.
  if (game.DataFeedOpen == 0 || !DataFeedShows(game, game.DataFeedUnit) || game.platform == nullptr) return;
  const double seconds = game.platform->SecondsSinceMidnight();
  game.GameRandom.Seed(static_cast<uint64_t>(std::llround(seconds * 1000.0)));
}
