// The minimap, the status line and the alert of the core under attack.
#include "render/overview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "control/game_statistics_state.h"
#include "render/primitives.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/unit_types.h"

namespace {

// Paints the aids straight from the game state into view.Screen, keeping nothing between calls.
// DrawOverview takes one MinimapPlace, shifted by the view's lift, and hands it to the status line
// and the minimap, so panel, map and text move together. Later shapes cover earlier ones, which
// makes the drawing order matter. MapScale ties world to screen both ways: MapX and MapY go out,
// MinimapToWorld comes back, and it must be given the place that was drawn. AlertRunning gates
// both the ping and the text, so they share one time window.
constexpr uint32_t kPanelColour = Rgb(18, 24, 20);
constexpr uint32_t kFrameColour = Rgb(120, 130, 120);
constexpr uint32_t kMapColour = Rgb(10, 52, 30);
constexpr uint32_t kViewFrameColour = Rgb(255, 255, 255);
constexpr uint32_t kQuarkColour = Rgb(160, 255, 255);
constexpr uint32_t kMeteorColour = Rgb(255, 160, 32);
constexpr uint32_t kMarkerColour = Rgb(0, 230, 230);
constexpr uint32_t kLabelColour = Rgb(200, 200, 200);
constexpr uint32_t kHealthy = Rgb(64, 255, 64);
constexpr uint32_t kHurt = Rgb(255, 230, 64);
constexpr uint32_t kCritical = Rgb(255, 64, 64);
constexpr uint32_t kTechColour = Rgb(255, 255, 255);
constexpr uint32_t kMoneyColour = Rgb(255, 208, 64);
constexpr uint32_t kAlertColour = Rgb(255, 64, 48);

// Clamping before the cast keeps a far-off coordinate from wrapping round in 16 bits: 40000
// becomes 30000, not a negative number.
int16_t Pixel(double value) { return static_cast<int16_t>(std::clamp(std::lround(value), -30000L, 30000L)); }

// Pixels per world unit, taken from the longer side for both axes so the map is not stretched. A
// 3200 by 1600 map gives 128 / 3200 = 0.04 and fills 128 by 64 pixels. The lower bound of 1 avoids
// dividing by zero on a map without size.
double MapScale(const Game& game) {
  return static_cast<double>(kMinimap.Size) / std::max<double>(1.0, std::max(game.MapMaxX, game.MapMaxY));
}

// The screen pixel of a ground point on the minimap.
int MapX(const Game& game, const MinimapPlace& place, double x) {
  // A point on the far edge of the longer side scales to 128, one past the last column, and is
  // held at 127; points off the map are pinned to its border.
  return place.Left + std::clamp(static_cast<int>(std::floor(x * MapScale(game))), 0, place.Size - 1);
}
int MapY(const Game& game, const MinimapPlace& place, double y) {
  return place.Top + std::clamp(static_cast<int>(std::floor(y * MapScale(game))), 0, place.Size - 1);
}

// The side whose aids the view shows: the human's, or the one the replay viewer follows.
uint8_t AidsSide(const Game& game, const View& view) {
  // The result indexes game.Players, so a side outside 1..kLastPlayer falls back to the human.
  return view.AidsSide >= 1 && view.AidsSide <= kLastPlayer ? view.AidsSide : game.HumanPlayer;
}

// A negative CoreAlertFrame means no alert, and EndFrame stays negative until the game ends. An
// alert at frame 1000 runs through frame 1119.
bool AlertRunning(const Game& game) {
  const GameStatistics& statistics = game.Statistics;
  return statistics.CoreAlertFrame >= 0 && statistics.GameFrames - statistics.CoreAlertFrame < kAlertShownFrames &&
         statistics.EndFrame < 0;
}

void DrawMinimap(const Game& game, View& view, const MinimapPlace& place) {
  Surface& screen = view.Screen;
  const uint8_t side = AidsSide(game, view);
  screen.FillRect(place.Left, place.Top, place.Left + place.Size - 1, place.Top + place.Size - 1,
                  kMapColour);
  for (const QuarkBlob& blob : game.QuarkBlobs) {
    if (blob.Active == 0) continue;
    screen.Set(MapX(game, place, blob.Position.x), MapY(game, place, blob.Position.y), kQuarkColour);
  }
  // Units count from 1 and UnitUpperBound is itself a valid index, hence the <=.
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse == 0) continue;
    // The minimap tells no more than the battlefield: a cloaked enemy is not on it.
    if (unit.Cloaked != 0 && unit.Owner != side) continue;
    const int x = MapX(game, place, unit.Position.x), y = MapY(game, place, unit.Position.y);
    const uint32_t colour = SideColour(game, unit.Owner);
    if (unit.UnitType == CoreType) {
      // A core is a 5 by 5 block that may pass the map's edge by two pixels; the panel's margin is
      // wide enough to hold that.
      screen.FillRect(x - 2, y - 2, x + 2, y + 2, colour);
    } else {
      // Other units are 2 by 2, trimmed at the map's right and bottom edges.
      screen.FillRect(x, y, std::min(x + 1, place.Left + place.Size - 1),
                      std::min(y + 1, place.Top + place.Size - 1), colour);
    }
  }
  for (size_t index = 1; index < game.Meteors.size(); ++index) {
    const Meteor& meteor = game.Meteors[index];
    if (meteor.Active == 0) continue;
    const int x = MapX(game, place, meteor.Position.x), y = MapY(game, place, meteor.Position.y);
    // DrawLine leaves out its end point, so ending at +4 lights -3 to +3 and the cross is
    // symmetrical.
    DrawLine(screen, {.X1 = Pixel(x - 3), .Y1 = Pixel(y - 3), .X2 = Pixel(x + 4), .Y2 = Pixel(y + 4),
        .Colour = kMeteorColour, .Width = 1});
    DrawLine(screen, {.X1 = Pixel(x - 3), .Y1 = Pixel(y + 3), .X2 = Pixel(x + 4), .Y2 = Pixel(y - 4),
        .Colour = kMeteorColour, .Width = 1});
  }
  for (size_t index = 1; index < game.Markers.size(); ++index) {
    const Marker& marker = game.Markers[index];
    if (marker.Active == 0) continue;
    DrawEllipse(screen, {.X = Pixel(MapX(game, place, marker.Position.x)), .Y = Pixel(MapY(game, place, marker.Position.y)),
        .Size = 7, .Width = 1, .Colour = kMarkerColour, .Aspect = 1.0f, .Filled = false, .FillColour = 0});
  }
  // The part of the battlefield the screen shows: 800 world units across, 600 rows deep.
  const double scale = MapScale(game);
  // A smaller ViewScale shows more ground: at 0.5 the screen's height covers twice as many world
  // units. Zero or less is treated as 1.
  const double depth = game.ViewScale > 0 ? kScreenHeight / static_cast<double>(game.ViewScale) : kScreenHeight;
  const int left = place.Left + static_cast<int>(std::floor(game.CameraX * scale));
  const int top = place.Top + static_cast<int>(std::floor(game.CameraY * scale));
  // The far edges stop at the map's last pixel, so a view reaching past the battlefield does not
  // draw across the panel's border.
  const int right = std::min(left + static_cast<int>(std::lround(kScreenWidth * scale)), place.Left + place.Size - 1);
  const int bottom = std::min(top + static_cast<int>(std::lround(depth * scale)), place.Top + place.Size - 1);
  const std::array<Vec3, 4> frame{Vec3{static_cast<float>(left), static_cast<float>(top), 0},
                                  Vec3{static_cast<float>(right), static_cast<float>(top), 0},
                                  Vec3{static_cast<float>(right), static_cast<float>(bottom), 0},
                                  Vec3{static_cast<float>(left), static_cast<float>(bottom), 0}};
  DrawQuad(screen, frame, 1, kViewFrameColour, 0, 0);
  // The ping: a ring spreading from the core for as long as the alert shows.
  if (AlertRunning(game) && game.Statistics.WatchedCore != 0) {
    const Unit& core = game.Units[static_cast<size_t>(game.Statistics.WatchedCore)];
    const int64_t age = game.Statistics.GameFrames - game.Statistics.CoreAlertFrame;
    // The ring restarts every 40 frames, three times in one alert. Multiplying before dividing
    // keeps the integer steps fine: age 20 gives 6 + 18 = 24, age 39 gives 41.
    const int16_t size = static_cast<int16_t>(6 + (age % 40) * 36 / 40);
    DrawEllipse(screen, {.X = Pixel(MapX(game, place, core.Position.x)), .Y = Pixel(MapY(game, place, core.Position.y)),
        .Size = size, .Width = 1, .Colour = kAlertColour, .Aspect = 1.0f, .Filled = false, .FillColour = 0});
  }
}

