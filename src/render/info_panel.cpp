// The selected-unit information panel ("Oscillographic DataFeed").
#include "render/info_panel.h"

#include "shell/game.h"

void OpenDataFeed(Game& game, int16_t unit) { (void)game; (void)unit; }
void BuildDataFeedLines(Game& game, int32_t seed) { (void)game; (void)seed; }
void DrawDataFeed(Game& game, int16_t unit) { (void)game; (void)unit; }
