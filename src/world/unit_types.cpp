// The unit type catalog as constant rows, one table per group of fields and one row per type,
// and the values worked out from them when the catalog is filled at start-up.
#include "world/unit_types.h"

#include <cmath>
#include <initializer_list>
#include <type_traits>

#include "shell/game.h"
#include "world/math.h"

namespace {

using UnitTypeTable = std::array<UnitType, kUnitTypeCount>;

// A cell that is computed from other constants once the rows are in (see FillUnitTypes).
constexpr int16_t kWorkedOut = 0;

struct IdentityRow {
  uint8_t Index;
  const char* Name;
  const char* Description;
  int16_t Cost;
  double BuildRate;
  int16_t TechLevel;
  int16_t SquadSize;
  int16_t MaxHitPoints;
  uint8_t MoveClass;
  int32_t UnitClass;
  int16_t CombatValue;
};

// The texts are the game's own, typing slips included.
constexpr IdentityRow kIdentityRows[] = {
//   #   Name, Description, Cost, BuildRate, TechLevel, SquadSize, MaxHitPoints, MoveClass, UnitClass, CombatValue
    { 0, "Core", "Economy and Production Base", 10000, 0.001, 0, 1, 5000, 2, 1, 10},
    { 1, "Scavenger", "Resource Collector", 375, 0.009, 0, 100, 100, 2, 1, 0},
    { 2, "Repair Drone", "Field UnitRepair Platform", 500, 0.01, 2, 20, 100, 2, 1, 0},
    { 3, "Plasma Tank", "Basic Assault Vehicle", 200, 0.01, 3, 12, 300, 1, 5, 5},
    { 4, "Reaver Tank", "Heavy Assault Tank", 1400, 0.004, 7, 4, 600, 1, 5, 30},
    { 6, "Turret Module", "Deploys into defensive turret", 1200, 0.005, 5, 20, 300, 1, 3, 5},
    { 7, "D1 Deliverance", "Minelayer Vehicle", 1000, 0.004, 5, 1, 100, 1, 13, 5},
    { 8, "G11 Lightning", "Fast Intervention HoverTank", 250, 0.015, 2, 16, 120, 2, 9, 4},
    { 9, "G20 Firestorm", "Anti-Air Defense Platform", 300, 0.01, 4, 6, 120, 2, 7, 3},
    {10, "Phantom Stealth Tank", "Sudden Strike Hovertank", 1100, 0.005, 8, 6, 80, 2, 9, 22},
    {11, "GW Gauss Platform", "Kinetic Projectile Assault Platform", 1000, 0.005, 5, 4, 140, 2, 6, 8},
    {12, "K7 Longbow", "Long Range Artillery Battery", 450, 0.003, 6, 5, 80, 1, 6, 15},
    {13, "K8 Meteor", "Medium-Range Area Effect Artillery", 600, 0.003, 8, 3, 90, 2, 6, 30},
    {15, "Gyrocopter", "Anti-Tank Attack Platform", 450, 0.005, 6, 3, 65, 3, 8, 12},
    {17, "F1 Dragonfly", "Air Supremacy Aircraft", 350, 0.01, 4, 12, 60, 3, 11, 3},
    {18, "BX1 Doomwraith", "Stealth Fighter/Bomber", 2500, 0.005, 9, 3, 45, 3, 12, 50},
    {19, "B5 Manta", "Tactical Carpet Bomber", 480, 0.01, 5, 3, 90, 3, 10, 18},
    {20, "B001 S.T.R.A.T.A.", "Strategic Antimmater Bomb Carrier", 1800, 0.002, 10, 1, 45, 3, 10, 1000},
    {22, "Hover Fortress", "Strategic Aerial Beam Platform", 2000, 0.001, 7, 1, 2000, 3, 6, 15},
    {23, "Hellbringer Missile Turret", "Defensive Structure", 250, 0.01, 200, 20, 400, 1, 2, 2},
    {25, "Proximity Mine", "Stationary Cloaked Explosive Device", 30, 0.02, 200, 120, 20, 1, 6, 0},
    {26, "Barrage Aerial Mine", "Anti-Air Cloaked Mine", 50, 0.02, 200, 60, 20, 2, 6, 0},
    {27, "D2 Spawn", "Barrage Mine Layer Platform", 1, 1, 6, 1, 200, 2, 13, 8},
    {28, "DN Inductor", "Minesweeper Platform", 1, 1, 5, 3, 200, 2, 14, 5},
    {29, "G100 Electra", "Inductor Defense Platform", 600, 0.01, 5, 3, 90, 2, 2, 3},
    {30, "Guardian Shieldcaster", "Energy Shield Projector", 3000, 0.01, 5, 3, 120, 2, 2, 10},
    {31, "Guardian Shieldcaster - DEPLOYED", "Energy Shield Projector", 3000, 0.01, 200, 3, 120, 2, 2, 10},
};

struct MovementRow {
  uint8_t Index;
  int16_t TurnRate;
  double MaxSpeed;
  double MinSpeed;
  double Acceleration;
  int16_t CruiseAltitude;
  int16_t MinAltitude;
  int16_t MaxAltitude;
  int16_t MaxPitch;
  double ClimbRate;
};

constexpr MovementRow kMovementRows[] = {
//   #  TurnRate MaxSpeed MinSpeed Accel Cruise MinAlt MaxAlt MaxPitch ClimbRate
    { 0,     2,  0.25,     0,   0.1,    20,    20,    20,    90,     0},  // Core
    { 1,     5,     5,     0,   0.2,    10,     0,    30,   180,     0},  // Scavenger
    { 2,     5,     5,     0,   0.2,    15,     0,    30,    90,     0},  // Repair Drone
    { 3,     6,   1.6,     0,   0.1,     0,     0,     0,     0,     0},  // Plasma Tank
    { 4,     3,   0.9,     0,   0.1,     0,     0,     0,     5,     0},  // Reaver Tank
    { 6,     6,   0.5,     0,   0.1,     0,     0,     0,    10,     0},  // Turret Module
    { 7,     6,   0.8,     0,   0.1,     0,     0,     0,     0,     0},  // D1 Deliverance
    { 8,     5,     5,     0,   0.1,    20,    10,    40,    90,     0},  // G11 Lightning
    { 9,     2,   2.5,     0,   0.1,    15,    13,    17,    90,     0},  // G20 Firestorm
    {10,     7,     4,     0,  0.25,    10,     5,    20,    90,     0},  // Phantom Stealth Tank
    {11,     2,   1.8,     0,   0.1,    15,    13,    17,    90,     0},  // GW Gauss Platform
    {12,     2,     1,     0,  0.33,     0,     0,     0,     5,     0},  // K7 Longbow
    {13,     3,   1.6,     0,   0.4,    12,    10,    16,    90,     0},  // K8 Meteor
    {15,     6,     6,     0,   0.1,    60,    40,    85,    90,   1.6},  // Gyrocopter
    {17,     4,   9.2,   9.2,   0.1,    95,    60,   140,    20,     1},  // F1 Dragonfly
    {18,     4,     5,     5,   0.1,    70,    60,   110,    45,     1},  // BX1 Doomwraith
    {19,     3,   7.5,   5.5,  0.08,   125,   125,   200,    20,   0.7},  // B5 Manta
    {20,     1,     5,     5,  0.01,   200,   200,   200,    10,   0.9},  // B001 S.T.R.A.T.A.
    {22,     2,   1.5,     0,   0.3,   300,   300,   350,    90,     0},  // Hover Fortress
    {23,     0,     0,     0, 0.001,     0,     0,     0,    20,     0},  // Hellbringer Missile Turret
    {25,   180,     0,     0,   0.1,     0,     0,     0,     0,     0},  // Proximity Mine
    {26,   180,   0.2,     0,   0.1,   100,    50,   150,    90,     0},  // Barrage Aerial Mine
    {27,     2,     2,     0,   0.1,   100,    80,   120,    90,     0},  // D2 Spawn
    {28,     3,     2,     0,     1,    50,    40,    60,    90,     0},  // DN Inductor
    {29,     2,   1.6,     0,   0.1,    15,    13,    17,    90,     0},  // G100 Electra
    {30,     2,     1,     0,   0.1,    15,    13,    17,    90,     0},  // Guardian Shieldcaster
    {31,     2,     0,     0,   0.1,    15,    13,    17,    90,     0},  // Guardian Shieldcaster - DEPLOYED
};

struct WeaponRow {
  uint8_t Index;
  uint8_t WeaponType;
  uint8_t ReloadTime;
  int16_t WeaponRange;
  int16_t EngageDistance;
  int16_t FireArc;
  int16_t MinTargetAltitude;
  int16_t MaxTargetAltitude;
  int16_t SpreadPerSkill;
  int16_t BaseSpread;
  double ShotCost;
  double MuzzleHeight;
};

constexpr WeaponRow kWeaponRows[] = {
//   # Weapon Reload  Range Engage   Arc MinAlt MaxAlt Spread/Skill BaseSpread ShotCost Muzzle
    { 0,    0,    0,    0,    0,    2,    0,    0,    0,    0,    0,    0},  // Core
    { 1,    0,    6,   20,   -2,   20,    0,   40,    0,    0,    0,    0},  // Scavenger
    { 2,    0,    6,   25,   10,   20,    0,   40,    0,    0,    0,    0},  // Repair Drone
    { 3,    2,   45,  220,  200,  180,    0,   30,    0,    0,    0,    1},  // Plasma Tank
    { 4,   12,   36, kWorkedOut,  392,   30,    0,   20,    0,    0,    1,    0},  // Reaver Tank
    { 6,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0},  // Turret Module
    { 7,    0,    0,    0,  200,    5,    0,   30,    0,    0,    0,    0},  // D1 Deliverance
    { 8,    5,   20,  290,  250,   20,    0,  120,    0,    0,    0,    0},  // G11 Lightning
    { 9,   16,    6,  450,  380,  180,   30,  550,   20,    3,    0,    0},  // G20 Firestorm
    {10,   13,   50,  280,  230,   80,    0,   60,    0,    0,    4,    0},  // Phantom Stealth Tank
    {11,   15,  200,  800,  700,   10,    0,  200,    0,    0,    4,    0},  // GW Gauss Platform
    {12,    6,   80, kWorkedOut, kWorkedOut,   15,    0,    5,    0,    0,    2,    0},  // K7 Longbow
    {13,    7,   10, kWorkedOut, kWorkedOut,   30,    0,   20,    0,    5,    1,    0},  // K8 Meteor
    {15,    9,   42,  220,  160,   20,    0,   55,    0,    0,    0,    0},  // Gyrocopter
    {17,    8,   60,  350,  340,   10,    0,  400,    0,    0,    0,    0},  // F1 Dragonfly
    {18,   14,   60,  350,  200,   10,    0,  400,    0,    0,    0,    0},  // BX1 Doomwraith
    {19,   10,    6,   20, kWorkedOut,    8,    0,   20,    0,    0,    0,    0},  // B5 Manta
    {20,   11,  100,   20, kWorkedOut,    4,    0,   40,    0,    0,  200,    0},  // B001 S.T.R.A.T.A.
    {22,    4,  225,  350,  330,  180,    0,   60,    0,    0,   10,    0},  // Hover Fortress
    {23,    3,   25,  400,  350,  180,    0,  300,    0,    0,    0,   12},  // Hellbringer Missile Turret
    {25,    1,  200,   25,   18,  180,    0,   40,    0,    0,    0,    0},  // Proximity Mine
    {26,   17,  200,   65, 30000,  180,   20,  500,    0,    0,    0,    0},  // Barrage Aerial Mine
    {27,    0,    0,    0,   10,    3,    0,    0,    0,    0,    0,    0},  // D2 Spawn
    {28,   18,   60,  250,  220,   80,    0,  200,    0,    0,    0,    0},  // DN Inductor
    {29,   19,    6,  300,  290,  180,    0,  550,    3,    0,  0.2,    8},  // G100 Electra
    {30,    0,    0,    0,    0,  180,    0,    0,    0,    0,    0,    0},  // Guardian Shieldcaster
    {31,    0,    0,    0,    0,  180,    0,    0,    0,    0,    0,    0},  // Guardian Shieldcaster - DEPLOYED
};

struct DamageRow {
  uint8_t Index;
  double DamageFactors[kDamageKindCount];
  double CriticalFactor;
  double BounceFactor;
  int16_t Mass;
  int16_t ExperienceWeight;
  int16_t Regeneration;
};

constexpr DamageRow kDamageRows[] = {
//   #  damage factors of kinds 0..8                          Crit Bounce Mass ExpWeight Regen
    { 0, {   1,  1.3,  1.2,  0.8,    2,    0,    1,  3.2,    1}, 0.01,   15, 1000,    5,    2},  // Core
    { 1, { 0.8,  0.6,  0.6, 0.25,    1,    0,  0.9, 0.25,    1}, 1.33,   10,  150,    2,    1},  // Scavenger
    { 2, { 0.8,  0.6,  0.6, 0.25,    1,    0,  0.9, 0.25,    1}, 1.33,   10,  180,    2,    1},  // Repair Drone
    { 3, {0.75,    1,    1,  0.7,    1,    0,    1,  2.2,  1.6},  0.8,   15,  200,    3,    0},  // Plasma Tank
    { 4, {0.55, 0.75,  1.5,  0.5,    1,    0,    1,    2,    2}, 0.65,   30,  600,   20,    0},  // Reaver Tank
    { 6, {0.75,    1,    1,  0.7,    1,    0,    1,  2.3,    1},  1.1,    0,  300,    3,    0},  // Turret Module
    { 7, {0.75,    1,    1,  0.7,    1,    0,    1,  2.2,  0.5},  0.8,   15,  250,    6,    0},  // D1 Deliverance
    { 8, {   1, 1.25, 1.25,  0.5,    2,    0,    1,    2,    1},    1,   10,  100,    2,    0},  // G11 Lightning
    { 9, {   1,  1.3,  1.2,  0.8,    2,    0,    1, 1.12,    1},    1,    6,  120,    3,    0},  // G20 Firestorm
    {10, {   1, 1.25, 1.25,  0.5,    2,    0,    1,    0,    1},    1,    8,  100,   10,    0},  // Phantom Stealth Tank
    {11, {   1,  1.3,  1.2,  0.8,    2,    0,    1, 1.12,    1},    1,    6,  220,   15,    0},  // GW Gauss Platform
    {12, {   1,  1.3,  1.2,    2,    2,    0,    1,    1,    1},    2,    3,  200,   10,    0},  // K7 Longbow
    {13, {   1,  1.3,  1.2,  0.8,    2,    0,    1,    1,    1},    3,    3,  220,   20,    0},  // K8 Meteor
    {15, {   1, 1.25, 1.25,    1,    2,    0,    1,    1,    4},    1,    1,  180,   15,    0},  // Gyrocopter
    {17, {   1,  1.5,  1.2,  0.8,    2,    0,    1,    1,    4},    1,    4,   80,    8,    0},  // F1 Dragonfly
    {18, {   1,  1.5,  1.2,  0.8,    2,    0,    1, 0.25,    4},    1,    2,  100,   40,    0},  // BX1 Doomwraith
    {19, {   1,  1.5,  1.5,    2,    2,    0,    1,    1,    4},    2,    6,  400,   19,    0},  // B5 Manta
    {20, {   1,  1.5,  1.5,    2,    0,    0,    1,    1,    4},    1,    5, 1000,  100,    0},  // B001 S.T.R.A.T.A.
    {22, {   1,    2,    2,    1,    2,    0,    1,    0,    1},  0.5,   40,  700,   20,    0},  // Hover Fortress
    {23, {0.75,  0.5,    1, 0.25,    1,    0,  0.5,    3,    1},  0.8,   20,  200,   10,    0},  // Hellbringer Missile Turret
    {25, {   1,    1,    1,    1,    2,    0,    1,    1,  0.1},    1,   10,    5,    1,    0},  // Proximity Mine
    {26, {   1,    1,    1,    1,    2,    0,    1,    1,  0.1},    1,    5,    5,    1,    0},  // Barrage Aerial Mine
    {27, {   1,    2,    2,    1,    2,    0,    1,    0,  0.1},    1,   10,  300,    7,    0},  // D2 Spawn
    {28, {   1,    2,    2,    1,    2,    0,    1,    0,  0.1},    1,   10,  200,    6,    0},  // DN Inductor
    {29, {   1,  1.3,  1.2,  0.8,    2,    0,    1, 1.12,    1},    1,    6,  180,   10,    0},  // G100 Electra
    {30, {   1,  1.3,  1.2,  0.8,    2,    0,    1, 1.12,    1},    1,    6,  180,   10,    0},  // Guardian Shieldcaster
    {31, {   1,  1.3,  1.2,  0.8,    2,    0,    1, 1.12,    1},    1,    6,  180,   10,    0},  // Guardian Shieldcaster - DEPLOYED
};

struct DrawingRow {
  uint8_t Index;
  uint8_t DrawStyle;
  uint8_t Size;
  uint8_t DrawWidth;
  uint8_t MainColourSlot;
  uint8_t SecondColourSlot;
  uint8_t BlinkColourSlot;
  uint8_t TrailEffect;
  int16_t PolyCount;
  int16_t BankScale;
};

constexpr DrawingRow kDrawingRows[] = {
//   # Style Size Width Main Second Blink Trail Polys Bank
    { 0,  2, 16,  2,  0,  0,  0,  0,  0,  0},  // Core
    { 1, 99,  1,  5,  4,  3,  4,  0,  1,  0},  // Scavenger
    { 2, 99,  1,  5,  4,  3,  4,  0,  3,  0},  // Repair Drone
    { 3, 99,  1,  6,  0,  3,  0,  0,  2,  0},  // Plasma Tank
    { 4, 99,  1,  8,  7,  0,  7,  0,  2,  0},  // Reaver Tank
    { 6, 99, 10,  1,  0,  3,  0,  0,  2,  0},  // Turret Module
    { 7, 99,  1,  6,  0,  3,  0,  0,  2,  0},  // D1 Deliverance
    { 8, 99,  1,  5,  0,  0,  0,  0,  1,  0},  // G11 Lightning
    { 9, 99,  1,  6,  1,  0,  1,  0,  4,  0},  // G20 Firestorm
    {10, 99,  1,  6,  6,  0,  6,  5,  1,  0},  // Phantom Stealth Tank
    {11, 99,  1,  7,  1,  0,  1,  0,  3,  0},  // GW Gauss Platform
    {12, 99,  1,  8,  2,  0,  2,  0,  2,  0},  // K7 Longbow
    {13, 99,  1,  8,  2,  0,  7,  0,  2,  0},  // K8 Meteor
    {15, 99,  1,  4,  0,  0,  0,  0,  4,  6},  // Gyrocopter
    {17, 99,  1,  6,  0,  3,  0,  3,  1, 10},  // F1 Dragonfly
    {18, 99,  1,  7,  6,  3,  6,  5,  4,  6},  // BX1 Doomwraith
    {19, 99,  1, 10,  0,  3,  0,  0,  3, 10},  // B5 Manta
    {20, 99,  1, 16,  2,  0,  2,  3,  4, 20},  // B001 S.T.R.A.T.A.
    {22,  2,  8,  1,  0,  0,  0,  0,  0,  0},  // Hover Fortress
    {23, 99, 10,  1,  0,  3,  0,  0,  3,  0},  // Hellbringer Missile Turret
    {25,  0,  1,  1,  1,  0,  1,  0,  0,  0},  // Proximity Mine
    {26, 99,  1,  1,  1,  0,  1,  0,  3,  0},  // Barrage Aerial Mine
    {27,  1,  8,  1,  0,  0,  0,  0,  0,  0},  // D2 Spawn
    {28,  1,  8,  1,  0,  0,  0,  0,  0,  0},  // DN Inductor
    {29, 99,  1,  6,  1,  0,  1,  0,  3,  0},  // G100 Electra
    {30, 99,  1,  6,  1,  7,  1,  0,  3,  0},  // Guardian Shieldcaster
    {31, 99,  1,  6,  1,  7,  1,  0,  4,  0},  // Guardian Shieldcaster - DEPLOYED
};

struct SquadRow {
  uint8_t Index;
  const char* SquadNameTemplate;
};

constexpr SquadRow kSquadRows[] = {
    { 0, ""},  // Core
    { 1, "Workforce"},  // Scavenger
    { 2, "Engineering"},  // Repair Drone
    { 3, "%N Armored %1"},  // Plasma Tank
    { 4, "%4 %6"},  // Reaver Tank
    { 6, "Defensive Capacity"},  // Turret Module
    { 7, "Minelayers"},  // D1 Deliverance
    { 8, "%O Recon %3s"},  // G11 Lightning
    { 9, "Air Defense Battery %m"},  // G20 Firestorm
    {10, "%M %3 %6"},  // Phantom Stealth Tank
    {11, "Gauss Battery %m"},  // GW Gauss Platform
    {12, "%N Battery"},  // K7 Longbow
    {13, "%M %2 Battery"},  // K8 Meteor
    {15, "%2 Aerial Taskforce"},  // Gyrocopter
    {17, "%4 %5"},  // F1 Dragonfly
    {18, "%4 %5"},  // BX1 Doomwraith
    {19, "%4 %3 Wing"},  // B5 Manta
    {20, ""},  // B001 S.T.R.A.T.A.
    {22, ""},  // Hover Fortress
    {23, "Defensive Capacity"},  // Hellbringer Missile Turret
    {25, "Minefield"},  // Proximity Mine
    {26, "Barrage Minefield"},  // Barrage Aerial Mine
    {27, "Minelayer Taskforce"},  // D2 Spawn
    {28, "Minesweeper Taskforce"},  // DN Inductor
    {29, "Inductor Battery %m"},  // G100 Electra
    {30, "Shield Battery %m"},  // Guardian Shieldcaster
    {31, "Shield Battery %m"},  // Guardian Shieldcaster - DEPLOYED
};

struct ModelRow {
  uint8_t Index;
  uint8_t Poly;
  uint8_t PointCount;
  int16_t Filled;
  int16_t Aims;
  int16_t CastsShadow;
  int16_t SpinSpeed;
  Vec3 Points[4];
};

// The hulls of the Scavenger, the Repair Drone (poly 0 of types 1 and 2) and the Turret Module
// (poly 0 of type 6) are written at their design size; DefineModels scales them to the drawn size
// (0.7 and 1.5).
constexpr ModelRow kModelRows[] = {
//   # Poly Points Filled Aims Shadow Spin  points (x forward, y side, z up)
    { 1, 0, 4, -1,  0, -1,  0, {{4, -2, 0}, {4, 2, 0}, {-4, 3, 0}, {-4, -3, 0}}},
    { 2, 0, 4, -1,  0,  0,  0, {{4, -2, 0}, {4, 2, 0}, {-4, 3, 0}, {-4, -3, 0}}},
    { 2, 1, 2,  0,  0,  0,  0, {{0, 0, 0}, {3, 0, 5}}},
    { 2, 2, 2,  0,  0,  0,  0, {{3, 0, 5}, {9, 0, 3}}},
    { 3, 0, 4, -1,  0, -1,  0, {{4.2, -2, 3}, {4.2, 2, 3}, {-3.2, 3, 3}, {-3.2, -3, 3}}},
    { 3, 1, 3,  0, -1,  0,  0, {{8, 0, 5}, {-1, 0.2, 3}, {-1, -0.2, 3}}},
    { 4, 0, 4, -1,  0, -1,  0, {{4.2, -2.2, 3}, {4.2, 2.2, 3}, {-4.2, 3.3, 3}, {-4.2, -3.3, 3}}},
    { 4, 1, 3,  0, -1,  0,  0, {{8, 0, 6}, {-1, 0.2, 3}, {-1, -0.2, 3}}},
    { 6, 0, 4, -1,  0, -1,  0, {{5, -3, 1}, {5, 3, 1}, {-4, 3, 1}, {-4, -3, 1}}},
    { 6, 1, 4, -1,  0,  0,  0, {{4, -3, 4}, {4, 3, 4}, {-4, 3, 4}, {-4, -3, 4}}},
    { 7, 0, 4, -1,  0, -1,  0, {{4.2, -2, 3}, {4.2, 2, 3}, {-3.2, 3, 3}, {-3.2, -3, 3}}},
    { 7, 1, 3,  0,  0,  0,  0, {{-2, -2, 3}, {0, 0, 8}, {-2, 2, 3}}},
    { 8, 0, 3, -1,  0, -1,  0, {{6, 0, 0}, {-2, 2, 0}, {-2, -2, 0}}},
    { 9, 0, 4, -1,  0, -1,  0, {{4, -2, -1.5}, {4, 2, -1.5}, {-2, 2.3, -1.5}, {-2, -2.3, -1.5}}},
    { 9, 1, 4, -1,  0,  0,  0, {{4, -2, 0}, {4, 2, 0}, {-2, 2.3, 0}, {-2, -2.3, 0}}},
    { 9, 2, 2,  0, -1,  0,  0, {{4, -2.6, 4}, {-1, -2.6, 0}}},
    { 9, 3, 2,  0, -1,  0,  0, {{4, 2.6, 4}, {-1, 2.6, 0}}},
    {10, 0, 4, -1,  0, -1,  0, {{6, 0, 0}, {-4, 3, 0}, {-1, 0, 0}, {-4, -3, 0}}},
    {11, 0, 4, -1,  0, -1,  0, {{4, -2, -1}, {4, 2, -1}, {-3, 3, -1}, {-3, -3, -1}}},
    {11, 1, 2,  0,  0,  0,  0, {{-4, 0, 3}, {0, 0, 0}}},
    {11, 2, 3,  0,  0,  0,  0, {{8, 0, 3}, {-4, 0.5, 3}, {-4, -0.5, 3}}},
    {12, 0, 4, -1,  0, -1,  0, {{5, -2.5, 1}, {5, 2.5, 1}, {-2, 2.5, 1}, {-2, -2.5, 1}}},
    {12, 1, 3,  0,  0,  0,  0, {{1, 0, 10}, {-2, 0.5, 1}, {-2, -0.5, 1}}},
    {13, 0, 4, -1,  0, -1,  0, {{5, -2.5, 2}, {5, 2.5, 2}, {-2, 2.5, 2}, {-2, -2.5, 2}}},
    {13, 1, 4,  0,  0,  0,  0, {{1, -1, 10}, {1, 1, 10}, {-2, 1, 2}, {-2, -1, 2}}},
    {15, 0, 4, -1,  0, -1,  0, {{3, 3, 0}, {3, -3, 0}, {-5, -1, 0}, {-5, 0, 0}}},
    {15, 1, 3, -1,  0, -1,  0, {{-5, 1, 0}, {-5, -1, 0}, {-12, 0, 2}}},
    {15, 2, 2,  0,  0, -1, 20, {{0, 12, 2}, {0, -12, 2}}},
    {15, 3, 2,  0,  0, -1, 20, {{-12, 0, 2}, {12, 0, 2}}},
    {17, 0, 4, -1,  0, -1,  0, {{5, 0, 0}, {-2, 7, 0}, {0, 0, 0}, {-2, -7, 0}}},
    {18, 0, 4, -1,  0, -1,  0, {{9, -0.3, 0}, {9, 0.3, 0}, {-5, 1.5, 0}, {-5, -1.5, 0}}},
    {18, 1, 4, -1,  0, -1,  0, {{-2, 0, 0}, {2, -10, -2}, {-6, 0, 0}, {2, 10, -2}}},
    {18, 2, 2,  0,  0,  0,  0, {{0, -10, -2}, {6, -10, -2}}},
    {18, 3, 2,  0,  0,  0,  0, {{0, 10, -2}, {5, 10, -2}}},
    {19, 0, 4, -1,  0, -1,  0, {{8, 0, 0}, {-2, 12, 0}, {0, 0, 0}, {-2, -12, 0}}},
    {19, 1, 3, -1,  0,  0,  0, {{-2, 10, 0}, {-7, 10, 2}, {-4, 10, 0}}},
    {19, 2, 3, -1,  0,  0,  0, {{-2, -10, 0}, {-7, -10, 2}, {-4, -10, 0}}},
    {20, 0, 3, -1,  0, -1,  0, {{9, 0, 0}, {7, 5, -1}, {7, -5, -1}}},
    {20, 1, 4, -1,  0, -1,  0, {{12, -1, 0}, {12, 1, 0}, {-2, 3, 0}, {-2, -3, 0}}},
    {20, 2, 4, -1,  0, -1,  0, {{-5, -3, 0}, {-2, -12, 0}, {0, -12, 0}, {4, -2, 0}}},
    {20, 3, 4, -1,  0, -1,  0, {{-5, 3, 0}, {-2, 12, 0}, {0, 12, 0}, {4, 2, 0}}},
    {23, 0, 4,  0,  0,  0,  0, {{3, 0, 0}, {3, 0, 10}, {-3, 0, 10}, {-3, 0, 0}}},
    {23, 1, 4,  0,  0,  0,  0, {{0, 3, 0}, {0, 3, 10}, {0, -3, 10}, {0, -3, 0}}},
    {23, 2, 4,  0, -1,  0,  0, {{8, -2, 14}, {8, 2, 14}, {-4, 2, 8}, {-4, -2, 8}}},
    {26, 0, 2,  0,  0,  0,  0, {{0, 0, -3}, {0, 0, 3}}},
    {26, 1, 2,  0,  0, -1,  0, {{3, 0, 0}, {-3, 0, 0}}},
    {26, 2, 2,  0,  0, -1,  0, {{0, 3, 0}, {0, -3, 0}}},
    {29, 0, 4, -1,  0, -1,  0, {{4, -2, -1}, {4, 2, -1}, {-3, 3, -1}, {-3, -3, -1}}},
    {29, 1, 2,  0,  0,  0,  0, {{-4, 0, 6}, {0, 0, 0}}},
    {29, 2, 3,  0,  0,  0,  0, {{-4, 0.5, 6}, {-2, 0, 6}, {-4, -0.5, 6}}},
    {30, 0, 4, -1,  0, -1,  0, {{5, -2, -1}, {5, 2, -1}, {-2, 3, -1}, {-2, -3, -1}}},
    {30, 1, 2,  0,  0,  0,  0, {{0, 0, 6}, {3, 0, 0}}},
    {30, 2, 3,  0,  0,  0,  3, {{-1, 3, 6}, {3, 0, 6}, {-1, -3, 6}}},
    {31, 0, 4, -1,  0, -1,  0, {{5, -2, -1}, {5, 2, -1}, {-2, 3, -1}, {-2, -3, -1}}},
    {31, 1, 2,  0,  0,  0,  0, {{0, 0, 6}, {3, 0, 0}}},
    {31, 2, 3,  0,  0,  0,  3, {{-1, 3, 6}, {3, 0, 6}, {-1, -3, 6}}},
    {31, 3, 2,  0,  0,  0,  0, {{0, 0, -15}, {0, 0, 0}}},
};

void SetFlag(UnitTypeTable& types, int16_t UnitType::*flag, std::initializer_list<int> indices) {
  for (const int index : indices) types[index].*flag = -1;
}

struct TypeValue {
  int Index;
  double Value;
};

template <typename Field>
void SetValues(UnitTypeTable& types, Field UnitType::*field, std::initializer_list<TypeValue> values) {
  for (const TypeValue& value : values) {
    if constexpr (std::is_floating_point_v<Field>) {
      types[value.Index].*field = static_cast<Field>(value.Value);
    } else {
      types[value.Index].*field = static_cast<Field>(RoundToInt32(value.Value));
    }
  }
}

// Flags and the values that only a few types have; every other type keeps 0.
void SetSpecialValues(UnitTypeTable& types) {
  SetFlag(types, &UnitType::SlowFlightExhaust, {17, 18, 19, 20});
  SetFlag(types, &UnitType::CanAutomate, {1, 2, 25, 26});
  SetFlag(types, &UnitType::SkipAreaSelect, {0, 1, 2, 23});
  SetFlag(types, &UnitType::Retargets, {9, 29});
  SetFlag(types, &UnitType::SlowToTurn, {0, 1, 2, 3, 4, 7, 8, 10, 11, 12, 13, 15, 22, 23, 25, 26, 27, 28});
  SetFlag(types, &UnitType::Strafes, {8, 15});
  SetFlag(types, &UnitType::AlwaysHunting, {23, 25, 26});
  // FiresWhenAirborne: no type
  SetFlag(types, &UnitType::MustKeepFlying, {17, 18, 19, 20});
  SetFlag(types, &UnitType::AntiAir, {9, 17, 18, 26});
  SetFlag(types, &UnitType::CanHitAir, {9, 17, 18, 26, 28, 29});
  SetFlag(types, &UnitType::AirOnly, {26});
  // PrefersStructures: no type
  SetFlag(types, &UnitType::AutoEngage, {3, 6, 8, 9, 15, 17, 23, 25, 26, 28, 29});
  SetFlag(types, &UnitType::NoWreck, {25, 26});
  SetFlag(types, &UnitType::SelfDestructOnFire, {25, 26});
  SetFlag(types, &UnitType::InstantHit, {8, 22, 28, 29});
  SetFlag(types, &UnitType::Bomber, {19, 20});
  SetFlag(types, &UnitType::TwinBarrels, {9, 15});
  SetFlag(types, &UnitType::HighArc, {12, 13});
  SetFlag(types, &UnitType::LeadsTarget, {3, 4, 9, 15, 23, 29});
  SetFlag(types, &UnitType::EjectsCasing, {3, 4, 9, 12, 13});
  SetFlag(types, &UnitType::CrashesWhenKilled, {17, 18, 19, 20});
  SetFlag(types, &UnitType::NonCombat, {0, 1, 2, 6, 7, 23, 27, 28, 30, 31});
  SetFlag(types, &UnitType::Harvester, {1});
  SetFlag(types, &UnitType::CloakDevice, {10, 18, 25, 26});
  SetFlag(types, &UnitType::AutoCloak, {25, 26});
  SetFlag(types, &UnitType::ShowsTracking, {23, 25, 26});
  SetFlag(types, &UnitType::NoImpactDamage, {12, 13});
  SetFlag(types, &UnitType::Repairer, {1, 2});
  SetFlag(types, &UnitType::Carrier, {15});
  SetFlag(types, &UnitType::ShieldOnDeploy, {31});

  SetValues(types, &UnitType::Evasion, {{15, 2}, {17, 1}, {18, 1}});
  SetValues(types, &UnitType::ApproachSpread, {{3, 20}, {6, 1}, {7, 20}, {8, 45}, {10, 45}, {15, 45}});
  SetValues(types, &UnitType::TurnLockAfterShot, {{17, 70}, {18, 65}, {19, 60}});
  SetValues(types, &UnitType::StrafeDrift, {{8, 0.1}, {9, 0.1}, {13, 0.1}, {15, 0.2}});
  SetValues(types, &UnitType::EvadeDodgeFactor, {{15, 1.2}, {17, 2}, {18, 1.5}});
  SetValues(types, &UnitType::DefaultFlags, {{1, 16}});
  SetValues(types, &UnitType::ExhaustSize, {{17, 5}, {18, 8}, {19, 10}, {20, 12}});
  SetValues(types, &UnitType::SalvoSize, {{19, 3}, {20, 1}});
  SetValues(types, &UnitType::CargoCapacity, {{1, 50}});
  SetValues(types, &UnitType::HarvestInterval, {{1, 2}});
  SetValues(types, &UnitType::RepairAmount, {{1, 2}, {2, 1}});
  SetValues(types, &UnitType::RepairRange, {{1, 20}, {2, 25}});
  SetValues(types, &UnitType::CloakUpkeep, {{10, 2}, {18, 5}, {25, 0.2}, {26, 0.3}});
  SetValues(types, &UnitType::CloakCooldown, {{10, 50}, {18, 65}, {25, 25}, {26, 100}});
  SetValues(types, &UnitType::LaysMineType, {{7, 25}, {27, 26}});
  SetValues(types, &UnitType::MineLayDelay, {{7, 50}, {27, 20}});
  SetValues(types, &UnitType::DetectRange, {{25, 18}, {26, 100}, {28, 300}});
  SetValues(types, &UnitType::CarriedType, {{15, 2}});
  SetValues(types, &UnitType::CarriedCount, {{15, 12}});
  SetValues(types, &UnitType::LaunchDelay, {{15, 1}});
  SetValues(types, &UnitType::DeploysTo, {{6, 23}, {30, 31}, {31, 30}});
  SetValues(types, &UnitType::ShieldMax, {{31, 1800}});
  SetValues(types, &UnitType::ShieldMinimum, {{31, 400}});
  SetValues(types, &UnitType::ShieldRecharge, {{31, 1}});
  SetValues(types, &UnitType::ShieldRadius, {{31, 280}});
  SetValues(types, &UnitType::ShieldUpkeep, {{31, 0.2}});
  SetValues(types, &UnitType::CrewCount, {{17, 1}, {18, 1}, {19, 4}, {20, 6}});
}

}  // namespace