void DrawStatusLine(const Game& game, View& view, const MinimapPlace& place) {
  Surface& screen = view.Screen;
  const Player& human = game.Players[AidsSide(game, view)];
  // These values stand for a lost core and remain unless every check below passes.
  std::string core = "Core out";
  uint32_t coreColour = kCritical;
  const int16_t coreUnit = human.CoreUnit;
  // The range tests come before the lookup, so an invalid CoreUnit never indexes Units.
  if (human.InGame != 0 && coreUnit >= 1 && coreUnit <= game.UnitUpperBound &&
      game.Units[static_cast<size_t>(coreUnit)].InUse != 0) {
    const Unit& unit = game.Units[static_cast<size_t>(coreUnit)];
    const double most = std::max<double>(1, game.UnitTypes[unit.UnitType].MaxHitPoints);
    const long percent = std::clamp(std::lround(100.0 * unit.HitPoints / most), 0L, 100L);
    core = "Core " + std::to_string(percent) + "%";
    // The colour follows the rounded figure, so it agrees with the text: 119 of 200 points is
    // 59.5, shown as 60% and healthy.
    coreColour = percent >= 60 ? kHealthy : percent >= 30 ? kHurt : kCritical;
  }
  const std::string tech = "Tech " + std::to_string(human.TechLevel);
  // Rounding down avoids showing money the player lacks: 99.9 reads 99, and a debt reads 0.
  const std::string money = std::to_string(static_cast<long long>(std::floor(std::max(0.0f, human.Money))));
  const int y = place.PanelTop + 3;
  DrawText(screen, core, static_cast<int16_t>(place.PanelLeft + 4), static_cast<int16_t>(y), coreColour, 7, TextBold);
  DrawText(screen, tech, static_cast<int16_t>((place.PanelLeft + place.PanelRight) / 2 + 8), static_cast<int16_t>(y),
           kTechColour, 7, TextCentred);
  DrawText(screen, money, static_cast<int16_t>(place.PanelRight - 3), static_cast<int16_t>(y), kMoneyColour, 7,
           TextRightAligned | TextBold);
}

