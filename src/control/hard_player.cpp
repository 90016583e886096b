// The hard computer player: research, a mixed production that answers the enemies' units, the
// whole map harvested, a home guard, and a field army with artillery and anti-air.
#include "control/hard_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "control/commands.h"
#include "control/computer_players.h"
#include "control/players.h"
#include "control/targeting.h"
#include "shell/game.h"
#include "world/math.h"
#include "world/random.h"
#include "world/targeters.h"
#include "world/transformations.h"

namespace {

// Enemies this near the core threaten it, and so do those farther out, up to the outer radius,
// that stand clearly on this side of the map (nearer this core than their own). The cores lie only
// 1000 apart, so a plain circle would count every enemy base as an attack.
constexpr double kThreatRadius = 800;
constexpr double kOuterThreatRadius = 1500;
constexpr double kOwnSideShare = 0.75;
// Own units this near the core are its guard.
constexpr double kGuardRadius = 1000;
constexpr int16_t kDefenceAreaRadius = 500;
// Enemy artillery outranges the guard: pieces this near the core are hunted down, a few at a
// time, each by a few of the fastest units.
constexpr double kArtilleryHuntRadius = 1900;
constexpr size_t kArtilleryHuntTargets = 3;
constexpr size_t kHuntersPerTarget = 3;
// Fighters look for enemy aircraft as far as a scramble does, and share out those this near the
// first one found.
constexpr int16_t kScrambleReach = 20000;
constexpr int16_t kFlightSpread = 800;
// The area around the attacked core into which the field army is sent.
constexpr int16_t kAttackAreaRadius = 600;
// Artillery looks for targets this far around the front, and waits this far behind it.
constexpr int16_t kFrontSearchRadius = 1100;
constexpr double kArtilleryStandBack = 400;
// The army gathers this far in front of its own core, towards the enemy.
constexpr double kRallyDistance = 300;
// Units leave home together, never one by one.
constexpr size_t kWaveSize = 5;
// An attack starts with this much more strength than the weakest opponent has, and is called off
// when the army has shrunk below this share of the target's.
constexpr double kAttackMargin = 1.4;
constexpr int32_t kAttackFloor = 40;
constexpr size_t kLeastArmyForAttack = 8;
constexpr double kCallOffShare = 0.5;
// A harvester stays this far from an enemy core when it looks for quarks away from home.
constexpr double kEnemyCoreBerth = 800;
constexpr int kLongestBlobSearches = 24;  // harvesters sent across the map per decision
constexpr int16_t kAntiAirClass = 7;
constexpr int16_t kMostHarvesters = 20;
constexpr int16_t kFirstHarvesters = 6;
// Money kept back: research waits above it, expensive types need it, cloaks and shields stay on
// only above it.
constexpr float kResearchReserve = 2500;
constexpr float kUpkeepReserve = 1500;
constexpr float kUpkeepFloor = 400;
constexpr float kShieldcasterMoney = 6000;

enum Role : uint8_t { NoRole, FrontRole, ArtilleryRole, AntiAirRole, FighterRole, RaiderRole, BomberRole };

Role RoleOf(const UnitType& type) {
  if (type.Harvester != 0 || type.NonCombat != 0 || type.MaxSpeed <= 0 || type.WeaponType == 0) return NoRole;
  switch (type.UnitClass) {
    case 7:
      return AntiAirRole;
    case 11:
      return FighterRole;
    case 6:
      return type.MoveClass == AirMove ? FrontRole : ArtilleryRole;
    case 9:
      return RaiderRole;
    case 10:
    case 12:
      return BomberRole;
    default:
      return FrontRole;
  }
}

double Distance2D(const Vec3& a, const Vec3& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// The point `distance` from `from` on the way to `to`.
Vec3 TowardsPoint(const Vec3& from, const Vec3& to, double distance) {
  const double length = Distance2D(from, to);
  if (length < 1) return from;
  const double share = distance / length;
  return {static_cast<float>(from.x + (static_cast<double>(to.x) - from.x) * share),
          static_cast<float>(from.y + (static_cast<double>(to.y) - from.y) * share), 0.0f};
}

struct ArmyUnit {
  int16_t Index = 0;
  Role Kind = NoRole;
  double HomeDistance = 0;  // from the own core
};

// What the player sees when it looks at the map: its own units by role, every opponent's visible
// strength, and the enemies near its core. Cloaked enemies are not seen, as the human sees none.
struct Survey {
  Vec3 Home;
  std::array<int16_t, kUnitTypeCount> OwnTypes{};
  std::vector<ArmyUnit> Army;
  std::vector<int16_t> Harvesters;
  std::vector<int16_t> Support;
  std::array<int32_t, kLastPlayer + 1> Strength{};
  std::array<Vec3, kLastPlayer + 1> Cores{};
  int32_t ArmyStrength = 0;
  int32_t EnemyAircraft = 0;
  int32_t ThreatStrength = 0;
  double ThreatX = 0, ThreatY = 0;
  int32_t ThreatCount = 0;
  int32_t RoleCounts[BomberRole + 1] = {};
  std::vector<int16_t> EnemyAntiAir;  // visible enemy anti-air platforms, in index order
  // Enemy artillery (every piece seen, and those within reach of the base with their distance).
  int32_t EnemyArtillery = 0;
  std::vector<std::pair<double, int16_t>> ShellingArtillery;
};

double SquaredDistance2D(const Vec3& a, const Vec3& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

// Compared in squares: the survey asks this of every enemy on the map.
bool Threatens(const Vec3& position, const Vec3& home, const Vec3& ownerCore) {
  const double squared = SquaredDistance2D(position, home);
  if (squared < kThreatRadius * kThreatRadius) return true;
  return squared < kOuterThreatRadius * kOuterThreatRadius &&
         squared < kOwnSideShare * kOwnSideShare * SquaredDistance2D(position, ownerCore);
}

bool IsEnemyPlayer(const Game& game, int16_t player, int16_t other) {
  return other != player && other >= 1 && other <= kLastPlayer && game.Players[static_cast<size_t>(other)].InGame != 0;
}

bool CoreStands(const Game& game, int16_t player) {
  const int16_t core = game.Players[static_cast<size_t>(player)].CoreUnit;
  return core >= 1 && core <= game.UnitUpperBound && game.Units[static_cast<size_t>(core)].InUse != 0 &&
         game.Units[static_cast<size_t>(core)].Owner == player;
}

// One pass over the unit table. Also clears the player's selection, which the decision's
// commands build afresh for each group.
void TakeSurvey(Game& game, int16_t player, Survey& survey) {
  survey.Home = game.Units[static_cast<size_t>(game.Players[static_cast<size_t>(player)].CoreUnit)].Position;
  std::array<bool, 256> enemy{};  // by owner
  for (int16_t other = 1; other <= kLastPlayer; ++other) {
    enemy[static_cast<size_t>(other)] = IsEnemyPlayer(game, player, other);
    if (enemy[static_cast<size_t>(other)] && CoreStands(game, other)) {
      survey.Cores[static_cast<size_t>(other)] = game.Units[static_cast<size_t>(game.Players[static_cast<size_t>(other)].CoreUnit)].Position;
    }
  }
  survey.Army.reserve(static_cast<size_t>(game.UnitUpperBound));
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse == 0) continue;
    const UnitType& type = game.UnitTypes[unit.UnitType];
    if (unit.Owner == player) {
      if (unit.Selected != 0) unit.Selected = 0;
      ++survey.OwnTypes[unit.UnitType];
      const Role role = RoleOf(type);
      if (type.Harvester != 0) {
        survey.Harvesters.push_back(static_cast<int16_t>(index));
      } else if (role != NoRole) {
        survey.Army.push_back({static_cast<int16_t>(index), role, Distance2D(unit.Position, survey.Home)});
        survey.ArmyStrength += type.CombatValue;
        ++survey.RoleCounts[role];
      } else if (type.NonCombat != 0 && unit.UnitType != CoreType) {
        survey.Support.push_back(static_cast<int16_t>(index));
      }
      continue;
    }
    if (!enemy[unit.Owner] || unit.Cloaked != 0) continue;
    survey.Strength[unit.Owner] += type.CombatValue;
    if (RoleOf(type) == ArtilleryRole) {
      ++survey.EnemyArtillery;
      const double distance = Distance2D(unit.Position, survey.Home);
      // Only pieces on this side of the map: the guns that stand at home in an enemy base are
      // left to the attack, a few hunters sent there would only be lost.
      if (distance < kArtilleryHuntRadius && distance < kOwnSideShare * Distance2D(unit.Position, survey.Cores[unit.Owner])) {
        survey.ShellingArtillery.push_back({distance, static_cast<int16_t>(index)});
      }
    }
    if (type.MoveClass == AirMove && type.WeaponType != 0) ++survey.EnemyAircraft;
    if (type.UnitClass == kAntiAirClass) survey.EnemyAntiAir.push_back(static_cast<int16_t>(index));
    // Mines and turrets do not come to the core; a moving armed unit near it does.
    if (type.MaxSpeed > 0 && type.WeaponType != 0 && type.NonCombat == 0 &&
        Threatens(unit.Position, survey.Home, survey.Cores[unit.Owner])) {
      survey.ThreatStrength += std::max<int16_t>(type.CombatValue, 1);
      survey.ThreatX += unit.Position.x;
      survey.ThreatY += unit.Position.y;
      ++survey.ThreatCount;
    }
  }
}

// The group commands below take their units as a list in index order: the orders are those of
// the same command given to exactly these units selected, without passes over the unit table.
std::vector<int16_t> InIndexOrder(std::vector<int16_t> units) {
  if (!std::is_sorted(units.begin(), units.end())) std::sort(units.begin(), units.end());
  return units;
}

// Selects exactly these units of the player, runs the command, and clears the selection again.
// For the commands that only come in a selected form, and are given to a few units.
template <typename Action>
void WithSelection(Game& game, const std::vector<int16_t>& units, Action command) {
  if (units.empty()) return;
  for (const int16_t unit : units) game.Units[static_cast<size_t>(unit)].Selected = -1;
  command();
  for (const int16_t unit : units) game.Units[static_cast<size_t>(unit)].Selected = 0;
}

void MoveUnits(Game& game, int16_t player, const std::vector<int16_t>& units, const Vec3& centre, int16_t radius,
               int16_t forceMove) {
  MoveListedGroup(game, {.Centre = centre, .Radius = radius}, player, forceMove, InIndexOrder(units));
}

// A unit in a fight of its own: aimed at a live target, or on a bombing run or mission.
bool Busy(const Game& game, int16_t index) {
  const Unit& unit = game.Units[static_cast<size_t>(index)];
  switch (unit.Order) {
    case PerformingAirstrike:
    case DroppingBombs:
    case MovingToDistance:
    case Teledropping:
      return true;
    case Attacking:
    case Hunting:
    case WildWeasel:
      return unit.OrderPhase == 2 && unit.OrderTarget >= 1 && unit.OrderTarget <= game.UnitUpperBound &&
             game.Units[static_cast<size_t>(unit.OrderTarget)].InUse != 0;
    default:
      return false;
  }
}

// ---- Economy ---------------------------------------------------------------------------------

void Research(Game& game, int16_t player, int32_t enemyAircraft) {
  const Player& record = game.Players[static_cast<size_t>(player)];
  if (record.Researching != 0 || record.TechLevel >= 10) return;
  // The first levels open the tanks, which every game needs; the anti-air comes when the enemy
  // flies or the money allows, and later levels only out of money the army does not need.
  const int16_t next = static_cast<int16_t>(record.TechLevel + 1);
  const bool wanted = record.TechLevel < 3 || (record.TechLevel == 3 && (enemyAircraft > 0 || record.Money > kResearchReserve)) ||
                      record.Money > game.ResearchCost[static_cast<size_t>(next)] + kResearchReserve;
  if (wanted) StartResearch(game, player);
}

bool Offered(const Game& game, int16_t player, uint8_t type) {
  const Player& record = game.Players[static_cast<size_t>(player)];
  return record.TechLevel >= game.UnitTypes[type].TechLevel && record.Money >= game.UnitTypes[type].Cost;
}

// The combat type that the army lacks most, from what the tech level offers and the money buys.
uint8_t ChooseCombatType(const Game& game, int16_t player, const Survey& survey) {
  const int32_t front = survey.RoleCounts[FrontRole] + survey.RoleCounts[RaiderRole];
  const int32_t antiAir = survey.RoleCounts[AntiAirRole] + survey.RoleCounts[FighterRole];
  const int32_t artillery = survey.RoleCounts[ArtilleryRole];
  const float money = game.Players[static_cast<size_t>(player)].Money;
  auto offered = [&](uint8_t type) { return Offered(game, player, type); };
  // Anti-air against aircraft: a Firestorm for every second enemy aircraft, a fighter in three.
  if (survey.EnemyAircraft > 0 && antiAir * 2 < survey.EnemyAircraft + 2) {
    if (survey.RoleCounts[FighterRole] * 2 < survey.RoleCounts[AntiAirRole] && offered(DragonflyType)) return DragonflyType;
    if (offered(FirestormType)) return FirestormType;
  }
  // Fast raiders to hunt the enemy's artillery: two, and one more for every second piece seen.
  if (survey.RoleCounts[RaiderRole] < std::min(6, 2 + survey.EnemyArtillery / 2) && offered(LightningType)) return LightningType;
  // Artillery behind the front: one for every three front units.
  if (artillery * 3 < front && front >= 3) {
    if (offered(MeteorArtilleryType)) return MeteorArtilleryType;
    if (offered(LongbowType)) return LongbowType;
    if (artillery * 4 < front && money > 2500 && offered(GaussPlatformType)) return GaussPlatformType;
  }
  // A cloaked bomber now and then once the money allows it.
  if (money > 8000 && survey.RoleCounts[BomberRole] * 6 < front && offered(DoomwraithType)) return DoomwraithType;
  if (money > 2500 && offered(ReaverTankType)) return ReaverTankType;
  if (offered(PlasmaTankType)) return PlasmaTankType;
  if (offered(LightningType)) return LightningType;
  return 0;
}

bool AnyQuarks(const Game& game) {
  return std::any_of(game.QuarkBlobs.begin(), game.QuarkBlobs.end(), [](const QuarkBlob& blob) { return blob.Active != 0; });
}

void Produce(Game& game, int16_t player, const Survey& survey) {
  // Every decision starts from an empty queue, as the classic one does: only the unit under
  // construction goes on, and the next one is chosen from the army as it now stands.
  ClearProductionQueue(game, player);
  const int32_t harvesters = static_cast<int32_t>(survey.Harvesters.size());
  const int32_t wanted = std::min<int32_t>(kMostHarvesters, kFirstHarvesters + static_cast<int32_t>(survey.Army.size()) / 2);
  const bool quarks = AnyQuarks(game);
  // The first few harvesters come before anything else: the start money does not last.
  const bool harvesterFirst = harvesters < kFirstHarvesters / 2 + 1;
  if (harvesterFirst && quarks) OrderProduction(game, player, ScavengerType);

  const float money = game.Players[static_cast<size_t>(player)].Money;
  const int16_t shieldcasters = survey.OwnTypes[ShieldcasterType] + survey.OwnTypes[ShieldcasterDeployedType];
  const int16_t drones = survey.OwnTypes[RepairDroneType];
  uint8_t type = 0;
  if (shieldcasters == 0 && money > kShieldcasterMoney && Offered(game, player, ShieldcasterType)) {
    type = ShieldcasterType;
  } else if (drones * 10 < static_cast<int32_t>(survey.Army.size()) - 5 && money > 2500 &&
             Offered(game, player, RepairDroneType)) {
    type = RepairDroneType;
  } else {
    type = ChooseCombatType(game, player, survey);
  }
  if (type != 0) OrderProduction(game, player, type);
  if (!harvesterFirst && harvesters < wanted && quarks) OrderProduction(game, player, ScavengerType);
}

// The nearest quark blob anywhere on the map that does not lie under an enemy core; -1 if none.
int FarQuarkBlob(const Game& game, const Survey& survey, const Vec3& from) {
  int found = -1;
  double best = 1e18;
  for (int index = 0; index <= kLastQuarkBlob; ++index) {
    const QuarkBlob& blob = game.QuarkBlobs[static_cast<size_t>(index)];
    if (blob.Active == 0) continue;
    bool guarded = false;
    for (size_t other = 1; other < survey.Cores.size(); ++other) {
      const Vec3& core = survey.Cores[other];
      if ((core.x != 0 || core.y != 0) && Distance2D(core, blob.Position) < kEnemyCoreBerth) guarded = true;
    }
    if (guarded) continue;
    const double distance = Distance2D(from, blob.Position);
    if (distance < best) {
      best = distance;
      found = index;
    }
  }
  return found;
}

void TendHarvesters(Game& game, int16_t player, const Survey& survey) {
  std::vector<int16_t> automate;
  int searches = 0;
  for (const int16_t index : survey.Harvesters) {
    Unit& unit = game.Units[static_cast<size_t>(index)];
    // Automatic gathering: an idle harvester goes back to work at its next order check.
    if (!HasUnitFlag(game, index, AutoGatherFlag)) automate.push_back(index);
    // A harvester that found no quarks near itself is sent to the nearest field elsewhere; there
    // it looks again.
    if (unit.Order == Harvesting && unit.OrderPhase == 1 && unit.Cargo == 0 && searches < kLongestBlobSearches) {
      ++searches;
      const int blob = FarQuarkBlob(game, survey, unit.Position);
      if (blob >= 0) MoveUnitTo(game, game.QuarkBlobs[static_cast<size_t>(blob)].Position, index);
    }
  }
  WithSelection(game, automate, [&] { GroupCommand(game, player, GroupAutoGatherOn); });
}

void TendSupport(Game& game, int16_t player, const Survey& survey, const Vec3& rally) {
  std::vector<int16_t> repairers, deploy, shieldSwitch;
  const float money = game.Players[static_cast<size_t>(player)].Money;
  for (const int16_t index : survey.Support) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    const UnitType& type = game.UnitTypes[unit.UnitType];
    if (type.RepairAmount > 0 && type.CanAutomate != 0 && !HasUnitFlag(game, index, AutoRepairFlag)) repairers.push_back(index);
    if (unit.UnitType == ShieldcasterType) {
      // The shield goes up beside the core, on the side the enemies come from.
      if (Distance2D(unit.Position, rally) > 150) {
        if (unit.Order != Moving) MoveUnitTo(game, rally, index);
      } else if (unit.Order == Standing) {
        deploy.push_back(index);
      }
    }
    if (type.ShieldRadius > 0) {
      const bool on = HasUnitFlag(game, index, ShieldOnFlag);
      if ((on && money < kUpkeepFloor) || (!on && money > kUpkeepReserve)) shieldSwitch.push_back(index);
    }
  }
  WithSelection(game, repairers, [&] { GroupCommand(game, player, GroupAutoRepairOn); });
  WithSelection(game, deploy, [&] { DeploySelected(game, player); });
  WithSelection(game, shieldSwitch, [&] { GroupCommand(game, player, GroupShield); });
}

