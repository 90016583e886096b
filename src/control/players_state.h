// The players' records: colours, money, production queues, research, statistics; with the
// read-only queries on them.
// What changes them is in control/players.h; the game state joins
// these records, and the picture reads them as const.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Game;
struct Unit;

inline constexpr int kLastPlayer = 5;       // the table has room for five; 4 and 5 stay empty
inline constexpr int kQueueLength = 1000;   // entries 0..999 of a production queue

// Bits of the human's SelectionCaps, each set while at least one selected unit ...
enum SelectionCapBit : uint16_t {
  CapSelected = 0x0001,         // ... exists
  CapCloakable = 0x0002,        // ... has a cloaking device and is not cloaked
  CapDeployable = 0x0004,       // ... can deploy
  CapFighter = 0x0008,          // ... is a fighter
  CapShieldProjector = 0x0010,  // ... projects a shield
  CapCloaked = 0x0020,          // ... has a cloaking device and is cloaked
  CapAutoGatherable = 0x0040,   // ... is an automatable harvester not gathering automatically
  CapAutomated = 0x0080,        // ... gathers or repairs automatically
  CapCombat = 0x0100,           // ... is not a non-combat type
  CapLandable = 0x0200,         // ... is an aircraft neither landing on command nor parked
  CapMinelayer = 0x0400,        // ... lays mines
  CapAutoRepairable = 0x0800,   // ... is an automatable repairer not repairing automatically
};

struct Player {
  int16_t InGame = 0;                  // -1 while the player takes part
  int16_t IsComputer = 0;              // -1 for a computer player
  int16_t CoreUnit = 0;                // unit index of the reactor core
  uint32_t MainColour = 0;             // construction progress text at the core
  std::array<uint32_t, 8> Palette{};   // the player's colours; entry 6 stays black
  float Money = 0;                     // credits
  std::string Name;
  uint16_t SelectionCaps = 0;          // human only: what the current selection can do
  int16_t TechLevel = 0;               // 1..10
  int16_t Researching = 0;             // -1 while the next level is being researched
  int16_t ResearchLeft = 0;            // credits still to pay for that level
  uint16_t TeledropCaps = 0;           // nothing sets it; stays 0
  int32_t Kills = 0;                   // enemy units destroyed by this player's units
  int32_t Losses = 0;                  // own units destroyed
  int32_t QuarksDelivered = 0;         // quarks unloaded at the core
};

struct ProductionQueue {
  std::array<uint8_t, kQueueLength> Queue{};  // unit types waiting; 0 = empty; entry 0 is next
  int16_t QueueCount = 0;                     // entries in Queue
  uint8_t CurrentType = 0;                    // unit type under construction
  float Progress = 0;                         // 0..1
  int16_t Building = 0;                       // -1 while CurrentType is under construction
};

struct PlayerState {
  uint8_t HumanPlayer = 1;
  std::array<Player, kLastPlayer + 1> Players{};                    // indexed 1..5
  std::array<ProductionQueue, kLastPlayer + 1> ProductionQueues{};  // indexed 1..5
  std::array<int16_t, 12> ResearchCost{};  // credits for tech level N; 0 and 11 are 0
};

// Live units of the player that are selected.
int32_t CountSelectedUnits(const Game& game, int16_t player);

// The owner's palette entry selected by colour slot 0..7 of the unit's type; 0 for an owner or
// slot outside the tables.
uint32_t UnitColourOf(const Game& game, const Unit& unit, uint8_t slot);
