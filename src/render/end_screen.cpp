// The end screen, drawn with the game's own primitives over the picture of the world going on.
#include "render/end_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "control/game_statistics_state.h"
#include "render/overview.h"
#include "render/primitives.h"
#include "render/text.h"
#include "render/view.h"
#include "shell/game.h"

namespace {

// Paints the closing summary of a game: result, a table of tallies, three plots over time, a
// legend and the key hints, on an opaque panel. The list of sides that took part is built once and
// passed to the table, plots and legend, so all of them show the same players in the same order
// and colours. Each plot gets its quantity through a function that picks one number from a
// player's sample. The game is only read; positions are fixed pixels laid out around column 400.
constexpr uint32_t kPanelColour = Rgb(16, 20, 28);
constexpr uint32_t kFrameColour = Rgb(110, 120, 140);
constexpr uint32_t kVictoryColour = Rgb(255, 208, 64);
constexpr uint32_t kDefeatColour = Rgb(255, 80, 64);
constexpr uint32_t kTextColour = Rgb(225, 225, 225);
constexpr uint32_t kDimColour = Rgb(150, 150, 160);
constexpr uint32_t kAxisColour = Rgb(170, 170, 180);
constexpr uint32_t kGridColour = Rgb(48, 54, 66);

// Rounds to the nearest pixel, halves away from zero, and limits the result before narrowing:
// 40000 becomes 30000 instead of wrapping round to a negative int16_t.
int16_t Px(double value) { return static_cast<int16_t>(std::clamp(std::lround(value), -30000L, 30000L)); }

// The corners run round the rectangle, so neighbours in the array share an edge; another order
// would cross the outline.
void Box(Surface& screen, int left, int top, int right, int bottom, uint32_t outline) {
  const std::array<Vec3, 4> corners{Vec3{static_cast<float>(left), static_cast<float>(top), 0},
                                    Vec3{static_cast<float>(right), static_cast<float>(top), 0},
                                    Vec3{static_cast<float>(right), static_cast<float>(bottom), 0},
                                    Vec3{static_cast<float>(left), static_cast<float>(bottom), 0}};
  DrawQuad(screen, corners, 1, outline, 0, 0);
}

// Halves go up, so 2.5 gives "3". The cast to an integer keeps to_string from printing decimals.
std::string Whole(double value) { return std::to_string(static_cast<long long>(std::floor(value + 0.5))); }

// The players that took part, in player order.
std::vector<uint8_t> Sides(const Game& game) {
  std::vector<uint8_t> sides;
  // Counting starts at 1, so entry 0 of the tallies is never listed. The numbers returned index
  // both Tallies and Players.
  for (int player = 1; player <= kLastPlayer; ++player) {
    if (game.Statistics.Tallies[static_cast<size_t>(player)].TookPart) sides.push_back(static_cast<uint8_t>(player));
  }
  return sides;
}

void DrawTitle(const Game& game, Surface& screen) {
  const GameStatistics& statistics = game.Statistics;
  // Any result other than Victory is titled as a defeat.
  const bool victory = statistics.Result == GameResult::Victory;
  DrawText(screen, victory ? "Victory" : "Defeat", 400, 24, victory ? kVictoryColour : kDefeatColour, 28,
           TextBold | TextCentred);
  std::string line = "Game time " + GameTimeText(statistics.EndFrame);
  // Winner 0 stands for nobody, and the line then ends after the time.
  if (statistics.Winner != 0) line += "   -   " + game.Players[statistics.Winner].Name + " holds the field";
  DrawText(screen, line, 400, 68, kTextColour, 9, TextCentred);
}

void DrawTable(const Game& game, Surface& screen, const std::vector<uint8_t>& sides) {
  struct Column {
    const char* Header;
    int X;  // right edge of the numbers
    std::function<std::string(const PlayerTally&)> Value;
  };
  // Each entry ties a header to its right edge and to the function that prints its value, so
  // header and numbers stay aligned when a column is moved. A negative OutAtFrame means the player
  // never went out and prints as "-".
  const std::array<Column, 7> columns{{
      {"Built", 285, [](const PlayerTally& t) { return std::to_string(t.UnitsBuilt); }},
      {"Lost", 345, [](const PlayerTally& t) { return std::to_string(t.UnitsLost); }},
      {"Kills", 405, [](const PlayerTally& t) { return std::to_string(t.Kills); }},
      {"Quarks", 485, [](const PlayerTally& t) { return std::to_string(t.QuarksDelivered); }},
      {"Credits spent", 585, [](const PlayerTally& t) { return Whole(t.CreditsSpent); }},
      {"Top tech", 655, [](const PlayerTally& t) { return std::to_string(t.HighestTechLevel); }},
      {"Out at", 740, [](const PlayerTally& t) { return t.OutAtFrame < 0 ? std::string("-") : GameTimeText(t.OutAtFrame); }},
  }};
  constexpr int kHeaderY = 94, kFirstRowY = 112, kRowStep = 17, kNameX = 56;
  DrawText(screen, "Player", kNameX, kHeaderY, kDimColour, 8, TextBold);
  for (const Column& column : columns) DrawText(screen, column.Header, Px(column.X), kHeaderY, kDimColour, 8, TextBold | TextRightAligned);
  DrawLine(screen, {.X1 = kNameX, .Y1 = kHeaderY + 14, .X2 = 741, .Y2 = kHeaderY + 14,
      .Colour = kGridColour, .Width = 1});
  int y = kFirstRowY;
  for (const uint8_t side : sides) {
    const PlayerTally& tally = game.Statistics.Tallies[side];
    DrawText(screen, game.Players[side].Name, kNameX, Px(y), SideColour(game, side), 8, TextBold);
    for (const Column& column : columns) DrawText(screen, column.Value(tally), Px(column.X), Px(y), kTextColour, 8, TextRightAligned);
    y += kRowStep;
  }
}

// The rectangle spanned by the axes only. The title sits 20 pixels above it, the amounts to its
// left and the times below, so the caller must leave room around it.
struct PlotPlace {
  int Left, Top, Width, Height;
};

void DrawPlot(const Game& game, Surface& screen, const PlotPlace& place, const char* title,
              const std::vector<uint8_t>& sides, const std::function<double(const PlayerSample&)>& value) {
  const std::vector<StatisticsSample>& samples = game.Statistics.Samples;
  const int left = place.Left, top = place.Top, right = place.Left + place.Width, bottom = place.Top + place.Height;
  DrawText(screen, title, Px(left + place.Width / 2), Px(top - 20), kTextColour, 8, TextBold | TextCentred);
  // The maximum is taken over all sides, so their lines share one scale and can be compared.
  double highest = 0;
  for (const StatisticsSample& sample : samples) {
    for (const uint8_t side : sides) highest = std::max(highest, value(sample.Players[side]));
  }
  // At least 1 even when each value is 0, so pointY can divide by it.
  const int64_t axisTop = RoundAxisTop(highest);
  // The half line and the axes.
  DrawLine(screen, {.X1 = Px(left + 1), .Y1 = Px(top + place.Height / 2), .X2 = Px(right + 1), .Y2 = Px(top + place.Height / 2),
      .Colour = kGridColour, .Width = 1});
  DrawLine(screen, {.X1 = Px(left + 1), .Y1 = Px(top), .X2 = Px(right + 1), .Y2 = Px(top),
      .Colour = kGridColour, .Width = 1});
  DrawLine(screen, {.X1 = Px(left), .Y1 = Px(top), .X2 = Px(left), .Y2 = Px(bottom + 1),
      .Colour = kAxisColour, .Width = 1});
  DrawLine(screen, {.X1 = Px(left), .Y1 = Px(bottom), .X2 = Px(right + 1), .Y2 = Px(bottom),
      .Colour = kAxisColour, .Width = 1});
  // Five ticks at the quarters, rounded down: a width of 190 puts them at 0, 47, 95, 142 and 190.
  for (int tick = 0; tick <= 4; ++tick) {
    const int x = left + place.Width * tick / 4;
    DrawLine(screen, {.X1 = Px(x), .Y1 = Px(bottom), .X2 = Px(x), .Y2 = Px(bottom + 4),
        .Colour = kAxisColour, .Width = 1});
  }
  DrawText(screen, std::to_string(axisTop), Px(left - 4), Px(top - 6), kDimColour, 7, TextRightAligned);
  DrawText(screen, std::to_string(axisTop / 2), Px(left - 4), Px(top + place.Height / 2 - 6), kDimColour, 7, TextRightAligned);
  DrawText(screen, "0", Px(left - 4), Px(bottom - 6), kDimColour, 7, TextRightAligned);
  // The empty axes stay on screen; front() and back() below need at least one sample.
  if (samples.empty()) return;
  const int64_t first = samples.front().Frame;
  // With a single sample first and last would be equal, and pointX would divide by zero.
  const int64_t last = std::max(samples.back().Frame, first + 1);
  DrawText(screen, GameTimeText(first), Px(left), Px(bottom + 6), kDimColour, 7, 0);
  DrawText(screen, GameTimeText(last), Px(right), Px(bottom + 6), kDimColour, 7, TextRightAligned);
  const auto pointX = [&](int64_t frame) {
    return left + static_cast<double>(std::clamp(frame, first, last) - first) / static_cast<double>(last - first) * place.Width;
  };
  // Rows grow downwards, so amounts are subtracted from the bottom: 50 on an axis up to 200, in a
  // plot 170 high, lies 42.5 rows above it.
  const auto pointY = [&](double amount) {
    return bottom - std::clamp(amount / static_cast<double>(axisTop), 0.0, 1.0) * place.Height;
  };
  // At most two points a pixel column: an hour's samples draw as fast as a minute's.
  const size_t count = samples.size();
  const size_t points = std::min<size_t>(count, static_cast<size_t>(place.Width) * 2);
  for (const uint8_t side : sides) {
    const uint32_t colour = SideColour(game, side);
    double lastX = 0, lastY = 0;
    int64_t lastFrame = 0;
    // A side's line ends where it went out, instead of running on along the axis.
    const int64_t out = game.Statistics.Tallies[side].OutAtFrame;
    for (size_t point = 0; point < points; ++point) {
      // Spreads the points evenly and always hits both ends: for 1000 samples and 380 points,
      // point 1 takes sample 2 and point 379 takes sample 999. When all samples fit, index equals
      // point. A single point is handled apart, as points - 1 would be zero.
      const size_t index = points == 1 ? 0 : point * (count - 1) / (points - 1);
      const StatisticsSample& sample = samples[index];
      // Tests the sample drawn before, so the first one at or after the exit still gets its
      // segment: out at 130 with samples at 100, 120, 140 and 160 ends the line at 140.
      if (out >= 0 && point > 0 && lastFrame >= out) break;
      const double x = pointX(sample.Frame), y = pointY(value(sample.Players[side]));
      if (point == 0) {
        DrawPixel(screen, Px(x), Px(y), colour);
      } else {
        DrawLine(screen, {.X1 = Px(lastX), .Y1 = Px(lastY), .X2 = Px(x), .Y2 = Px(y), .Colour = colour, .Width = 1});
      }
      lastX = x;
      lastY = y;
      lastFrame = sample.Frame;
    }
    DrawPixel(screen, Px(lastX), Px(lastY), colour);  // a line leaves out its end point
  }
}

void DrawLegend(const Game& game, Surface& screen, const std::vector<uint8_t>& sides, int y) {
  constexpr int kSwatch = 18, kGap = 6, kSpacing = 28;
  int width = 0;
  for (const uint8_t side : sides) width += kSwatch + kGap + TextWidth(screen, game.Players[side].Name, 8, 0) + kSpacing;
  // The last entry's spacing is taken off before centring. Two names of 40 pixels give 184 - 28 =
  // 156, so x starts at 322.
  int x = 400 - (width - kSpacing) / 2;
  for (const uint8_t side : sides) {
    const uint32_t colour = SideColour(game, side);
    DrawLine(screen, {.X1 = Px(x), .Y1 = Px(y + 7), .X2 = Px(x + kSwatch), .Y2 = Px(y + 7),
        .Colour = colour, .Width = 2});
    DrawText(screen, game.Players[side].Name, Px(x + kSwatch + kGap), Px(y), colour, 8, 0);
    // Must add the same terms as the width sum above, or the legend drifts off centre.
    x += kSwatch + kGap + TextWidth(screen, game.Players[side].Name, 8, 0) + kSpacing;
  }
}

}  // namespace

