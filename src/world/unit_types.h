// The unit type catalog: one constant row per unit type, the vector models, and the values
// worked out from them when the catalog is filled at start-up.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "world/types.h"

struct Game;

// One polygon of a vector model. Model coordinates: x forward along the heading, y to the side,
// z up.
struct ModelPoly {
  int16_t Filled = 0;           // -1: the inside is filled with the second colour
  uint8_t PointCount = 0;       // 2 (a line), 3 or 4
  std::array<Vec3, 4> Points{};
  int16_t Aims = 0;             // -1: turns with the weapon's aim instead of the hull
  int16_t CastsShadow = 0;      // -1: also drawn as a ground shadow
  int16_t SpinSpeed = 0;        // > 0: spins about the vertical, degrees per frame (rotor blades)
};

inline constexpr int kModelPolyCount = 6;
inline constexpr int kDamageFactorCount = 11;  // kinds 0..8 are used; 9 and 10 stay 0
inline constexpr int kDamageKindCount = 9;

// Values of UnitType::MoveClass.
enum MoveClassCode : uint8_t {
  TrackedMove = 1,  // tracked ground vehicle
  HoverMove = 2,    // hover vehicle
  AirMove = 3,      // aircraft
};

// Indices of the defined unit types in UnitTypes (the gaps are empty types, never built).
enum UnitTypeCode : uint8_t {
  CoreType = 0,
  ScavengerType = 1,
  RepairDroneType = 2,
  PlasmaTankType = 3,
  ReaverTankType = 4,
  TurretModuleType = 6,
  DeliveranceType = 7,        // D1 Deliverance, minelayer
  LightningType = 8,          // G11 Lightning hover tank
  FirestormType = 9,          // G20 Firestorm anti-air
  PhantomType = 10,           // Phantom Stealth Tank
  GaussPlatformType = 11,     // GW Gauss Platform
  LongbowType = 12,           // K7 Longbow artillery
  MeteorArtilleryType = 13,   // K8 Meteor artillery
  GyrocopterType = 15,
  DragonflyType = 17,         // F1 Dragonfly fighter
  DoomwraithType = 18,        // BX1 Doomwraith stealth fighter/bomber
  MantaType = 19,             // B5 Manta carpet bomber
  StrataType = 20,            // B001 S.T.R.A.T.A. bomb carrier
  HoverFortressType = 22,
  HellbringerType = 23,       // Hellbringer Missile Turret
  ProximityMineType = 25,
  BarrageMineType = 26,       // Barrage Aerial Mine
  SpawnType = 27,             // D2 Spawn, barrage mine layer
  InductorType = 28,          // DN Inductor minesweeper
  ElectraType = 29,           // G100 Electra
  ShieldcasterType = 30,      // Guardian Shieldcaster
  ShieldcasterDeployedType = 31,
};

// Values of UnitType::DrawStyle.
enum DrawStyleCode : uint8_t {
  PixelBlockStyle = 0,
  HollowCircleStyle = 1,
  ShadowedDiscStyle = 2,
  VectorModelStyle = 99,
};