// ---- Fighting --------------------------------------------------------------------------------

// The units near the core that can fight, against the enemies near it.
// Returns false when no enemy was found there.
bool SendHomeGuard(Game& game, int16_t player, const Vec3& centre, int16_t radius, const std::vector<int16_t>& guard) {
  const Sphere area{.Centre = centre, .Radius = radius};
  GatherEnemiesInArea(game, player, area);
  if (!AnyCandidates(game)) return false;
  MoveListedGroup(game, area, player, 0, InIndexOrder(guard));
  return true;
}

// The weakest opponent by visible strength; 0 when none is left.
int16_t WeakestOpponent(const Game& game, int16_t player, const Survey& survey) {
  int16_t weakest = 0;
  for (int16_t other = 1; other <= kLastPlayer; ++other) {
    if (!IsEnemyPlayer(game, player, other) || !CoreStands(game, other)) continue;
    if (weakest == 0 || survey.Strength[static_cast<size_t>(other)] < survey.Strength[static_cast<size_t>(weakest)]) weakest = other;
  }
  return weakest;
}

void HuntArtillery(Game& game, Survey& survey) {
  if (survey.ShellingArtillery.empty()) return;
  const size_t targets = std::min(kArtilleryHuntTargets, survey.ShellingArtillery.size());
  std::partial_sort(survey.ShellingArtillery.begin(), survey.ShellingArtillery.begin() + static_cast<std::ptrdiff_t>(targets),
                    survey.ShellingArtillery.end());
  // Raiders first, then front units, each the nearest to the core first.
  std::vector<const ArmyUnit*> candidates;
  for (const ArmyUnit& unit : survey.Army) {
    if ((unit.Kind == RaiderRole || unit.Kind == FrontRole) && !Busy(game, unit.Index) &&
        game.UnitTypes[game.Units[static_cast<size_t>(unit.Index)].UnitType].MoveClass != AirMove) {
      candidates.push_back(&unit);
    }
  }
  const size_t wanted = std::min(candidates.size(), targets * kHuntersPerTarget);
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(wanted), candidates.end(),
                    [](const ArmyUnit* a, const ArmyUnit* b) {
                      if (a->Kind != b->Kind) return a->Kind == RaiderRole;
                      return a->HomeDistance != b->HomeDistance ? a->HomeDistance < b->HomeDistance : a->Index < b->Index;
                    });
  for (size_t target = 0, next = 0; target < targets && next < wanted; ++target) {
    std::vector<int16_t> group;
    for (const size_t end = std::min(wanted, next + kHuntersPerTarget); next < end; ++next) group.push_back(candidates[next]->Index);
    AttackUnitWith(game, InIndexOrder(group), survey.ShellingArtillery[target].second);
  }
}

