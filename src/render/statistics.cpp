// The statistics table of all players, shown while Tab is held.
#include "render/statistics.h"

#include <string>

#include "control/players_state.h"
#include "render/primitives.h"
#include "render/view.h"
#include "shell/game.h"

namespace {

// Draws a line of headings and then one row for each player whose InGame is set, with every text
// going through one helper so that headings and figures share size, style and centring.
constexpr uint32_t kHeaderGrey = 0x808080;
constexpr uint32_t kKillsGreen = 0x20DA20;
// The red share sits in the low byte, so 0x2020DA is red 218, green 32, blue 32.
constexpr uint32_t kLossesRed = 0x2020DA;
constexpr uint32_t kQuarksCyan = 0xFFFFA0;
// These are the middles of the columns, not their left edges, because the cells are drawn centred
// on x.
constexpr int16_t kNameColumn = 100, kKillsColumn = 300, kLossesColumn = 450, kQuarksColumn = 600;
constexpr uint8_t kTableTextSize = 10;
constexpr uint8_t kBoldCentred = TextBold | TextCentred;

void DrawCell(View& view, const std::string& text, int16_t x, int16_t y, uint32_t colour) {
  DrawText(view.Screen, text, x, y, colour, kTableTextSize, kBoldCentred);
}

}  // namespace

void DrawStatistics(const Game& game, View& view) {
  DrawCell(view, "Player:", kNameColumn, 50, kHeaderGrey);
  DrawCell(view, "Kills:", kKillsColumn, 50, kKillsGreen);
  DrawCell(view, "Losses:", kLossesColumn, 50, kLossesRed);
  DrawCell(view, "Quarks Harvested:", kQuarksColumn, 50, kQuarksCyan);
  // Rows keep their places by player number: a player out of the game leaves an empty row.
  for (int p = 1; p <= kLastPlayer; ++p) {
    const Player& player = game.Players[p];
    if (player.InGame == 0) continue;
    // Player 1 lands at y = 80, 30 pixels below the headings at 50, and player 2 at 110.
    const auto row = static_cast<int16_t>(30 * p + 50);
    DrawCell(view, player.IsComputer != 0 ? player.Name + " [AI]" : player.Name, kNameColumn, row, player.MainColour);
    DrawCell(view, std::to_string(player.Kills), kKillsColumn, row, kKillsGreen);
    DrawCell(view, std::to_string(player.Losses), kLossesColumn, row, kLossesRed);
    DrawCell(view, std::to_string(player.QuarksDelivered), kQuarksColumn, row, kQuarksCyan);
  }
}
