// Target choice: which unit a unit or a player picks.
#include "control/targeting.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "control/orders.h"
#include "shell/game.h"
#include "world/math.h"
#include "world/unit_grid.h"

namespace {

// "No limit": the map's two extents added, farther than any two points on the map lie apart.
constexpr int32_t kNoLimitDistance = 20000;
// A candidate this close (after weighting) is taken at once; the rest of the scan is saved.
constexpr double kCloseEnough = 30.0;

int32_t StartingBest(int16_t maxDistance) { return maxDistance >= 1 ? maxDistance : kNoLimitDistance; }

bool InAltitudeBand(const UnitType& type, const Unit& candidate) {
  return type.MinTargetAltitude <= candidate.Position.z && candidate.Position.z <= type.MaxTargetAltitude;
}

// What a weighing gives for a unit that is no candidate at all.
constexpr double kNoCandidate = std::numeric_limits<double>::quiet_NaN();

// The rule every search shares: candidates are looked at in index order; one is taken when its
// weighted distance is below the best so far, the best becomes that distance rounded, and a
// candidate closer than 30 ends the search.
struct NearestScan {
  int32_t best;
  int16_t found = 0;
  // False once the search is over.
  bool Consider(int16_t index, double weighted) {
    if (!(weighted < best)) return true;
    found = index;
    best = RoundToInt32(weighted);
    return !(weighted < kCloseEnough);
  }
};

// The search over the whole table, or over the units the grid finds near `from`, with the same
// winner. `weigh(index)` is the candidate's weighted distance (NaN for no candidate), never below
// `nearestFactor` times its horizontal distance from `from` (less a little rounding).
//
// Why the units near `from` are enough: the winner of the scan in index order depends only on
// the candidates weighted below 30 (the first of them wins at once), or else on the smallest
// weighted distance m and the candidates whose weighted distance rounds like m (the first of
// them, or the last one below the rounded m). All of those weigh less than m + 2, so a search
// that has seen every candidate below the larger of m + 2 and 30 (and below the starting best)
// and scans them in index order picks the same unit.
//
// A searcher whose altitude band starts above the ground passes over the cells whose units all
// fly lower than that: none of them is a candidate.
template <typename Weigh>
int16_t FindNearest(Game& game, const Vec3& from, uint32_t lists, double nearestFactor, int32_t best,
                    const UnitType& searcher, Weigh weigh) {
  NearestScan scan{best};
  if (!UseGrid(game)) {
    for (int index = 1; index <= game.UnitUpperBound; ++index) {
      if (!scan.Consider(static_cast<int16_t>(index), weigh(static_cast<int16_t>(index)))) break;
    }
    return scan.found;
  }
  const UnitGrid& grid = CurrentGrid(game);
  for (int list = 0; list < kGridOwnerLists; ++list) {
    if (grid.Count[static_cast<size_t>(list)] <= 0) lists &= ~(1u << list);
  }
  if (lists == 0) return 0;
  std::vector<std::pair<int16_t, double>>& seen = game.GridWeighed;
  seen.clear();
  double limit = best;
  double nearest = std::numeric_limits<double>::infinity();
  const int column = GridColumn(from.x), row = GridRow(from.y);
  const float lowest = searcher.MinTargetAltitude > 0 ? static_cast<float>(searcher.MinTargetAltitude) : kAnyAltitude;
  for (int ring = 0; RingNearestDistance(ring) * nearestFactor - kGridDistanceSlack < limit; ++ring) {
    const bool inside = VisitRing(grid, column, row, ring, lists, lowest, [&](int16_t unit) {
      const double weighted = weigh(unit);
      if (!(weighted < limit)) return;
      seen.emplace_back(unit, weighted);
      if (weighted < nearest) {
        nearest = weighted;
        limit = std::min<double>(best, std::max(nearest + 2.0, kCloseEnough));
      }
    });
    if (!inside) break;
  }
  std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [unit, weighted] : seen) {
    if (!scan.Consider(unit, weighted)) break;
  }
  return scan.found;
}

