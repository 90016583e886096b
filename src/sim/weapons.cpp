// The weapon type table as constant rows.
#include "sim/weapons.h"

#include "shell/game.h"

void FillWeaponTypes(Game& game) { (void)game; }