// One decision orders at most this many units of a group; the rest get theirs at the next
// decisions. An army of thousands so leaves home in waves, and no decision takes long.
constexpr size_t kMostOrdersPerGroup = 240;

void AddOrdered(std::vector<int16_t>& group, int16_t unit) {
  if (group.size() < kMostOrdersPerGroup) group.push_back(unit);
}

// A scramble of the whole flight at once: the first fighter takes the nearest enemy aircraft, as
// a scramble would, and the others share out the enemy aircraft around that one. One search for
// the flight instead of one across the map for every fighter. False when no aircraft is found.
bool ScrambleFighters(Game& game, int16_t player, const std::vector<int16_t>& fighters) {
  if (fighters.empty()) return true;
  const int16_t first = AcquireTargetOfMoveClass(game, fighters.front(), AirMove, kScrambleReach);
  if (first == 0) return false;
  game.Units[static_cast<size_t>(fighters.front())].Order = Attacking;
  GatherEnemiesInArea(game, player, {.Centre = game.Units[static_cast<size_t>(first)].Position, .Radius = kFlightSpread});
  const int16_t found = game.CandidateCount[AircraftCandidate];
  for (size_t next = 1; next < fighters.size(); ++next) {
    const int16_t target = found > 0 ? game.Candidates[AircraftCandidate][static_cast<size_t>(1 + (next - 1) % static_cast<size_t>(found))] : first;
    if (SetTarget(game, fighters[next], target) != 0) game.Units[static_cast<size_t>(fighters[next])].Order = Attacking;
  }
  return true;
}

