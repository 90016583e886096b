// The player's aids over the battlefield: a minimap of the whole map, a status line with the
// human's core health, tech level and money, and the alert of the core under attack. Drawn
// only when the view asks for them (View::Interface), so that the game's own picture is kept.
#pragma once
#include <cstdint>

struct Game;
struct View;
struct Vec3;

// Where the minimap's map lies on the screen, in pixels (inclusive), and its frame around it.
struct MinimapPlace {
  int Left = 616, Top = 460, Size = 128;  // the map: Size x Size pixels for the whole battlefield
  int PanelLeft = 612, PanelTop = 442, PanelRight = 747, PanelBottom = 591;
};
inline constexpr MinimapPlace kMinimap{};
// The same, drawn `rows` higher (the replay viewer's timeline takes the bottom rows).
constexpr MinimapPlace LiftedMinimap(int rows) {
  return {.Left = kMinimap.Left, .Top = kMinimap.Top - rows, .Size = kMinimap.Size, .PanelLeft = kMinimap.PanelLeft,
          .PanelTop = kMinimap.PanelTop - rows, .PanelRight = kMinimap.PanelRight,
          .PanelBottom = kMinimap.PanelBottom - rows};
}

// Frames after an alert during which "Core under attack" shows and the ping spreads.
inline constexpr int64_t kAlertShownFrames = 120;

// True when the screen point lies on the minimap's map.
bool OnMinimap(double x, double y, const MinimapPlace& place = kMinimap);
// The ground point under a screen point on the minimap (clamped to the battlefield).
Vec3 MinimapToWorld(const Game& game, double x, double y, const MinimapPlace& place = kMinimap);

// The colour of a side's units on the minimap, in the end screen's table and plots: the light
// shade of the player's colours, which reads on the dark panels (the full blue of the human's
// units does not).
uint32_t SideColour(const Game& game, uint8_t owner);

// The status line, the alert and, when shown, the minimap, at the view's place and for the view's
// side (View::AidsLift, View::AidsSide); under the cursor.
void DrawOverview(const Game& game, View& view);
