// Stress starts: crowds of hunting combat units around every core, for soak games and benchmarks.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct Game;

inline constexpr int32_t kStressUnitsMin = 1;
inline constexpr int32_t kStressUnitsMax = 20000;  // per player

// A scenario's name as the command line and the scripts give it: "stress:N", N combat units for
// each player. Stress: the name starts with "stress:"; Units: N, when it is a whole number (an
// optional plus sign, then digits) in kStressUnitsMin..kStressUnitsMax.
struct StressScenarioName {
  bool Stress = false;
  std::optional<int32_t> Units;
};
StressScenarioName ReadStressScenario(std::string_view text);

// The types a stress start picks from, in catalog order: every type production can offer
// that fights (no core, harvester, repairer, minelayer or other non-combat type).
std::vector<uint8_t> StressUnitTypes(const Game& game);

// After the normal start-up: `unitsPerPlayer` combat units of types drawn from StressUnitTypes
// for each of players 1, 2 and 3, placed around their core at positions drawn from the game
// generator, all hunting. Per unit the draws are, in this order: its type, the bearing from
// the core, the distance from the core. Stops when the unit table is at its limit and full;
// returns the number of units placed.
int32_t CreateStressScenario(Game& game, int32_t unitsPerPlayer);