// Everything that is fixed for a kind of unit. Flags are 16-bit: -1 yes, 0 no.
struct UnitType {
  // Economy
  int16_t Cost = 0;                 // credits
  float BuildRate = 0;              // build progress per frame
  int16_t TechLevel = 0;            // owner's tech level needed; 200 = never built directly
  // Movement
  uint8_t MoveClass = 0;            // MoveClassCode
  int16_t TurnRate = 0;             // degrees per frame
  float MaxSpeed = 0;               // world units per frame
  float MinSpeed = 0;               // aircraft: lowest flying speed
  float Acceleration = 0;           // speed change per frame
  int16_t CruiseAltitude = 0;       // altitude kept while moving
  int16_t MinAltitude = 0;
  int16_t MaxAltitude = 0;
  uint8_t TrailEffect = 0;          // burst type of the unit's trail; 0 = none
  float BrakeDistance = 0;          // MaxSpeed^2 / (2 Acceleration), world units
  float ClimbRate = 0;              // aircraft: vertical speed, world units per frame
  int16_t SlowFlightExhaust = 0;    // puffs exhaust while slower than MinSpeed - 1
  int16_t MaxPitch = 0;             // degrees
  float EvadeDodgeFactor = 0;       // multiplies the miss chance while evading
  int16_t Evasion = 0;              // 1 = may start evading on its own while standing
  float StrafeDrift = 0;            // > 0.01: holds near its target while drifting to its move point
  int16_t CanAutomate = 0;          // automatic gathering / repair commands apply
  int16_t SkipAreaSelect = 0;       // not picked up by area selection
  int16_t ApproachSpread = 0;       // degrees of spread when closing on a target
  int16_t Retargets = 0;            // keeps re-picking the nearest target
  int16_t SlowToTurn = 0;           // minimum speed while not facing its move point
  int16_t Strafes = 0;              // keeps manoeuvring around a target in reach
  int16_t AlwaysHunting = 0;        // order forced to Hunting every frame
  int16_t FiresWhenAirborne = 0;    // a tracked unit may fire while above ground
  uint8_t TurnLockAfterShot = 0;    // frames (x 1..1.3) without turning after a shot
  int16_t MustKeepFlying = 0;       // fixed wing: never slower than MinSpeed
  // Targeting
  int16_t AntiAir = 0;
  int16_t CanHitAir = 0;
  int16_t AirOnly = 0;
  int16_t PrefersStructures = 0;
  int32_t UnitClass = 0;            // role class, compared with Unit::TargetClass
  int16_t CombatValue = 0;          // strength points for a computer player's army count
  int16_t AutoEngage = 0;           // a standing unit attacks the nearest enemy in WeaponRange
  int16_t NoWreck = 0;              // leaves no wreck debris
  int16_t DefaultFlags = 0;         // initial Unit::UnitFlags
  // Weapon
  uint8_t WeaponType = 0;           // index into WeaponTypes; 0 = unarmed
  uint8_t ReloadTime = 0;           // frames between shots at ReloadSkill 10
  int16_t WeaponRange = 0;          // reach of the weapon or tool, world units
  float ShotCost = 0;               // credits per shot
  int16_t SelfDestructOnFire = 0;   // firing destroys the unit; it also fires when destroyed
  int16_t EngageDistance = 0;       // stops closing in at this distance, world units
  int16_t InstantHit = 0;
  int16_t Bomber = 0;               // attacks in bombing runs
  int16_t TwinBarrels = 0;          // every shot is two projectiles
  int16_t HighArc = 0;              // ballistic weapon uses the high trajectory
  int16_t SpreadPerSkill = 0;       // spread = SpreadSkill * SpreadPerSkill / 10 + BaseSpread
  int16_t BaseSpread = 0;
  int16_t FireArc = 0;              // degrees between heading and target for firing
  int16_t MinTargetAltitude = 0;
  int16_t MaxTargetAltitude = 0;
  uint8_t SalvoSize = 0;            // bombs per run
  int16_t LeadsTarget = 0;          // aims ahead of a moving target
  float MuzzleHeight = 0;           // world units above the unit
  int16_t EjectsCasing = 0;         // every shot ejects a shell casing
  // Drawing
  std::string Name;
  std::string Description;          // command button help
  uint8_t DrawStyle = 0;            // DrawStyleCode
  uint8_t Size = 0;                 // pixels; picking radius is Size + 3
  uint8_t DrawWidth = 0;            // second size (pen width of the ellipse styles)
  uint8_t MainColourSlot = 0;
  uint8_t SecondColourSlot = 0;
  uint8_t BlinkColourSlot = 0;
  int16_t ExhaustSize = 0;          // size of the slow-flight exhaust puff
  std::array<ModelPoly, kModelPolyCount> Model{};
  int16_t PolyCount = 0;            // Model polygons used, 0..6
  int16_t BankScale = 0;            // aircraft: drawn bank = -(Unit::Bank * BankScale)
  int16_t CrashesWhenKilled = 0;
  int16_t NonCombat = 0;            // support type
  // Harvesting, damage and experience
  int16_t Harvester = 0;
  uint8_t CargoCapacity = 0;        // quarks carried before returning
  uint8_t HarvestInterval = 0;      // one quark every HarvestInterval + 1 frames
  int16_t Regeneration = 0;         // hit points regained every 25th frame
  int16_t MaxHitPoints = 0;
  std::array<float, kDamageFactorCount> DamageFactors{};  // by damage kind
  float CriticalFactor = 0;         // scales the critical-hit chance on this type
  float BounceFactor = 0;           // scales the chance that a hit bounces off
  uint8_t CrewCount = 0;            // crew shown in the information panel
  uint8_t DeploysTo = 0;            // type when deployed; 0 = cannot deploy
  // Cloak
  int16_t CloakDevice = 0;
  float CloakUpkeep = 0;            // credits every 25 frames while cloaked
  int16_t AutoCloak = 0;            // asks for its cloak every frame
  int16_t CloakCooldown = 0;        // frames after decloaking
  int16_t Mass = 0;                 // knock-back divisor
  int16_t ExperienceWeight = 0;
  int16_t ShowsTracking = 0;        // status line says "Tracking"
  // Mines, repair, carrier
  int16_t LaysMineType = 0;         // > 0: minelayer of this mine type
  int16_t MineLayDelay = 0;         // frames between two mines
  int16_t DetectRange = 0;          // cloaked enemies farther away are ignored
  int16_t NoImpactDamage = 0;       // hitting the ground does no damage
  int16_t Repairer = 0;
  int16_t RepairAmount = 0;         // hit points per repair step
  int16_t RepairRange = 0;          // world units
  int16_t Carrier = 0;
  uint8_t CarriedType = 0;
  uint8_t CarriedCount = 0;         // copied to Unit::Charges at spawn
  uint8_t LaunchDelay = 0;          // frames between launches
  int16_t SquadSize = 0;            // most units of this type in a squad formed at production
  std::string SquadNameTemplate;
  // Shield
  int16_t ShieldMax = 0;
  int16_t ShieldMinimum = 0;        // energy needed for the shield to hold
  int16_t ShieldRecharge = 0;       // energy per frame
  int16_t ShieldRadius = 0;         // > 0: shield projector
  float ShieldUpkeep = 0;           // credits per frame while the shield is on
  int16_t ShieldOnDeploy = 0;       // deployed into this type: shield starts on
};

inline constexpr int kUnitTypeCount = 41;  // indices 0..40
inline constexpr int16_t kNeverBuiltTechLevel = 200;

struct UnitTypeState {
  std::array<UnitType, kUnitTypeCount> UnitTypes{};
  // Scales the chance that a hit of each damage kind bounces off.
  std::array<float, kDamageKindCount> DamageKindScale{};
};

// Fills DamageKindScale and every unit type, then the models. Needs the weapon types and the
// world's gravity.
void FillUnitTypes(Game& game);
// The vector models of the types drawn with DrawStyle 99.
void DefineModels(Game& game);
// Scales the used points of a model polygon in place.
void ScalePoly(ModelPoly& poly, float factor);
