// Units changed in place: deploying into another type, laying mines, teleporting.
#pragma once
#include <cstdint>
#include "world/types.h"

struct Game;

// Turns the unit into its DeploysTo type.
void DeployUnit(Game& game, int16_t unit);
// A minelayer lays one mine where it stands, paid by its owner.
void LayMine(Game& game, int16_t unit);
// Moves the unit to destination at once.
void TeleportUnit(Game& game, int16_t unit, Vec3 destination, int16_t land);