void Fight(Game& game, int16_t player, Survey& survey) {
  HardPlayerMemory& memory = game.HardMemories[static_cast<size_t>(player)];
  if (memory.AttackTarget != 0 && (!IsEnemyPlayer(game, player, memory.AttackTarget) || !CoreStands(game, memory.AttackTarget))) {
    memory.AttackTarget = 0;
  }
  const int16_t weakest = WeakestOpponent(game, player, survey);
  const Vec3 facing = weakest != 0 ? survey.Cores[static_cast<size_t>(weakest)] : survey.Home;
  const Vec3 rally = TowardsPoint(survey.Home, facing, kRallyDistance);

  // The guard: the front and anti-air units nearest the core, a fifth of the army and never
  // fewer than two. Everyone else is the field army; both lists stay in index order.
  const size_t guardQuota = std::max<size_t>(2, survey.Army.size() / 5);
  std::vector<int16_t> nearCore;
  std::vector<const ArmyUnit*> guardKinds;
  for (const ArmyUnit& unit : survey.Army) {
    if (unit.HomeDistance >= kGuardRadius) continue;
    nearCore.push_back(unit.Index);
    if (unit.Kind == FrontRole || unit.Kind == AntiAirRole) guardKinds.push_back(&unit);
  }
  if (guardKinds.size() > guardQuota) {
    std::nth_element(guardKinds.begin(), guardKinds.begin() + static_cast<std::ptrdiff_t>(guardQuota), guardKinds.end(),
                     [](const ArmyUnit* a, const ArmyUnit* b) {
                       return a->HomeDistance != b->HomeDistance ? a->HomeDistance < b->HomeDistance : a->Index < b->Index;
                     });
    guardKinds.resize(guardQuota);
  }
  std::vector<bool> inGuard(static_cast<size_t>(game.UnitUpperBound) + 1, false);
  for (const ArmyUnit* unit : guardKinds) inGuard[static_cast<size_t>(unit->Index)] = true;
  std::vector<const ArmyUnit*> field;
  for (const ArmyUnit& unit : survey.Army) {
    if (!inGuard[static_cast<size_t>(unit.Index)]) field.push_back(&unit);
  }

  // Defence: the units near the core meet an attack; the field army is called back only when
  // they are outnumbered.
  if (survey.ThreatCount > 0) {
    int32_t homeStrength = 0;
    for (const int16_t index : nearCore) homeStrength += game.UnitTypes[game.Units[static_cast<size_t>(index)].UnitType].CombatValue;
    std::vector<int16_t> defenders;
    for (const int16_t index : nearCore) {
      if (!Busy(game, index)) AddOrdered(defenders, index);
    }
    const Vec3 threat{static_cast<float>(survey.ThreatX / survey.ThreatCount),
                      static_cast<float>(survey.ThreatY / survey.ThreatCount), 0.0f};
    // One gathering of the enemies there: the defenders attack them, or go where they were seen.
    MoveListedGroup(game, {.Centre = threat, .Radius = kDefenceAreaRadius}, player, 0, defenders);
    if (survey.ThreatStrength > homeStrength && memory.AttackTarget != 0) memory.AttackTarget = 0;
  }

  HuntArtillery(game, survey);

  // The attack: against the weakest opponent once the army clearly outweighs it.
  if (memory.AttackTarget == 0 && weakest != 0 && survey.ThreatStrength * 2 < survey.ArmyStrength &&
      survey.Army.size() >= kLeastArmyForAttack &&
      survey.ArmyStrength >= kAttackMargin * survey.Strength[static_cast<size_t>(weakest)] + kAttackFloor) {
    memory.AttackTarget = weakest;
  }
  if (memory.AttackTarget != 0 &&
      survey.ArmyStrength < kCallOffShare * survey.Strength[static_cast<size_t>(memory.AttackTarget)]) {
    memory.AttackTarget = 0;
  }
  game.AIStates[static_cast<size_t>(player)] = memory.AttackTarget != 0 ? AttackingState : BuildingUp;

  std::vector<int16_t> strikers, artillery, escorts, fighters, raiders, cloakSwitch, gather;
  const float money = game.Players[static_cast<size_t>(player)].Money;
  for (const ArmyUnit* unit : field) {
    const UnitType& type = game.UnitTypes[game.Units[static_cast<size_t>(unit->Index)].UnitType];
    if (type.CloakDevice != 0) {
      // Cloaked in the attack while the money lasts; the two thresholds keep it from flickering.
      const bool requested = HasUnitFlag(game, unit->Index, CloakRequestedFlag);
      const bool wanted = memory.AttackTarget != 0 && money > (requested ? kUpkeepFloor : kUpkeepReserve);
      if (requested != wanted) cloakSwitch.push_back(unit->Index);
    }
    if (Busy(game, unit->Index)) continue;
    if (memory.AttackTarget == 0) {
      // No attack: the army waits together at the rally point.
      if (Distance2D(game.Units[static_cast<size_t>(unit->Index)].Position, rally) > 400 &&
          game.Units[static_cast<size_t>(unit->Index)].Order != Moving) {
        AddOrdered(gather, unit->Index);
      }
      continue;
    }
    switch (unit->Kind) {
      case ArtilleryRole:
        AddOrdered(artillery, unit->Index);
        break;
      case AntiAirRole:
        AddOrdered(escorts, unit->Index);
        break;
      case FighterRole:
        AddOrdered(fighters, unit->Index);
        break;
      case RaiderRole:
        AddOrdered(raiders, unit->Index);
        break;
      default:
        AddOrdered(strikers, unit->Index);
        break;
    }
  }
  for (const int16_t index : cloakSwitch) ApplyOrder(game, player, index, GroupCloak);
  MoveUnits(game, player, gather, rally, 250, -1);
  if (memory.AttackTarget == 0) return;

  const Vec3 target = survey.Cores[static_cast<size_t>(memory.AttackTarget)];
  // Units still at home leave in waves of five or more, so that none walks in alone.
  size_t waiting = 0;
  size_t out = 0;
  for (const int16_t index : strikers) {
    if (Distance2D(game.Units[static_cast<size_t>(index)].Position, survey.Home) < kGuardRadius) ++waiting;
    else ++out;
  }
  if (waiting < kWaveSize && out == 0) return;
  if (waiting < kWaveSize) {
    strikers.erase(std::remove_if(strikers.begin(), strikers.end(), [&](int16_t index) {
                     return Distance2D(game.Units[static_cast<size_t>(index)].Position, survey.Home) < kGuardRadius;
                   }),
                   strikers.end());
  }
  MoveUnits(game, player, strikers, target, kAttackAreaRadius, 0);

  // The front: where the strikers out in the field stand.
  double frontX = 0, frontY = 0;
  int32_t frontCount = 0;
  for (const ArmyUnit* unit : field) {
    if (unit->Kind != FrontRole || unit->HomeDistance < kGuardRadius) continue;
    const Vec3& position = game.Units[static_cast<size_t>(unit->Index)].Position;
    frontX += position.x;
    frontY += position.y;
    ++frontCount;
  }
  if (frontCount == 0) return;
  const Vec3 front{static_cast<float>(frontX / frontCount), static_cast<float>(frontY / frontCount), 0.0f};

  // Artillery fires from its own long reach at what the front meets, or waits behind the front.
  const Sphere frontArea{.Centre = front, .Radius = kFrontSearchRadius};
  if (!artillery.empty()) {
    GatherEnemiesInArea(game, player, frontArea);
    if (AnyCandidates(game)) {
      MoveListedGroup(game, frontArea, player, 0, InIndexOrder(artillery));
    } else {
      MoveUnits(game, player, artillery, TowardsPoint(front, survey.Home, kArtilleryStandBack), 200, -1);
    }
  }
  // Anti-air keeps beside the front; it fires at aircraft on its own.
  std::vector<int16_t> distant;
  for (const int16_t index : escorts) {
    if (Distance2D(game.Units[static_cast<size_t>(index)].Position, front) > 300) distant.push_back(index);
  }
  MoveUnits(game, player, distant, front, 250, -1);
  // Fighters go after enemy aircraft anywhere, else they fly with the front.
  if (survey.EnemyAircraft == 0 || !ScrambleFighters(game, player, fighters)) MoveUnits(game, player, fighters, front, 300, -1);
  // Raiders hunt the anti-air around the target (a Wild Weasel mission), else join the strike.
  // The anti-air there is taken from the survey's list, not gathered from the map again; each
  // raider draws its target from it as a Wild Weasel mission does from the anti-air it finds.
  const Sphere weaselArea{.Centre = target, .Radius = static_cast<int16_t>(kAttackAreaRadius + 400)};
  std::vector<int16_t> antiAir;
  for (const int16_t index : survey.EnemyAntiAir) {
    if (Distance2D(game.Units[static_cast<size_t>(index)].Position, target) <= weaselArea.Radius) antiAir.push_back(index);
  }
  if (!antiAir.empty() && !raiders.empty()) {
    for (const int16_t index : raiders) {
      Unit& unit = game.Units[static_cast<size_t>(index)];
      SetOrderTarget(game, index, 0);
      const auto entry = static_cast<size_t>(Floor(static_cast<double>(Rnd(game)) * static_cast<double>(antiAir.size())));
      SetTarget(game, index, antiAir[std::min(entry, antiAir.size() - 1)]);
      unit.Order = WildWeasel;
      if (unit.OrderTarget != 0) {
        unit.Destination = weaselArea.Centre;
        unit.DestinationRadius = weaselArea.Radius;
      } else {
        unit.Order = Standing;
        unit.OrderPhase = 1;
      }
    }
  } else {
    MoveUnits(game, player, raiders, target, kAttackAreaRadius, 0);
  }
}

}  // namespace

