// Stress starts: crowds of hunting combat units around every core, for soak games and benchmarks.
#include "shell/scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "shell/game.h"
#include "world/lifecycle.h"

namespace {

constexpr uint8_t kStressPlayers[] = {1, 2, 3};
// Units start clear of their core, and the crowd widens with its size so that the density
// stays about the same from a hundred units to twenty thousand.
constexpr double kInnerRadius = 150.0;
constexpr double kSpreadBase = 300.0;
constexpr double kSpreadPerRootUnit = 10.0;

}  // namespace

StressScenarioName ReadStressScenario(std::string_view text) {
  constexpr std::string_view kPrefix = "stress:";
  if (!text.starts_with(kPrefix)) return {};
  std::string_view number = text.substr(kPrefix.size());
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);  // from_chars takes none
  int64_t units = 0;
  const char* const last = number.data() + number.size();
  const auto result = std::from_chars(number.data(), last, units);
  if (number.empty() || result.ec != std::errc() || result.ptr != last || units < kStressUnitsMin ||
      units > kStressUnitsMax) {
    return {.Stress = true};
  }
  return {.Stress = true, .Units = static_cast<int32_t>(units)};
}

std::vector<uint8_t> StressUnitTypes(const Game& game) {
  std::vector<uint8_t> types;
  for (size_t index = 0; index < game.UnitTypes.size(); ++index) {
    const UnitType& type = game.UnitTypes[index];
    if (type.Name.empty() || type.TechLevel >= kNeverBuiltTechLevel) continue;
    if (type.NonCombat != 0 || type.Harvester != 0 || type.WeaponType == 0) continue;
    types.push_back(static_cast<uint8_t>(index));
  }
  return types;
}

int32_t CreateStressScenario(Game& game, int32_t unitsPerPlayer) {
  const std::vector<uint8_t> types = StressUnitTypes(game);
  const double spread = kSpreadBase + kSpreadPerRootUnit * std::sqrt(static_cast<double>(unitsPerPlayer));
  int32_t placed = 0;
  for (const uint8_t player : kStressPlayers) {
    const int16_t core = game.Players[player].CoreUnit;
    if (core == 0 || game.Units[core].InUse == 0) continue;
    const Vec3 centre = game.Units[core].Position;
    for (int32_t count = 0; count < unitsPerPlayer; ++count) {
      const size_t pick = std::min(types.size() - 1, static_cast<size_t>(Rnd(game) * static_cast<double>(types.size())));
      const int angle = std::min(359, static_cast<int>(Rnd(game) * 360.0));
      // The square root spreads the units evenly over the ring's area rather than bunching
      // them near its inner edge.
      const double distance = kInnerRadius + spread * std::sqrt(static_cast<double>(Rnd(game)));
      const double x = std::clamp(centre.x + distance * game.CosTable[static_cast<size_t>(angle)], 0.0,
                                  static_cast<double>(game.MapMaxX));
      const double y = std::clamp(centre.y + distance * game.SinTable[static_cast<size_t>(angle)], 0.0,
                                  static_cast<double>(game.MapMaxY));
      const int16_t unit = SpawnUnit(game, types[pick], Vec3{ToFloat(x), ToFloat(y), 0.0f}, player);
      if (unit == 0) return placed;
      game.Units[unit].Order = Hunting;
      ++placed;
    }
  }
  return placed;
}