// Gives the smallest of 1, 2, 5, 10, 20, 50 and so on that is not below the value: 0 gives 1, 230
// gives 500.
int64_t RoundAxisTop(double value) {
  int64_t power = 1;
  while (true) {
    for (const int64_t step : {1, 2, 5}) {
      if (static_cast<double>(step * power) >= value) return step * power;
    }
    // Stops before the products could overflow; a value beyond the steps tried gets the largest
    // integer.
    if (power > INT64_MAX / 100) return INT64_MAX;
    power *= 10;
  }
}

void DrawEndScreen(const Game& game, View& view) {
  Surface& screen = view.Screen;
  // The panel has to come first, since it covers whatever is inside its bounds.
  screen.FillRect(24, 14, 775, 585, kPanelColour);
  Box(screen, 24, 14, 775, 585, kFrameColour);
  const std::vector<uint8_t> sides = Sides(game);
  DrawTitle(game, screen);
  DrawTable(game, screen, sides);
  // The plots start 248 columns apart and are 190 wide, which leaves 58 for the amounts beside the
  // next axis.
  constexpr int kPlotTop = 232, kPlotHeight = 170, kPlotWidth = 190;
  DrawPlot(game, screen, {.Left = 78, .Top = kPlotTop, .Width = kPlotWidth, .Height = kPlotHeight}, "Army strength", sides,
           [](const PlayerSample& sample) { return static_cast<double>(sample.ArmyStrength); });
  DrawPlot(game, screen, {.Left = 326, .Top = kPlotTop, .Width = kPlotWidth, .Height = kPlotHeight}, "Credits", sides,
           [](const PlayerSample& sample) { return static_cast<double>(sample.Money); });
  DrawPlot(game, screen, {.Left = 574, .Top = kPlotTop, .Width = kPlotWidth, .Height = kPlotHeight}, "Units", sides,
           [](const PlayerSample& sample) { return static_cast<double>(sample.UnitCount); });
  DrawText(screen, "game time (minutes:seconds)", 400, kPlotTop + kPlotHeight + 22, kDimColour, 7, TextCentred);
  DrawLegend(game, screen, sides, kPlotTop + kPlotHeight + 42);
  // A network game goes on for the others: this player can only leave it.
  const char* const keys = game.HumanSeats != 0 ? "Escape  leave the game" : "N  new game          R  replay          Escape  quit";
  DrawText(screen, keys, 400, 516, kTextColour, 10, TextBold | TextCentred);
}
