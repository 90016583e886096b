// Mouse selection, hover and mouse orders.
#include "control/mouse.h"

#include "shell/game.h"

void MouseStep(Game& game) { (void)game; }

void UnitHoverTest(Game& game, int16_t unit) {
  (void)game;
  (void)unit;
}

void ChooseAreaMission(Game& game, int16_t mission) {
  // Waits for the mouse orders.
  (void)game;
  (void)mission;
}

void DeselectAll(Game& game, int16_t player) {
  // Waits for the mouse selection.
  (void)game;
  (void)player;
}
