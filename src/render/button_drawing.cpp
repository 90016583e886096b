// Drawing one button of the button table: its face in the colours of its state, the unit figure
// on it, the large preview of the hovered unit type, and its caption.
#include "render/button_drawing.h"

#include <array>

#include "control/buttons_state.h"
#include "control/input_state.h"
#include "render/primitives.h"
#include "render/unit_drawing.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/types.h"

namespace {

constexpr uint32_t kCaptionColour = 0xFFFFFF;
constexpr uint8_t kCaptionSize = 7;
constexpr int16_t kStillHeading = 45;
constexpr Vec3 kPreviewCentre{30, 80, 0};
constexpr float kPreviewScale = 2.0f;

}  // namespace

ButtonDrawState ButtonStateOf(const Game& game, uint8_t index) {
  const Button& button = game.ButtonTable[index];
  if (button.Lit == 0) return ButtonNormal;
  // Each button under the cursor shows hovered, as when its hover test ran right before it was
  // drawn; where buttons overlap, the click goes to the last one (the hover step's HoverButton).
  if (!CursorOverButton(game, index)) return ButtonLit;
  return game.MouseDown[0] != 0 ? ButtonPressed : ButtonHoveredState;
}

void DrawButton(const Game& game, View& view, uint8_t index) {
  if (index > kLastButton) return;
  const Button& button = game.ButtonTable[index];
  const ButtonDrawState state = ButtonStateOf(game, index);
  const bool active = state >= ButtonHoveredState;
  const double x = button.X, y = button.Y, width = button.Width, height = button.Height;
  const std::array<Vec3, 4> face = {{{ToFloat(x), ToFloat(y), 0},
                                     {ToFloat(x + width), ToFloat(y), 0},
                                     {ToFloat(x + width), ToFloat(y + height), 0},
                                     {ToFloat(x), ToFloat(y + height), 0}}};
  DrawQuad(view.Screen, face, 1, button.Colours[2 * state], true, button.Colours[2 * state + 1]);

  if (button.FigureType > 0 && button.FigureType < kUnitTypeCount) {
    Unit& icon = view.IconUnit;
    icon.Owner = game.HumanPlayer;
    icon.UnitType = static_cast<uint8_t>(button.FigureType);
    icon.Position.x = ToFloat(x + width / 2);
    icon.Position.y = ToFloat(y + height / 2);
    icon.InUse = 255;
    // Still at 45 degrees; turning 9 degrees a frame under the cursor. 1000 frames make 25 whole
    // turns, so the figure turns on smoothly when FrameCount wraps.
    icon.Heading = active ? static_cast<int16_t>((game.FrameCount % 40) * 9) : kStillHeading;
    DrawUnitIcon(game, view, icon.Position, 1.0f);
    if (active) {
      // The hovered type at double size beside the help lines, a degree a frame.
      icon.Heading = static_cast<int16_t>(game.FrameCount % 360);
      DrawUnitIcon(game, view, kPreviewCentre, kPreviewScale);
    }
  }

  if (button.Kind == ProductionButton || button.Kind == SquadButton) {
    DrawText(view.Screen, button.Caption, static_cast<int16_t>(button.X + button.Width),
             static_cast<int16_t>(button.Y + button.Height), kCaptionColour, kCaptionSize,
             TextRightAligned | TextBottom);
  }
}
