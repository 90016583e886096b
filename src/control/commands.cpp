// Group commands on the selection and the area missions.
#include "control/commands.h"

#include "shell/game.h"

void GroupCommand(Game& game, int16_t player, int16_t number) {
  // Waits for the group commands.
  (void)game;
  (void)player;
  (void)number;
}

void DeploySelected(Game& game, int16_t player) {
  // Waits for the group commands.
  (void)game;
  (void)player;
}

void MoveGroup(Game& game, const Sphere& area, int16_t player, int16_t forceMove) {
  // Waits for the group commands.
  (void)game;
  (void)area;
  (void)player;
  (void)forceMove;
}

void MoveUnitTo(Game& game, const Vec3& point, int16_t unit) {
  // Waits for the group commands.
  (void)game;
  (void)point;
  (void)unit;
}

void AreaMission(Game& game, int16_t player, int16_t kind, const Sphere& area) {
  // Waits for the group commands.
  (void)game;
  (void)player;
  (void)kind;
  (void)area;
}

void ApplyOrder(Game& game, int16_t player, int16_t unit, int16_t number) {
  // Waits for the group commands.
  (void)game;
  (void)player;
  (void)unit;
  (void)number;
}