// The smallest factor the searcher's preferences can weigh a distance by. The preferred class
// halves it only when a unit of that class may be on the field.
double NearestFactor(Game& game, const UnitType& type, int32_t targetClass) {
  double factor = 1.0;
  if (type.PrefersStructures != 0) factor /= 3.0;
  if (type.AntiAir != 0) factor /= 4.0;
  if (!UseGrid(game) || (CurrentGrid(game).ClassesListed & ClassBit(targetClass)) != 0) factor /= 2.0;
  return factor;
}

// The search shared by the class, movement class and area searches: the nearest enemy that
// passes `wanted`, by its rounded 3-D distance from `from`, below `best`, in the altitude band.
template <typename Wanted>
int16_t NearestEnemy(Game& game, int16_t unit, const Vec3& from, int32_t best, Wanted wanted) {
  const Unit& searcher = game.Units[unit];
  const UnitType& type = game.UnitTypes[searcher.UnitType];
  return FindNearest(game, from, EnemyLists(searcher.Owner), 1.0, best, type, [&](int16_t index) {
    const Unit& candidate = game.Units[index];
    if (candidate.InUse == 0 || candidate.Owner == searcher.Owner) return kNoCandidate;
    if (!wanted(game.UnitTypes[candidate.UnitType])) return kNoCandidate;
    if (!InAltitudeBand(type, candidate)) return kNoCandidate;
    return static_cast<double>(RoundToInt32(Distance(from, candidate.Position, false)));
  });
}

// The units of the table that may lie within `radius` of `centre`, in index order: all of them,
// or those the grid finds there.
const std::vector<int16_t>& UnitsNear(Game& game, const Vec3& centre, double radius, uint32_t lists) {
  std::vector<int16_t>& near = game.GridNear;
  if (UseGrid(game)) {
    GatherNear(game, centre, radius, lists, near);
  } else {
    near.clear();
    for (int index = 1; index <= game.UnitUpperBound; ++index) near.push_back(static_cast<int16_t>(index));
  }
  return near;
}

void AddCandidate(Game& game, int kind, int16_t index) {
  int16_t& count = game.CandidateCount[kind];
  // A full list keeps the first enemies it met: wrapping to the start would leave a list of
  // exactly 1001 looking empty and drop the oldest entries for no gain.
  if (count >= kCandidateCapacity) return;
  ++count;
  game.Candidates[kind][count] = index;
}

}  // namespace

int16_t RandomOwnUnit(Game& game, int16_t player, bool selectedOnly) {
  // Counted first and then walked to the entry drawn, so that every unit of a large army can be
  // picked with the one draw, not only the first two hundred a scratch list would hold.
  const auto counts = [&](const Unit& unit) {
    return unit.InUse != 0 && unit.Owner == player && (!selectedOnly || unit.Selected != 0);
  };
  int32_t count = 0;
  for (int index = 1; index <= game.UnitUpperBound; ++index) count += counts(game.Units[index]) ? 1 : 0;
  // No unit to choose from: nothing is drawn.
  if (count == 0) return 0;
  const auto entry = static_cast<int32_t>(Floor(static_cast<double>(Rnd(game)) * count)) + 1;
  int32_t seen = 0;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    if (counts(game.Units[index]) && ++seen == entry) return static_cast<int16_t>(index);
  }
  return 0;
}

int16_t SetTarget(Game& game, int16_t unit, int16_t target) {
  if (target < 1 || target > game.UnitUpperBound) return 0;
  Unit& record = game.Units[unit];
  const UnitType& type = game.UnitTypes[record.UnitType];
  const float altitude = game.Units[target].Position.z;
  // The altitude band is how ground weapons ignore high aircraft and anti-air weapons ignore
  // ground units.
  if (altitude > type.MaxTargetAltitude || altitude < type.MinTargetAltitude) return 0;
  record.OrderPhase = TargetPhase;
  SetOrderTarget(game, unit, target);
  return -1;
}