void DecideForHardPlayer(Game& game, int16_t player) {
  if (!CoreStands(game, player)) return;
  Survey survey;
  TakeSurvey(game, player, survey);
  Research(game, player, survey.EnemyAircraft);
  Produce(game, player, survey);
  TendHarvesters(game, player, survey);
  const int16_t weakest = WeakestOpponent(game, player, survey);
  const Vec3 facing = weakest != 0 ? survey.Cores[static_cast<size_t>(weakest)] : survey.Home;
  TendSupport(game, player, survey, TowardsPoint(survey.Home, facing, 150));
  Fight(game, player, survey);
}

void DefendCoreWithHomeGuard(Game& game, int16_t player) {
  if (!CoreStands(game, player)) return;
  const Vec3 home = game.Units[static_cast<size_t>(game.Players[static_cast<size_t>(player)].CoreUnit)].Position;
  std::vector<int16_t> guard;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse == 0 || unit.Owner != player) continue;
    if (RoleOf(game.UnitTypes[unit.UnitType]) == NoRole || Busy(game, static_cast<int16_t>(index))) continue;
    if (Distance2D(unit.Position, home) < kGuardRadius) guard.push_back(static_cast<int16_t>(index));
  }
  // The core may be shelled from beyond the inner circle: the guard then goes after the nearest
  // enemies out to the artillery's reach.
  if (!SendHomeGuard(game, player, home, static_cast<int16_t>(kThreatRadius), guard)) {
    SendHomeGuard(game, player, home, static_cast<int16_t>(kOuterThreatRadius), guard);
  }
}
