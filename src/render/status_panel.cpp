// The human player's status texts: money, research and build bars, and the core's label.
#include "render/status_panel.h"

#include "shell/game.h"

void DrawStatusPanel(Game& game) { (void)game; }
void DrawConstructionLabel(Game& game) { (void)game; }