int16_t AcquireTarget(Game& game, int16_t unit, int16_t maxDistance) {
  Unit& searcher = game.Units[unit];
  const UnitType& type = game.UnitTypes[searcher.UnitType];
  searcher.OrderPhase = MovePhase;
  const double factor = NearestFactor(game, type, searcher.TargetClass);
  const int16_t found = FindNearest(game, searcher.Position, EnemyLists(searcher.Owner), factor,
                                    StartingBest(maxDistance), type, [&](int16_t index) {
    const Unit& candidate = game.Units[index];
    // The altitude band first: it costs less than the distance, and a candidate that fails
    // either test is no candidate whichever comes first.
    if (candidate.InUse == 0 || candidate.Owner == searcher.Owner || !InAltitudeBand(type, candidate)) {
      return kNoCandidate;
    }
    const float distance = Distance(searcher.Position, candidate.Position, false);
    // Cloaked enemies are seen only within the detect range.
    if (distance > type.DetectRange && candidate.Cloaked != 0) return kNoCandidate;
    const UnitType& candidateType = game.UnitTypes[candidate.UnitType];
    double weighted = distance;
    if (candidateType.NonCombat != 0) weighted = type.PrefersStructures != 0 ? weighted / 3.0 : weighted * 1.5;
    if (candidateType.MoveClass == AirMove && type.AntiAir != 0) weighted /= 4.0;
    if (candidateType.UnitClass == searcher.TargetClass) weighted /= 2.0;
    return weighted;
  });
  if (found == 0) return 0;
  return SetTarget(game, unit, found);
}

int16_t AcquireRepairTarget(Game& game, int16_t unit, int16_t maxDistance) {
  Unit& searcher = game.Units[unit];
  const UnitType& type = game.UnitTypes[searcher.UnitType];
  searcher.OrderPhase = MovePhase;
  const double factor = NearestFactor(game, type, searcher.TargetClass);
  const int16_t found = FindNearest(game, searcher.Position, OwnLists(searcher.Owner), factor,
                                    StartingBest(maxDistance), type, [&](int16_t index) {
    const Unit& candidate = game.Units[index];
    // The repairer itself is a candidate: a damaged repairer mends itself.
    if (candidate.InUse == 0 || candidate.Owner != searcher.Owner) return kNoCandidate;
    const UnitType& candidateType = game.UnitTypes[candidate.UnitType];
    if (candidate.HitPoints >= candidateType.MaxHitPoints) return kNoCandidate;
    // Whole numbers throughout: every weighting step rounds its result.
    const int32_t distance = RoundToInt32(Distance(searcher.Position, candidate.Position, false));
    if (distance > type.DetectRange && candidate.Cloaked != 0) return kNoCandidate;
    int32_t weighted = distance;
    if (candidateType.NonCombat != 0) {
      weighted = RoundToInt32(type.PrefersStructures != 0 ? weighted / 3.0 : weighted * 1.5);
    }
    if (candidateType.MoveClass == AirMove && type.AntiAir != 0) weighted = RoundToInt32(weighted / 4.0);
    if (candidateType.UnitClass == searcher.TargetClass) weighted = RoundToInt32(weighted / 2.0);
    if (!InAltitudeBand(type, candidate)) return kNoCandidate;
    return static_cast<double>(weighted);
  });
  if (found == 0) return 0;
  return SetTarget(game, unit, found);
}

int16_t AcquireTargetOfClass(Game& game, int16_t unit, int16_t unitClass, int16_t maxDistance) {
  game.Units[unit].OrderPhase = MovePhase;
  const Vec3 from = game.Units[unit].Position;
  const int16_t found = NearestEnemy(game, unit, from, StartingBest(maxDistance),
                                     [unitClass](const UnitType& type) { return type.UnitClass == unitClass; });
  if (found == 0) return 0;
  return SetTarget(game, unit, found);
}

int16_t AcquireTargetOfMoveClass(Game& game, int16_t unit, int16_t moveClass, int16_t maxDistance) {
  game.Units[unit].OrderPhase = MovePhase;
  const Vec3 from = game.Units[unit].Position;
  const int16_t found = NearestEnemy(game, unit, from, StartingBest(maxDistance),
                                     [moveClass](const UnitType& type) { return type.MoveClass == moveClass; });
  if (found == 0) return 0;
  return SetTarget(game, unit, found);
}

