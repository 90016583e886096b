// Command buttons: the button table, the hover test and the help lines.
#include "control/buttons.h"

#include "shell/game.h"

void ButtonHoverTest(Game& game, uint8_t index) {
  (void)game;
  (void)index;
}

void DrawButton(Game& game, uint8_t index) {
  (void)game;
  (void)index;
}

void BuildButtonTable(Game& game) { (void)game; }

void RefreshProductionButtons(Game& game) { (void)game; }

void RefreshQueueCounts(Game& game) { (void)game; }

void RefreshCommandButtons(Game& game) { (void)game; }
