// The hard computer player: research, a mixed production that answers the enemies' units, the
// whole map harvested, a home guard, and a field army with artillery and anti-air.
#include "control/hard_player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "control/commands.h"
#include "control/computer_players.h"
#include "control/players.h"
#include "control/squads.h"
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
constexpr int16_t kMostHarvesters = 30;
constexpr int16_t kFirstHarvesters = 6;
constexpr int16_t kTopTechLevel = 10;
// Money kept back: research past the first levels waits above it; cloaks and shields go on above
// the upper mark and off below the lower one.
constexpr float kResearchReserve = 2500;
constexpr float kResearchStartMoney = 300;
constexpr int32_t kResearchHarvesters = 12;
constexpr float kUpkeepReserve = 1500;
constexpr float kUpkeepFloor = 400;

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
  std::vector<int16_t> MineLayers;
  // What the visible enemy army is worth, by price, in all and in aircraft and anti-air.
  double EnemyValue = 0;
  double EnemyAirValue = 0;
  double EnemyAntiAirValue = 0;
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
      } else if (type.LaysMineType > 0) {
        survey.MineLayers.push_back(static_cast<int16_t>(index));
      } else if (type.NonCombat != 0 && unit.UnitType != CoreType) {
        survey.Support.push_back(static_cast<int16_t>(index));
      }
      continue;
    }
    if (!enemy[unit.Owner] || unit.Cloaked != 0) continue;
    survey.Strength[unit.Owner] += type.CombatValue;
    if (RoleOf(type) != NoRole) {
      survey.EnemyValue += type.Cost;
      if (type.MoveClass == AirMove) survey.EnemyAirValue += type.Cost;
      if (type.UnitClass == kAntiAirClass || type.UnitClass == 11) survey.EnemyAntiAirValue += type.Cost;
    }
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

bool LiveTarget(const Game& game, const Unit& unit) {
  return unit.OrderTarget >= 1 && unit.OrderTarget <= game.UnitUpperBound && game.Units[static_cast<size_t>(unit.OrderTarget)].InUse != 0;
}

// A unit already on its way into this area with the order it would be given again: a plain move,
// or an attack on a live target there. `tolerance` is how far the old destination may lie from
// the new one: a point that moves with the army (its front) is the same target while it stays
// near.
bool HeadingFor(const Game& game, int16_t index, const Vec3& centre, double tolerance, bool attack) {
  const Unit& unit = game.Units[static_cast<size_t>(index)];
  if (unit.OrderPhase != MovePhase || Distance2D(unit.Destination, centre) > tolerance) return false;
  return attack ? unit.Order == Attacking && LiveTarget(game, unit) : unit.Order == Moving;
}

bool UnderWayTo(const Game& game, int16_t index, const Vec3& centre) {
  return HeadingFor(game, index, centre, 1, false) || HeadingFor(game, index, centre, 1, true);
}