int16_t AcquireTargetInArea(Game& game, int16_t unit, const Sphere& area, int16_t moveClass, int16_t unitClass) {
  game.Units[unit].OrderPhase = MovePhase;
  const int16_t found = NearestEnemy(game, unit, area.Centre, area.Radius, [=](const UnitType& type) {
    return (unitClass < 1 || type.UnitClass == unitClass) && (moveClass <= 0 || type.MoveClass == moveClass);
  });
  if (found == 0) return 0;
  return SetTarget(game, unit, found);
}

void GatherEnemiesInArea(Game& game, int16_t player, const Sphere& area) {
  game.CandidateCount.fill(0);
  for (const int16_t index : UnitsNear(game, area.Centre, area.Radius, EnemyLists(static_cast<uint8_t>(player)))) {
    const Unit& candidate = game.Units[index];
    if (candidate.InUse == 0 || candidate.Owner == player || candidate.Cloaked != 0) continue;
    const UnitType& type = game.UnitTypes[candidate.UnitType];
    int kind = OrdinaryCandidate;
    if (type.NonCombat != 0) kind = SupportCandidate;
    // An aircraft is an aircraft first, even an unarmed one.
    if (type.MoveClass == AirMove) kind = AircraftCandidate;
    if (InSphere(candidate.Position, area)) AddCandidate(game, kind, index);
  }
}

void GatherEnemiesOfClassInArea(Game& game, int16_t player, const Sphere& area, int16_t unitClass) {
  game.CandidateCount.fill(0);
  for (const int16_t index : UnitsNear(game, area.Centre, area.Radius, EnemyLists(static_cast<uint8_t>(player)))) {
    const Unit& candidate = game.Units[index];
    if (candidate.InUse == 0 || candidate.Owner == player || candidate.Cloaked != 0) continue;
    if (game.UnitTypes[candidate.UnitType].UnitClass != unitClass) continue;
    if (InSphere(candidate.Position, area)) AddCandidate(game, OrdinaryCandidate, index);
  }
}

bool AnyCandidates(const Game& game) {
  return game.CandidateCount[OrdinaryCandidate] != 0 || game.CandidateCount[SupportCandidate] != 0 ||
         game.CandidateCount[AircraftCandidate] != 0;
}

void PickTargetFromCandidates(Game& game, int16_t unit, int32_t order) {
  const UnitType& type = game.UnitTypes[game.Units[unit].UnitType];
  std::array<int16_t, 3> preference{OrdinaryCandidate, OrdinaryCandidate, SupportCandidate};
  if (type.CanHitAir != 0) preference[1] = AircraftCandidate;
  if (type.PrefersStructures != 0) preference[0] = SupportCandidate;
  if (type.AntiAir != 0) {
    preference[0] = AircraftCandidate;
    preference[1] = OrdinaryCandidate;
  }
  if (type.AirOnly != 0) preference = {AircraftCandidate, AircraftCandidate, AircraftCandidate};
  for (const int16_t kind : preference) {
    const int16_t count = game.CandidateCount[kind];
    if (count <= 0) continue;
    const auto entry = static_cast<int32_t>(Floor(static_cast<double>(Rnd(game)) * count)) + 1;
    // A failed draw moves on to the next preference; it is not retried in the same list.
    if (SetTarget(game, unit, game.Candidates[kind][entry]) != 0) break;
  }
  game.Units[unit].Order = order;
  if (type.Bomber != 0) StartAttackRun(game, unit);
}

void AttackUnit(Game& game, int16_t player, int16_t target) {
  if (!IsLiveUnit(game, target)) return;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& record = game.Units[index];
    if (record.InUse == 0 || record.Owner != player || record.Selected == 0) continue;
    if (SetTarget(game, static_cast<int16_t>(index), target) != 0) game.Units[index].Order = Attacking;
  }
}
