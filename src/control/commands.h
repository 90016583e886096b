// Group commands on the selection and the area missions.
#pragma once
#include <cstdint>
#include <span>
#include "world/types.h"

struct Game;

// Numbers of GroupCommand (and, where they match, of ApplyOrder). Not the button codes.
enum GroupCommandCode : int16_t {
  GroupHunt = 1,
  GroupRetreat = 3,
  GroupScatter = 5,
  GroupScramble = 8,
  GroupLand = 12,
  GroupCloak = 18,
  GroupDecloak = 19,
  GroupShield = 20,
  GroupAutoGatherOn = 21,
  GroupAutoGatherOff = 22,
  GroupAutoRepairOn = 23,
  GroupAutoRepairOff = 24,
};

// Kinds of AreaMission.
enum AreaMissionCode : int16_t {
  LayMinesMission = 7,
  WildWeaselMission = 11,
  TeleDropMission = 13,
};

// A command on the player's selected units.
void GroupCommand(Game& game, int16_t player, int16_t number);
// Deploys every selected unit that can deploy.
void DeploySelected(Game& game, int16_t player);
// The group move into an area (or an attack on the enemies inside it).
void MoveGroup(Game& game, const Sphere& area, int16_t player, int16_t forceMove);
// MoveGroup for exactly these live units of the player, as if they alone were selected, without
// a pass over the unit table; in ascending index order the orders are those of MoveGroup.
void MoveListedGroup(Game& game, const Sphere& area, int16_t player, int16_t forceMove, std::span<const int16_t> units);
// Sends one unit to a point.
void MoveUnitTo(Game& game, const Vec3& point, int16_t unit);
// Kind 7 Lay Mines, 11 Wild Weasel, 13 TeleDrop.
void AreaMission(Game& game, int16_t player, int16_t kind, const Sphere& area);
// The order routine for one unit: 1 hunt, 3 retreat, 8 scramble a fighter, 18 and 19 the cloak
// request.
void ApplyOrder(Game& game, int16_t player, int16_t unit, int16_t number);