// The group move of these units into the area. A plain move is not given again to a unit already
// walking there: it would only draw the unit a new point in the area (from the game's generator)
// and a new path, and cost the decision its time. An attack is given again, for it is another
// order: each unit draws its target afresh from the enemies now in the area, and so turns on
// those that have come nearest instead of walking on after one that has drawn away.
void MoveUnits(Game& game, int16_t player, std::vector<int16_t> units, const Vec3& centre, int16_t radius,
               int16_t forceMove, double tolerance = 1) {
  if (units.empty()) return;
  const Sphere area{.Centre = centre, .Radius = radius};
  // Whether the move is an attack matters only when some unit is walking there already: the
  // search for enemies in the area is made for that case alone (the group move makes its own).
  const auto walking = [&](int16_t index) { return HeadingFor(game, index, centre, tolerance, false); };
  if (std::any_of(units.begin(), units.end(), walking)) {
    bool attack = false;
    if (forceMove == 0) {
      GatherEnemiesInArea(game, player, area);
      attack = AnyCandidates(game);
    }
    if (!attack) std::erase_if(units, walking);
  }
  MoveListedGroup(game, area, player, forceMove, InIndexOrder(std::move(units)));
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

// Research is paid for out of the money the army does not need: the first levels (the tanks) at
// once, the anti-air level when the enemy flies; the later ones once the harvesters are out (the
// start money builds the economy and the first army, not the tech) and either the money stands
// well above the price or the game is going its way: one opponent left, or an army twice as
// strong as the strongest.
void Research(Game& game, int16_t player, const Survey& survey) {
  const Player& record = game.Players[static_cast<size_t>(player)];
  if (record.Researching != 0 || record.TechLevel >= kTopTechLevel) return;
  if (survey.ThreatStrength * 2 > survey.ArmyStrength && record.TechLevel >= 3) return;
  int32_t strongest = 0;
  int opponents = 0;
  for (int16_t other = 1; other <= kLastPlayer; ++other) {
    if (!IsEnemyPlayer(game, player, other)) continue;
    strongest = std::max(strongest, survey.Strength[static_cast<size_t>(other)]);
    ++opponents;
  }
  const int16_t next = static_cast<int16_t>(record.TechLevel + 1);
  const float price = game.ResearchCost[static_cast<size_t>(next)];
  // Past the first levels a research takes the money production would get, a slice each frame
  // until it is paid, so it waits for the harvesters to be out and the game to go well; the last
  // level (only the bomb carrier) is for a rich player alone.
  const bool ahead = opponents <= 1 || survey.ArmyStrength >= 2 * strongest;
  const bool economy = static_cast<int32_t>(survey.Harvesters.size()) >= kResearchHarvesters && ahead &&
                       survey.ThreatCount == 0;
  const bool wanted = record.TechLevel < 3 ||
                      (record.TechLevel == 3 && (survey.EnemyAircraft > 0 || record.Money > kResearchReserve)) ||
                      (next < kTopTechLevel && economy && record.Money > kResearchStartMoney) ||
                      (record.Money > price + kResearchReserve && survey.Harvesters.size() >= static_cast<size_t>(kResearchHarvesters));
  if (wanted) StartResearch(game, player);
}

bool Offered(const Game& game, int16_t player, uint8_t type) {
  return game.Players[static_cast<size_t>(player)].TechLevel >= game.UnitTypes[type].TechLevel;
}

// The build plan: every combat and support type of the catalog in one of six roles. Each role
// gets a share of what the army is worth (by price), and within a role the types share by
// weight; the next unit is the one whose role lies furthest below its share. Spending so reaches
// the expensive types of the later tech levels as soon as they are offered, instead of only out
// of money left over from the cheap ones.
enum PlanRole : uint8_t { PlanFront, PlanRaider, PlanArtillery, PlanAntiAir, PlanBomber, PlanSupport, PlanRoleCount };

struct PlanEntry {
  uint8_t Type;
  PlanRole Role;
  int Weight;
};

constexpr PlanEntry kPlan[] = {
    {PlasmaTankType, PlanFront, 3},       {ReaverTankType, PlanFront, 3},
    {GyrocopterType, PlanFront, 1},       {HoverFortressType, PlanFront, 1},
    {LightningType, PlanRaider, 2},       {PhantomType, PlanRaider, 2},
    {GaussPlatformType, PlanArtillery, 1}, {LongbowType, PlanArtillery, 2},
    {MeteorArtilleryType, PlanArtillery, 3}, {FirestormType, PlanAntiAir, 2},
    {DragonflyType, PlanAntiAir, 1},      {MantaType, PlanBomber, 2},
    {DoomwraithType, PlanBomber, 1},      {RepairDroneType, PlanSupport, 3},
    {ShieldcasterType, PlanSupport, 2},
};

// Money the dear extras (a Shieldcaster, a mine layer) leave over when they are ordered: the
// shields and cloaks draw on it.
constexpr float kReserve = 400;
// Aircraft count for the type mix only where the enemy's anti-air leaves them room.
constexpr bool IsAircraftType(uint8_t type) {
  return type == GyrocopterType || type == HoverFortressType || type == MantaType || type == DoomwraithType;
}

int16_t StandingOfType(const Survey& survey, uint8_t type) {
  return static_cast<int16_t>(survey.OwnTypes[type] + (type == ShieldcasterType ? survey.OwnTypes[ShieldcasterDeployedType] : 0));
}

// The shares of the roles, from the tech level and what the enemies field.
std::array<double, PlanRoleCount> RoleShares(const Game& game, int16_t player, const Survey& survey) {
  std::array<double, PlanRoleCount> share{};
  const int16_t tech = game.Players[static_cast<size_t>(player)].TechLevel;
  const double enemy = std::max(1.0, survey.EnemyValue);
  const double airShare = survey.EnemyAirValue / enemy;
  const double antiAirShare = survey.EnemyAntiAirValue / enemy;
  // The tanks carry the fight: they are the most strength for the money, and every other role
  // is a smaller share beside them.
  share[PlanFront] = 0.65;
  // Raiders hunt artillery and anti-air: more of them the more of it there is.
  share[PlanRaider] = 0.05 + std::min(0.07, 0.005 * survey.EnemyArtillery + 0.1 * antiAirShare);
  // Artillery from the Longbow on; the Gauss Platform alone is too dear for what it does.
  share[PlanArtillery] = tech >= 6 ? 0.10 : 0.0;
  // Anti-air only against aircraft, as much as the enemy flies.
  share[PlanAntiAir] = survey.EnemyAircraft > 0 ? std::min(0.25, 0.03 + 0.5 * airShare) : 0.0;
  // Bombers where the enemy's anti-air leaves them a chance.
  share[PlanBomber] = tech >= 5 ? 0.06 * std::max(0.0, 1.0 - 2.0 * antiAirShare) : 0.0;
  share[PlanSupport] = 0.05;
  return share;
}

// The type to build next by the plan; 0 when the tech level offers none.
uint8_t PlannedType(const Game& game, int16_t player, const Survey& survey) {
  const std::array<double, PlanRoleCount> share = RoleShares(game, player, survey);
  const double enemy = std::max(1.0, survey.EnemyValue);
  const double antiAirShare = survey.EnemyAntiAirValue / enemy;
  std::array<double, PlanRoleCount> value{};
  std::array<uint8_t, PlanRoleCount> pick{};
  std::array<double, PlanRoleCount> pickLoad{};
  double total = 0;
  for (const PlanEntry& entry : kPlan) {
    const double spent = static_cast<double>(StandingOfType(survey, entry.Type)) * game.UnitTypes[entry.Type].Cost;
    value[entry.Role] += spent;
    total += spent;
    if (!Offered(game, player, entry.Type)) continue;
    int weight = entry.Weight;
    // Against a sky full of anti-air the aircraft of the front give way to the tanks.
    if (IsAircraftType(entry.Type) && entry.Role == PlanFront && antiAirShare > 0.2) continue;
    // One Shieldcaster for every twenty units of the army at most; and a Hover Fortress is a
    // late luxury, not a front-line type.
    if (entry.Type == ShieldcasterType &&
        (StandingOfType(survey, entry.Type) * 20 >= static_cast<int32_t>(survey.Army.size()) ||
         game.Players[static_cast<size_t>(player)].Money < game.UnitTypes[entry.Type].Cost + kReserve)) {
      continue;
    }
    if (entry.Type == HoverFortressType && survey.Army.size() < 30) continue;
    // The type of the role with the least spent on it for its weight; ties go to the later type.
    const double load = spent / weight;
    if (pick[entry.Role] == 0 || load <= pickLoad[entry.Role]) {
      pick[entry.Role] = entry.Type;
      pickLoad[entry.Role] = load;
    }
  }
  double shares = 0;
  for (int role = 0; role < PlanRoleCount; ++role) shares += pick[static_cast<size_t>(role)] != 0 ? share[static_cast<size_t>(role)] : 0.0;
  if (shares <= 0) return 0;
  // The role furthest below its share of the army as it will be with one more unit.
  uint8_t chosen = 0;
  double deficit = 0;
  for (int role = 0; role < PlanRoleCount; ++role) {
    const auto at = static_cast<size_t>(role);
    if (pick[at] == 0) continue;
    const double due = share[at] / shares * (total + game.UnitTypes[pick[at]].Cost) - value[at];
    if (chosen == 0 || due > deficit) {
      chosen = pick[at];
      deficit = due;
    }
  }
  return chosen;
}

bool AnyQuarks(const Game& game) {
  return std::any_of(game.QuarkBlobs.begin(), game.QuarkBlobs.end(), [](const QuarkBlob& blob) { return blob.Active != 0; });
}

// Mine layers: one for a field of proximity mines on the way the enemies come, one for aerial
// mines over the base once the enemy flies. Each stops at a number of mines.
constexpr int16_t kMostProximityMines = 60;
constexpr int16_t kMostBarrageMines = 30;
constexpr size_t kArmyForMinefield = 12;
constexpr double kMinefieldRadius = 300;
// The minefield lies this far out from the core towards the nearest enemy.
constexpr double kMinefieldDistance = 650;

uint8_t WantedMineLayer(const Game& game, int16_t player, const Survey& survey) {
  const float money = game.Players[static_cast<size_t>(player)].Money;
  if (money < kReserve + 600) return 0;
  if (survey.OwnTypes[DeliveranceType] == 0 && survey.Army.size() >= kArmyForMinefield &&
      survey.OwnTypes[ProximityMineType] < kMostProximityMines && Offered(game, player, DeliveranceType)) {
    return DeliveranceType;
  }
  if (survey.OwnTypes[SpawnType] == 0 && survey.EnemyAircraft > 0 && survey.OwnTypes[BarrageMineType] < kMostBarrageMines &&
      Offered(game, player, SpawnType)) {
    return SpawnType;
  }
  return 0;
}

void Produce(Game& game, int16_t player, const Survey& survey) {
  // Every decision starts from an empty queue, as the classic one does: only the unit under
  // construction goes on, and the next one is chosen from the army as it now stands.
  ClearProductionQueue(game, player);
  const int32_t harvesters = static_cast<int32_t>(survey.Harvesters.size());
  const int32_t wanted = std::min<int32_t>(kMostHarvesters, kFirstHarvesters + static_cast<int32_t>(survey.Army.size()) / 2);
  const bool quarks = AnyQuarks(game);
  // The first few harvesters come before anything else: the start money does not last. So do
  // replacements when fewer than half of those wanted are left.
  const bool harvesterFirst = harvesters < kFirstHarvesters / 2 + 1 || harvesters * 3 < wanted * 2;
  if (harvesterFirst && quarks) OrderProduction(game, player, ScavengerType);

  // A build is paid slice by slice as the money comes in, so the plan's type is ordered even
  // when the money is short: the factory then saves for it.
  uint8_t type = WantedMineLayer(game, player, survey);
  if (type == 0) type = PlannedType(game, player, survey);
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

// Where the army's support keeps: beside the waiting army at the rally point, or behind the front
// during an attack.
struct Camp {
  Vec3 HomeShield;  // the base's own shield, beside the core on the enemies' side
  Vec3 Army;        // where the repair drones and the other shields go
  Vec3 Minefield;   // the way the enemies come
};

void TendSupport(Game& game, int16_t player, const Survey& survey, const Camp& camp) {
  std::vector<int16_t> repairers, deploy, shieldSwitch, drones;
  const float money = game.Players[static_cast<size_t>(player)].Money;
  bool homeShield = false;  // the first Shieldcaster (in index order) stays home
  for (const int16_t index : survey.Support) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    const UnitType& type = game.UnitTypes[unit.UnitType];
    if (type.RepairAmount > 0 && type.CanAutomate != 0) {
      if (!HasUnitFlag(game, index, AutoRepairFlag)) repairers.push_back(index);
      // Drones keep with the army, where the damage is; a drone at a repair is left to it.
      if (unit.Order != Repairing && Distance2D(unit.Position, camp.Army) > 400) drones.push_back(index);
    }
    if (unit.UnitType == ShieldcasterType || unit.UnitType == ShieldcasterDeployedType) {
      const Vec3& post = homeShield ? camp.Army : camp.HomeShield;
      homeShield = true;
      const double away = Distance2D(unit.Position, post);
      if (unit.UnitType == ShieldcasterType) {
        if (away > 150) {
          if (!HeadingFor(game, index, PointOnMap(game, post), 1, false)) MoveUnitTo(game, post, index);
        } else if (unit.Order == Standing) {
          deploy.push_back(index);
        }
      } else if (away > 600) {
        // The army has moved on: the shield folds up and follows it.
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
  MoveUnits(game, player, drones, camp.Army, 150, -1, 250);

  // Mine layers: a minefield across the enemies' way in, aerial mines over the base; each layer
  // goes to its field first (the first mine goes down where the layer heads) and is given the
  // mission there, and comes home when the field is full. The layers of a field that are ready
  // get the mission together, as one selection.
  std::vector<int16_t> ready[2];
  const Vec3 fields[2] = {camp.Minefield, survey.Home};
  for (const int16_t index : survey.MineLayers) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    const bool aerial = game.UnitTypes[unit.UnitType].LaysMineType == BarrageMineType;
    const Vec3& field = fields[aerial ? 1 : 0];
    const bool full = aerial ? survey.OwnTypes[BarrageMineType] >= kMostBarrageMines : survey.OwnTypes[ProximityMineType] >= kMostProximityMines;
    if (full) {
      if (unit.Order == LayingMines) MoveUnitTo(game, camp.HomeShield, index);
      continue;
    }
    if (unit.Order == LayingMines) continue;
    if (Distance2D(unit.Position, field) > kMinefieldRadius) {
      if (!HeadingFor(game, index, PointOnMap(game, field), 1, false)) MoveUnitTo(game, field, index);
    } else {
      ready[aerial ? 1 : 0].push_back(index);
    }
  }
  for (int kind = 0; kind < 2; ++kind) {
    WithSelection(game, ready[kind], [&] {
      AreaMission(game, player, LayMinesMission, {.Centre = fields[kind], .Radius = static_cast<int16_t>(kMinefieldRadius)});
    });
  }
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
  // Units already on their way to one of the pieces keep going; the others make up the numbers,
  // raiders first, then front units, each the nearest to the core first.
  std::array<size_t, kArtilleryHuntTargets> hunting{};
  std::vector<const ArmyUnit*> candidates;
  for (const ArmyUnit& unit : survey.Army) {
    const Unit& record = game.Units[static_cast<size_t>(unit.Index)];
    bool onIt = false;
    for (size_t target = 0; target < targets && record.Order == Attacking; ++target) {
      if (record.OrderTarget == survey.ShellingArtillery[target].second) {
        ++hunting[target];
        onIt = true;
      }
    }
    if (!onIt && (unit.Kind == RaiderRole || unit.Kind == FrontRole) && !Busy(game, unit.Index) &&
        game.UnitTypes[record.UnitType].MoveClass != AirMove) {
      candidates.push_back(&unit);
    }
  }
  size_t needed = 0;
  for (size_t target = 0; target < targets; ++target) needed += kHuntersPerTarget - std::min(kHuntersPerTarget, hunting[target]);
  const size_t wanted = std::min(candidates.size(), needed);
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(wanted), candidates.end(),
                    [](const ArmyUnit* a, const ArmyUnit* b) {
                      if (a->Kind != b->Kind) return a->Kind == RaiderRole;
                      return a->HomeDistance != b->HomeDistance ? a->HomeDistance < b->HomeDistance : a->Index < b->Index;
                    });
  for (size_t target = 0, next = 0; target < targets && next < wanted; ++target) {
    std::vector<int16_t> group;
    const size_t short_ = kHuntersPerTarget - std::min(kHuntersPerTarget, hunting[target]);
    for (const size_t end = std::min(wanted, next + short_); next < end; ++next) group.push_back(candidates[next]->Index);
    if (!group.empty()) AttackUnitWith(game, InIndexOrder(group), survey.ShellingArtillery[target].second);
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

// ---- Waves as squads -------------------------------------------------------------------------
// Every wave that leaves home is made a squad of its own (as a human selects the units and puts
// them into a squad with Ctrl and a digit), named after its size at the start. The wave is then
// ordered as one group, and a wave that has lost most of its units falls back to the rally point
// to join the next one instead of dying piecemeal.
constexpr std::string_view kWaveName = "Wave of ";

// The size a wave squad left home with; 0 for a squad that is no wave.
int WaveStartSize(const SquadRecord& squad) {
  if (squad.MemberCount == 0 || !squad.Name.starts_with(kWaveName)) return 0;
  int size = 0;
  for (size_t at = kWaveName.size(); at < squad.Name.size() && size < 10000; ++at) {
    const char digit = squad.Name[at];
    if (digit < '0' || digit > '9') return 0;
    size = size * 10 + (digit - '0');
  }
  return size;
}

// The highest squad number free, leaving the low numbers to the squads that form by themselves;
// 0 when all are taken.
int16_t FreeSquad(const Game& game, int16_t player) {
  const PlayerSquads& squads = game.Squads[static_cast<size_t>(player)];
  for (int16_t squad = kSquadCount; squad >= 1; --squad) {
    if (squads[static_cast<size_t>(squad)].MemberCount == 0) return squad;
  }
  return 0;
}

void FormWave(Game& game, int16_t player, const std::vector<int16_t>& wave) {
  const int16_t squad = FreeSquad(game, player);
  if (squad == 0 || wave.empty()) return;
  AssignUnitsToSquad(game, player, squad, InIndexOrder(wave));
  RenameSquadTo(game, player, squad, std::string(kWaveName) + std::to_string(wave.size()));
}

void Fight(Game& game, int16_t player, Survey& survey, Camp& camp) {
  HardPlayerMemory& memory = game.HardMemories[static_cast<size_t>(player)];
  if (memory.AttackTarget != 0 && (!IsEnemyPlayer(game, player, memory.AttackTarget) || !CoreStands(game, memory.AttackTarget))) {
    memory.AttackTarget = 0;
  }
  const int16_t weakest = WeakestOpponent(game, player, survey);
  const Vec3 facing = weakest != 0 ? survey.Cores[static_cast<size_t>(weakest)] : survey.Home;
  const Vec3 rally = TowardsPoint(survey.Home, facing, kRallyDistance);
  camp.Army = rally;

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
    // The defenders attack the enemies there, or go where they were seen; those already on
    // their way there keep going.
    MoveUnits(game, player, defenders, threat, kDefenceAreaRadius, 0, 250);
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
      if (Distance2D(game.Units[static_cast<size_t>(unit->Index)].Position, rally) > 400) AddOrdered(gather, unit->Index);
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
  // Units on their way to the rally point (to wherever in it) are left to walk.
  MoveUnits(game, player, gather, rally, 250, -1, 250);
  if (memory.AttackTarget == 0) return;

  const Vec3 target = survey.Cores[static_cast<size_t>(memory.AttackTarget)];
  const Sphere targetArea{.Centre = target, .Radius = kAttackAreaRadius};
  // Strikers at home that are not yet on their way wait for a wave: five or more leave together
  // as a new squad. The waves out in the field go on as their squads, and a wave worn down to a
  // third of its size (and fewer than a wave) falls back to the rally point.
  std::vector<bool> striker(static_cast<size_t>(game.UnitUpperBound) + 1, false);
  for (const int16_t index : strikers) striker[static_cast<size_t>(index)] = true;
  std::vector<int16_t> waiting, onward, fallBack;
  std::vector<bool> handled(static_cast<size_t>(game.UnitUpperBound) + 1, false);
  const PlayerSquads& squads = game.Squads[static_cast<size_t>(player)];
  for (int16_t squad = 1; squad <= kSquadCount; ++squad) {
    const SquadRecord& record = squads[static_cast<size_t>(squad)];
    const int start = WaveStartSize(record);
    if (start == 0) continue;
    const bool wornDown = record.MemberCount * 3 <= start && static_cast<size_t>(record.MemberCount) < kWaveSize;
    for (int16_t entry = 0; entry < record.MemberCount; ++entry) {
      const int16_t index = record.Members[static_cast<size_t>(entry)];
      if (index < 1 || index > game.UnitUpperBound || !striker[static_cast<size_t>(index)]) continue;
      // A newly built unit that joined a wave's squad by itself is still at home, not in the wave.
      if (Distance2D(game.Units[static_cast<size_t>(index)].Position, survey.Home) < kGuardRadius &&
          !UnderWayTo(game, index, target)) {
        continue;
      }
      handled[static_cast<size_t>(index)] = true;
      (wornDown ? fallBack : onward).push_back(index);
    }
  }
  for (const int16_t index : strikers) {
    if (handled[static_cast<size_t>(index)]) continue;
    const bool atHome = Distance2D(game.Units[static_cast<size_t>(index)].Position, survey.Home) < kGuardRadius;
    const bool underWay = UnderWayTo(game, index, target);
    (atHome && !underWay ? waiting : onward).push_back(index);
  }
  if (waiting.size() >= kWaveSize) {
    FormWave(game, player, waiting);
    onward.insert(onward.end(), waiting.begin(), waiting.end());
  }
  MoveUnits(game, player, onward, target, kAttackAreaRadius, 0);
  MoveUnits(game, player, fallBack, rally, 250, -1, 250);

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
  const Vec3 standBack = TowardsPoint(front, survey.Home, kArtilleryStandBack);
  camp.Army = standBack;

  // Artillery fires from its own long reach at what the front meets, or waits behind the front.
  const Sphere frontArea{.Centre = front, .Radius = kFrontSearchRadius};
  if (!artillery.empty()) {
    GatherEnemiesInArea(game, player, frontArea);
    if (AnyCandidates(game)) {
      MoveUnits(game, player, artillery, front, kFrontSearchRadius, 0, 300);
    } else {
      MoveUnits(game, player, artillery, standBack, 200, -1, 150);
    }
  }
  // Anti-air keeps beside the front; it fires at aircraft on its own.
  std::vector<int16_t> distant;
  for (const int16_t index : escorts) {
    if (Distance2D(game.Units[static_cast<size_t>(index)].Position, front) > 300) distant.push_back(index);
  }
  MoveUnits(game, player, distant, front, 250, -1, 200);
  // Fighters go after enemy aircraft anywhere, else they fly with the front.
  if (survey.EnemyAircraft == 0 || !ScrambleFighters(game, player, fighters)) MoveUnits(game, player, fighters, front, 300, -1, 200);
  // Raiders hunt the anti-air around the target (a Wild Weasel mission), else join the strike.
  // The anti-air there is taken from the survey's list, not gathered from the map again; each
  // raider draws its target from it as a Wild Weasel mission does from the anti-air it finds.
  // A raider already on such a mission against a live target keeps it.
  const Sphere weaselArea{.Centre = target, .Radius = static_cast<int16_t>(kAttackAreaRadius + 400)};
  std::vector<int16_t> antiAir;
  for (const int16_t index : survey.EnemyAntiAir) {
    if (Distance2D(game.Units[static_cast<size_t>(index)].Position, target) <= weaselArea.Radius) antiAir.push_back(index);
  }
  if (!antiAir.empty() && !raiders.empty()) {
    for (const int16_t index : raiders) {
      Unit& unit = game.Units[static_cast<size_t>(index)];
      if (unit.Order == WildWeasel && LiveTarget(game, unit)) continue;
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
    MoveUnits(game, player, raiders, target, targetArea.Radius, 0);
  }
}

}  // namespace

void DecideForHardPlayer(Game& game, int16_t player) {
  if (!CoreStands(game, player)) return;
  Survey survey;
  TakeSurvey(game, player, survey);
  Research(game, player, survey);
  Produce(game, player, survey);
  TendHarvesters(game, player, survey);
  const int16_t weakest = WeakestOpponent(game, player, survey);
  const Vec3 facing = weakest != 0 ? survey.Cores[static_cast<size_t>(weakest)] : survey.Home;
  // The minefield goes across the way from the nearest enemy core, from where attacks come first.
  Vec3 nearest = facing;
  double nearestDistance = 1e18;
  for (int16_t other = 1; other <= kLastPlayer; ++other) {
    if (!IsEnemyPlayer(game, player, other) || !CoreStands(game, other)) continue;
    const double distance = Distance2D(survey.Cores[static_cast<size_t>(other)], survey.Home);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = survey.Cores[static_cast<size_t>(other)];
    }
  }
  Camp camp{.HomeShield = TowardsPoint(survey.Home, facing, 150), .Army = survey.Home,
            .Minefield = TowardsPoint(survey.Home, nearest, kMinefieldDistance)};
  Fight(game, player, survey, camp);
  TendSupport(game, player, survey, camp);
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