void FillUnitTypes(Game& game) {
  game.DamageKindScale = {1.0f, 1.0f, 0.8f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

  UnitTypeTable& types = game.UnitTypes;
  types.fill(UnitType{});
  for (const IdentityRow& row : kIdentityRows) {
    UnitType& type = types[row.Index];
    type.Name = row.Name;
    type.Description = row.Description;
    type.Cost = row.Cost;
    type.BuildRate = static_cast<float>(row.BuildRate);
    type.TechLevel = row.TechLevel;
    type.SquadSize = row.SquadSize;
    type.MaxHitPoints = row.MaxHitPoints;
    type.MoveClass = row.MoveClass;
    type.UnitClass = row.UnitClass;
    type.CombatValue = row.CombatValue;
  }
  for (const MovementRow& row : kMovementRows) {
    UnitType& type = types[row.Index];
    type.TurnRate = row.TurnRate;
    type.MaxSpeed = static_cast<float>(row.MaxSpeed);
    type.MinSpeed = static_cast<float>(row.MinSpeed);
    type.Acceleration = static_cast<float>(row.Acceleration);
    type.CruiseAltitude = row.CruiseAltitude;
    type.MinAltitude = row.MinAltitude;
    type.MaxAltitude = row.MaxAltitude;
    type.MaxPitch = row.MaxPitch;
    type.ClimbRate = static_cast<float>(row.ClimbRate);
  }
  for (const WeaponRow& row : kWeaponRows) {
    UnitType& type = types[row.Index];
    type.WeaponType = row.WeaponType;
    type.ReloadTime = row.ReloadTime;
    type.WeaponRange = row.WeaponRange;
    type.EngageDistance = row.EngageDistance;
    type.FireArc = row.FireArc;
    type.MinTargetAltitude = row.MinTargetAltitude;
    type.MaxTargetAltitude = row.MaxTargetAltitude;
    type.SpreadPerSkill = row.SpreadPerSkill;
    type.BaseSpread = row.BaseSpread;
    type.ShotCost = static_cast<float>(row.ShotCost);
    type.MuzzleHeight = static_cast<float>(row.MuzzleHeight);
  }
  for (const DamageRow& row : kDamageRows) {
    UnitType& type = types[row.Index];
    for (int kind = 0; kind < kDamageKindCount; ++kind) {
      type.DamageFactors[kind] = static_cast<float>(row.DamageFactors[kind]);
    }
    type.CriticalFactor = static_cast<float>(row.CriticalFactor);
    type.BounceFactor = static_cast<float>(row.BounceFactor);
    type.Mass = row.Mass;
    type.ExperienceWeight = row.ExperienceWeight;
    type.Regeneration = row.Regeneration;
  }
  for (const DrawingRow& row : kDrawingRows) {
    UnitType& type = types[row.Index];
    type.DrawStyle = row.DrawStyle;
    type.Size = row.Size;
    type.DrawWidth = row.DrawWidth;
    type.MainColourSlot = row.MainColourSlot;
    type.SecondColourSlot = row.SecondColourSlot;
    type.BlinkColourSlot = row.BlinkColourSlot;
    type.TrailEffect = row.TrailEffect;
    type.PolyCount = row.PolyCount;
    type.BankScale = row.BankScale;
  }
  for (const SquadRow& row : kSquadRows) types[row.Index].SquadNameTemplate = row.SquadNameTemplate;
  SetSpecialValues(types);

  // Distance needed to stop from top speed. The Core never travels far enough to brake.
  for (const IdentityRow& row : kIdentityRows) {
    if (row.Index == 0) continue;
    UnitType& type = types[row.Index];
    const double maxSpeed = type.MaxSpeed;
    const double acceleration = type.Acceleration;
    type.BrakeDistance = acceleration != 0.0 ? static_cast<float>(maxSpeed * maxSpeed / (acceleration * 2.0)) : 0.0f;
  }

  // Ballistic reach: a shell fired at 45 degrees lands ShotSpeed^2 / Gravity away, the farthest
  // any elevation can carry it.
  const double gravity = game.Gravity;
  for (const int index : {4, 12, 13}) {
    const double shotSpeed = game.WeaponTypes[types[index].WeaponType].ShotSpeed;
    types[index].WeaponRange = RoundToInt16(shotSpeed * shotSpeed / gravity);
  }
  // The Longbow stops closing in at four fifths of its reach, the Meteor at its full reach.
  types[12].EngageDistance = RoundToInt16(types[12].WeaponRange * 0.8);
  types[13].EngageDistance = types[13].WeaponRange;
  // A bomber opens its run where its first bomb, falling from cruise altitude while keeping the
  // aircraft's speed, lands on the target with half the salvo before it and half after.
  for (const int index : {19, 20}) {
    UnitType& type = types[index];
    const double speed = Round(type.MaxSpeed);
    const double fall = Round(std::sqrt(2.0 * type.CruiseAltitude / gravity) * speed);
    const double run = speed * (type.SalvoSize - 1.0) * type.ReloadTime / 2.0;
    type.EngageDistance = RoundToInt16(fall + run);
  }

  // Never offered by production: the empty slots, the types a deploy turns a unit into, mines.
  for (const int index : {5, 14, 16, 21, 23, 24, 25, 26, 31}) types[index].TechLevel = kNeverBuiltTechLevel;
  for (int index = 32; index < kUnitTypeCount; ++index) types[index].TechLevel = kNeverBuiltTechLevel;

  DefineModels(game);
}

void DefineModels(Game& game) {
  for (const ModelRow& row : kModelRows) {
    ModelPoly& poly = game.UnitTypes[row.Index].Model[row.Poly];
    poly.Filled = row.Filled;
    poly.PointCount = row.PointCount;
    for (int point = 0; point < 4; ++point) poly.Points[point] = row.Points[point];
    poly.Aims = row.Aims;
    poly.CastsShadow = row.CastsShadow;
    poly.SpinSpeed = row.SpinSpeed;
  }
  ScalePoly(game.UnitTypes[ScavengerType].Model[0], 0.7f);
  ScalePoly(game.UnitTypes[RepairDroneType].Model[0], 0.7f);
  ScalePoly(game.UnitTypes[TurretModuleType].Model[0], 1.5f);
}

void ScalePoly(ModelPoly& poly, float factor) {
  const int count = poly.PointCount < 4 ? poly.PointCount : 4;
  for (int point = 0; point < count; ++point) {
    Vec3& p = poly.Points[point];
    p.x = static_cast<float>(static_cast<double>(p.x) * factor);
    p.y = static_cast<float>(static_cast<double>(p.y) * factor);
    p.z = static_cast<float>(static_cast<double>(p.z) * factor);
  }
}
