// The selected-unit information panel ("Oscillographic DataFeed"): the unit's read-out in one dim
// teal, its model turning as an icon, an oscilloscope trace, a scrolling column of code text, and
// markers in the world for its altitude, its steering point and its target.
#include "render/info_panel.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "control/players_state.h"
#include "control/data_feed_state.h"
#include "world/camera.h"
#include "sim/effects.h"
#include "render/primitives.h"
#include "render/unit_drawing.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/math.h"
#include "world/names.h"
#include "world/unit_types.h"
#include "world/units.h"

namespace {

constexpr uint32_t kPanelColour = 0x606000;
constexpr uint32_t kIconFill = 0x404000;
constexpr uint32_t kTargetIconColour = 0x006060;
constexpr uint32_t kTargetIconFill = 0x004040;
constexpr uint32_t kOwnTargetLine = 0x408040;
constexpr uint32_t kOtherTargetLine = 0x404080;
constexpr uint32_t kGroundLine = 0x303030;
constexpr uint8_t kTextSize = 6;

// Draws one text of the panel and notes it in the panel's text list.
void PanelText(View& view, std::string_view text, double x, double y, uint32_t colour = kPanelColour,
               uint8_t flags = 0) {
  const int16_t column = RoundToInt16(x);
  const int16_t row = RoundToInt16(y);
  DrawText(view.Screen, text, column, row, colour, kTextSize, flags);
  if (static_cast<size_t>(view.DataFeedTextCount) == view.DataFeedTexts.size()) view.DataFeedTexts.emplace_back();
  DataFeedText& entry = view.DataFeedTexts[static_cast<size_t>(view.DataFeedTextCount++)];
  entry.Text.assign(text);
  entry.X = column;
  entry.Y = row;
  entry.Colour = colour;
  entry.Flags = flags;
}

std::string Digits(long long value) { return std::to_string(value); }

// Speed is shown as its whole part, the heading in degrees: "Vector:5x270deg".
std::string VectorText(std::string_view label, const Unit& unit) {
  std::string text(label);
  text += Digits(static_cast<long long>(Floor(unit.Speed)));
  text += 'x';
  text += Digits(unit.Heading);
  text += "deg";
  return text;
}

uint32_t SteeringColour(int32_t order) {
  switch (order) {
    case Harvesting: return 0x703030;
    case PerformingAirstrike: return 0x707050;
    case Hunting: return 0x606060;
    case Attacking: return 0x006060;
    case LayingMines: return 0x905020;
    default: return kPanelColour;
  }
}

// A pulsing cyan, RGB(0, P, P).
uint32_t BracketColour(const Game& game) {
  const uint32_t pulse = game.Pulses[0].PulseValue;
  return (pulse << 8) | (pulse << 16);
}

const UnitType* TypeOf(const Game& game, const Unit& unit) {
  if (unit.UnitType >= game.UnitTypes.size()) return nullptr;
  return &game.UnitTypes[unit.UnitType];
}

void DrawIcon(const Game& game, View& view, uint8_t type, double x, double y, int16_t heading, uint32_t colour, uint32_t fill) {
  Unit& icon = view.IconUnit;
  icon.UnitType = type;
  icon.Position.x = ToFloat(x);
  icon.Position.y = ToFloat(y);
  icon.InUse = 255;
  icon.Heading = heading;
  DrawIconModel(game, view, icon.Position, colour, fill, 1.0f);
}

std::string_view ConditionWord(float percent) {
  if (percent >= 1.0f && percent <= 33.0f) return "Critical";
  if (percent >= 34.0f && percent <= 66.0f) return "Yellow";
  if (percent >= 67.0f && percent <= 98.0f) return "Green";
  if (percent >= 99.0f && percent <= 100.0f) return "Perfect";
  return "";  // between two ranges (33.5) or outside them: no word
}

std::string StatusLineText(const Game& game, const Unit& unit, const UnitType& type) {
  const int phase = game.FrameCount % 200;
  if (phase <= 50) return "Efficiency Classification: " + Digits(unit.Experience);
  if (phase <= 100) return "Confirmed Kills: " + Digits(unit.Kills);
  if (phase <= 150) return "";
  const float percent = ToFloat(static_cast<double>(unit.HitPoints) / type.MaxHitPoints * 100.0);
  return "Condition: " + std::string(ConditionWord(percent));
}

std::string DistanceText(float distance) {
  // The fewest significant digits, at most seven, that read back as the same 32-bit value,
  // written out positionally: a distance of 1000 reads "1000", never "1e+03".
  char buffer[64];
  int digits = 7;
  std::to_chars_result result{};
  for (int precision = 1; precision <= 7; ++precision) {
    result = std::to_chars(buffer, buffer + sizeof buffer, distance, std::chars_format::scientific, precision - 1);
    float back = 0;
    std::from_chars(buffer, result.ptr, back);
    if (back == distance) {
      digits = precision;
      break;
    }
  }
  const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t mark = scientific.find('e');
  if (mark == std::string_view::npos) return std::string(scientific);  // not a finite number
  std::string text;
  std::string mantissa;
  for (const char c : scientific.substr(0, mark)) {
    if (c == '-') {
      text += c;
    } else if (c != '.') {
      mantissa += c;
    }
  }
  std::string_view exponentText = scientific.substr(mark + 1);
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  if (exponent < 0) {
    text += "0.";
    text.append(static_cast<size_t>(-exponent - 1), '0');
    text += mantissa;
  } else if (exponent + 1 >= digits) {
    text += mantissa;
    text.append(static_cast<size_t>(exponent + 1 - digits), '0');
  } else {
    text += mantissa.substr(0, static_cast<size_t>(exponent + 1));
    text += '.';
    text += mantissa.substr(static_cast<size_t>(exponent + 1));
  }
  // No trailing zeros after the point, and no point without digits after it.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace

void DrawDataFeed(const Game& game, View& view, int16_t unit) {
  view.DataFeedTextCount = 0;
  if (!IsUnitIndex(game, unit)) return;
  const Unit& shown = game.Units[static_cast<size_t>(unit)];
  const UnitType* typeOfShown = TypeOf(game, shown);
  if (typeOfShown == nullptr) return;
  const UnitType& type = *typeOfShown;

  // The list beside the turning icon.
  if (type.DrawStyle == VectorModelStyle) {
    DrawIcon(game, view, shown.UnitType, 185, 200, static_cast<int16_t>((game.FrameCount % 40) * 9), kPanelColour, kIconFill);
  }
  PanelText(view, type.Name, 200, 200);
  PanelText(view, "Crew: " + Digits(type.CrewCount), 200, 210);
  PanelText(view, Marquee(game, type.Description, 20), 200, 220);
  PanelText(view, CommanderName(game, unit), 200, 230);
  PanelText(view, StatusLineText(game, shown, type), 200, 240);
  PanelText(view, VectorText("Vector:", shown), 200, 250);
  PanelText(view, PositionText(shown.Position), 200, 260);
  // Unit indices that are multiples of 40 show the empty entry 0.
  PanelText(view, "Code Frequency:" + game.DataFeedLines[static_cast<size_t>(unit % kDataFeedLineCount)] + "-" +
                      Digits(unit),
            200, 270);
  PanelText(view, "TargetSpecs:" + Digits(shown.OrderTarget), 200, 380);

  const int16_t target = shown.OrderTarget;
  // The target's texts read whatever its slot holds; a slot outside the table has nothing.
  const bool engaging = target >= 1 && shown.OrderPhase == TargetPhase && IsUnitIndex(game, target);
  const Unit* tracked = engaging ? &game.Units[static_cast<size_t>(target)] : nullptr;
  const UnitType* trackedType = tracked != nullptr ? TypeOf(game, *tracked) : nullptr;
  if (tracked != nullptr && trackedType != nullptr) {
    PanelText(view, VectorText("TVector:", *tracked), 200, 400);
    PanelText(view, "Target: " + std::string(trackedType->Name), 200, 390);
    if (trackedType->DrawStyle == VectorModelStyle) {
      DrawIcon(game, view, tracked->UnitType, 185, 380, static_cast<int16_t>(((game.FrameCount + target) % 40) * 9),
               kTargetIconColour, kTargetIconFill);
      DrawCornerBrackets(view.Screen, 185, 380, 18, 3, 1, BracketColour(game), 0.9f);
    }
  }

  // Markers in the world. Whether the unit itself is in view does not matter.
  Vec3 screen;
  ProjectPosition(game, shown.Position, screen);
  const double sx = Round(screen.x);
  const double body = Round(screen.y);
  const double ground = Round(screen.z);
  const double middle = (body + ground) / 2.0;

  if (shown.Position.z > 30.0f) {
    PanelText(view, "Altitude:" + Digits(static_cast<long long>(Floor(shown.Position.z))), sx - 14.0, middle);
    // Ranging ticks run from the middle of the gap towards the body and the ground point. A type
    // without a ceiling (a ground vehicle thrown up) has no tick period, so it shows no ticks.
    if (type.MaxAltitude > 0) {
      const int tick = (game.FrameCount * 6) % type.MaxAltitude;
      float half = ToFloat(tick / 2.0);
      if (half < 5.0f) half = 5.0f;
      if (shown.Position.z / 2.0 > half) {
        const int16_t left = RoundToInt16(sx - 3.0);
        const int16_t right = RoundToInt16(sx + 3.0);
        const int16_t below = RoundToInt16(middle + half);
        const int16_t above = RoundToInt16(middle - half);
        DrawLine(view.Screen, {.X1 = left, .Y1 = below, .X2 = right, .Y2 = below, .Colour = kPanelColour,
            .Width = 1});
        DrawLine(view.Screen, {.X1 = left, .Y1 = above, .X2 = right, .Y2 = above, .Colour = kPanelColour,
            .Width = 1});
      }
    }
  }

  Vec3 steering;
  if (ProjectPosition(game, shown.MovePoint, steering)) {
    const double mx = Round(steering.x);
    const double mbody = Round(steering.y);
    const double mground = Round(steering.z);
    const int16_t ringSize = RoundToInt16(game.Pulses[1].PulseValue / 40.0);
    DrawEllipse(view.Screen, {.X = RoundToInt16(mx), .Y = RoundToInt16(mbody), .Size = ringSize,
        .Width = 1, .Colour = kPanelColour, .Aspect = game.ViewScale});
    const uint32_t orderColour = SteeringColour(shown.Order);
    DrawLine(view.Screen, {.X1 = RoundToInt16(sx), .Y1 = RoundToInt16(ground), .X2 = RoundToInt16(mx),
        .Y2 = RoundToInt16(mground), .Colour = game.ShadowColour, .Width = 1});
    DrawLine(view.Screen, {.X1 = RoundToInt16(sx), .Y1 = RoundToInt16(body), .X2 = RoundToInt16(mx),
        .Y2 = RoundToInt16(mbody), .Colour = orderColour, .Width = 1});
    PanelText(view, PositionText(shown.MovePoint), mx + 5.0, mbody + 5.0, orderColour);
  }

  Vec3 targetScreen;
  if (tracked != nullptr && ProjectPosition(game, tracked->Position, targetScreen)) {
    const double tx = Round(targetScreen.x);
    const double tbody = Round(targetScreen.y);
    const double tground = Round(targetScreen.z);
    const float distance = Distance(shown.Position, tracked->Position, false);
    const uint32_t lineColour = tracked->Owner == game.HumanPlayer ? kOwnTargetLine : kOtherTargetLine;
    DrawLine(view.Screen, {.X1 = RoundToInt16(sx), .Y1 = RoundToInt16(ground), .X2 = RoundToInt16(tx),
        .Y2 = RoundToInt16(tground), .Colour = kGroundLine, .Width = 1});
    // The line at altitude runs one row above the two bodies.
    DrawLine(view.Screen, {.X1 = RoundToInt16(sx), .Y1 = RoundToInt16(body - 1.0), .X2 = RoundToInt16(tx),
        .Y2 = RoundToInt16(tbody - 1.0), .Colour = lineColour, .Width = 1});
    DrawCornerBrackets(view.Screen, RoundToInt16(tx), RoundToInt16(tbody), 15, 3, 1, BracketColour(game), 0.9f);
    PanelText(view, "Tracking target:", tx + 10.0, tbody - 10.0);
    PanelText(view, PositionText(shown.MovePoint), tx + 10.0, tbody);
    const std::string distanceText = "Dist: " + DistanceText(distance);
    PanelText(view, distanceText, tx + 10.0, tbody + 10.0);
    PanelText(view, distanceText, 200, 410);
  }

  // Panel furniture: the trace, the scrolling caption level with "TargetSpecs:", the code column.
  DrawScopeTrace(view.Screen, view.StrokeRandom, {.X1 = 340, .X2 = 460, .Y = 400,
      .ColourFrom = kPanelColour, .ColourTo = kPanelColour, .Width = 1, .Segments = kScopeTraceSegments,
      .Amplitude = 10});
  PanelText(view, Marquee(game, "Oscillographic DataFeed", 10), 440, 380, kPanelColour, 4);
  for (int i = 1; i <= kDataFeedLineCount; ++i) {
    int row = game.FrameCount % kDataFeedLineCount + i;
    if (row > kDataFeedLineCount) row -= kDataFeedLineCount;
    PanelText(view, game.DataFeedLines[static_cast<size_t>(i)], 600, 200 + 8 * row);
  }
}