void DrawAlert(const Game& game, View& view) {
  // The blink below follows GameFrames, not the alert's age: 14 frames on, 6 off. An alert raised
  // at frame 1015 first shows its text at 1020.
  if (!AlertRunning(game)) return;
  // Blinks twice a second, and is gone after three seconds.
  if (game.Statistics.GameFrames % 20 >= 14) return;
  // The black copy, two pixels down and right, must go first to lie behind the coloured text as a
  // shadow.
  DrawText(view.Screen, "Core under attack", 402, 122, Rgb(0, 0, 0), 12, TextBold | TextCentred);
  DrawText(view.Screen, "Core under attack", 400, 120, kAlertColour, 12, TextBold | TextCentred);
}

}  // namespace

// Owners outside the player range get the neutral label grey instead of indexing past the players.
uint32_t SideColour(const Game& game, uint8_t owner) {
  if (owner < 1 || owner > kLastPlayer) return kLabelColour;
  return game.Players[owner].Palette[1];
}

// The far edges are excluded: with the default place, x = 743.9 is on the map and 744 is not.
bool OnMinimap(double x, double y, const MinimapPlace& place) {
  return x >= place.Left && x < place.Left + place.Size && y >= place.Top && y < place.Top + place.Size;
}

Vec3 MinimapToWorld(const Game& game, double x, double y, const MinimapPlace& place) {
  const double scale = MapScale(game);
  // The half pixel aims at the pixel's centre, so mapping the result back lands on the same pixel.
  // At scale 0.04, column 616 gives 0.5 / 0.04 = 12.5. On the shorter axis, the bare part of the
  // square clamps to the map's edge.
  const double worldX = std::clamp((x - place.Left + 0.5) / scale, 0.0, static_cast<double>(game.MapMaxX));
  const double worldY = std::clamp((y - place.Top + 0.5) / scale, 0.0, static_cast<double>(game.MapMaxY));
  return Vec3{static_cast<float>(worldX), static_cast<float>(worldY), 0};
}

void DrawOverview(const Game& game, View& view) {
  if (!view.Interface) return;
  Surface& screen = view.Screen;
  const MinimapPlace place = LiftedMinimap(view.AidsLift);
  // With the minimap hidden, the panel shrinks to the strip that holds the status line.
  const int bottom = view.MinimapShown ? place.PanelBottom : place.PanelTop + 15;
  screen.FillRect(place.PanelLeft, place.PanelTop, place.PanelRight, bottom, kPanelColour);
  const std::array<Vec3, 4> frame{Vec3{static_cast<float>(place.PanelLeft), static_cast<float>(place.PanelTop), 0},
                                  Vec3{static_cast<float>(place.PanelRight), static_cast<float>(place.PanelTop), 0},
                                  Vec3{static_cast<float>(place.PanelRight), static_cast<float>(bottom), 0},
                                  Vec3{static_cast<float>(place.PanelLeft), static_cast<float>(bottom), 0}};
  DrawQuad(screen, frame, 1, kFrameColour, 0, 0);
  DrawStatusLine(game, view, place);
  if (view.MinimapShown) DrawMinimap(game, view, place);
  // The alert comes last, over everything else, and shows even when the minimap is hidden; its
  // place on the screen is fixed and ignores the lift.
  DrawAlert(game, view);
}
