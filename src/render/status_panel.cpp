// The human player's status texts: money, research and build bars, and the core's label.
#include "render/status_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "render/primitives.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/math.h"
#include "world/messages.h"

namespace {

constexpr uint32_t kMoneyColour = 0xFF0000;
constexpr uint32_t kBarBackColour = 0x808080;
constexpr uint32_t kResearchColour = 0xFFFFFF;
constexpr uint32_t kBuildColour = 0xFFFF00;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int16_t kBarStart = 550;
constexpr double kBarLength = 195;

// A filled box in one colour covers both of its corners, unlike a line, which leaves out its
// end point: a bar at 0 % is still one pixel long.
void FillBox(Surface& surface, int x1, int y1, int x2, int y2, uint32_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  surface.FillRect(x1, y1, x2, y2, colour);
}

// The right end of a progress line for a share 0..1 of the bar.
int BarEnd(double share) { return RoundToInt32(kBarStart + kBarLength * share); }

}  // namespace

void DrawStatusPanel(const Game& game, View& view) {
  Surface& screen = view.Screen;
  const Player& player = game.Players[game.HumanPlayer];
  const ProductionQueue& production = game.ProductionQueues[game.HumanPlayer];

  DrawText(screen, Str(static_cast<long long>(std::floor(static_cast<double>(player.Money)))), 795,
           25, kMoneyColour, 7, TextRightAligned);

  if (player.Researching != 0) {
    const int next = player.TechLevel + 1;
    const int16_t cost =
        next >= 0 && next < static_cast<int>(game.ResearchCost.size()) ? game.ResearchCost[next] : 0;
    // Research never runs toward a level without a price; were it to, the bar shows as full
    // instead of dividing by zero.
    const double share = cost != 0 ? 1.0 - static_cast<double>(player.ResearchLeft) / cost : 1.0;
    FillBox(screen, 548, 9, 747, 13, kBarBackColour);
    FillBox(screen, kBarStart, 11, BarEnd(share), 11, kResearchColour);
    DrawText(screen, "(" + std::to_string(next) + ")", 749, 5, kWhite, 7, 0);
  }

  if (production.Building != 0) {
    FillBox(screen, 548, 15, 747, 19, kBarBackColour);
    FillBox(screen, kBarStart, 17, BarEnd(production.Progress), 17, kBuildColour);
    DrawText(screen, Str(production.QueueCount), 548, 12, kBuildColour, 7, TextRightAligned);
    if (production.CurrentType < game.UnitTypes.size()) {
      DrawText(screen, game.UnitTypes[production.CurrentType].Name, 550, 20, kWhite, 7, 0);
    }
  }
}

void DrawConstructionLabel(const Game& game, View& view) {
  const Player& player = game.Players[game.HumanPlayer];
  const ProductionQueue& production = game.ProductionQueues[game.HumanPlayer];
  const double x = view.TempVec.x;
  const double y = view.TempVec.y;
  if (production.CurrentType != 0 && production.CurrentType < game.UnitTypes.size()) {
    const auto percent =
        static_cast<long long>(std::floor(static_cast<double>(production.Progress) * 100.0));
    DrawText(view.Screen, "Constructing " + game.UnitTypes[production.CurrentType].Name,
             RoundToInt16(x + 8), RoundToInt16(y - 11), player.MainColour, 7, 0);
    DrawText(view.Screen, " (" + Str(percent) + "% complete )", RoundToInt16(x + 8),
             RoundToInt16(y - 3), player.MainColour, 7, 0);
  } else {
    DrawText(view.Screen, "Ready", RoundToInt16(x + 10), RoundToInt16(y - 8), player.MainColour, 7,
             0);
  }
}
