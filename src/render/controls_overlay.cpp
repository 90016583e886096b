// The F1 list of controls and the start hints, drawn with the game's own primitives.
#include "render/controls_overlay.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "control/controls.h"
#include "render/primitives.h"
#include "render/text.h"
#include "world/types.h"

namespace {

// Lays out two blocks of text on a surface: a full-screen panel listing the controls, and a small
// box of hints at the top. Both paint their box first and then text over it, walking a y position
// down the surface. Long text goes through one word wrapper that measures with the same size and
// style flags used for drawing, so measured and drawn widths agree. Sections are tables whose
// height depends on the wrapping, and each hands back the row where the next one starts.
constexpr uint32_t kPanelColour = 0x201810;    // near black, a touch of blue: dark on every ground
constexpr uint32_t kFrameColour = 0x807060;
constexpr uint32_t kTitleColour = 0xFFFFFF;
constexpr uint32_t kHeadingColour = 0x40D0FF;  // amber
constexpr uint32_t kInputColour = 0xFFFFFF;
constexpr uint32_t kEffectColour = 0xC8C8C8;
constexpr uint8_t kSize = 7;                   // the size of the game's own small texts

// Splits `text` into lines no wider than `width` pixels, at blanks.
std::vector<std::string> Wrapped(Surface& surface, const std::string& text, int width, uint8_t flags) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    // A word wider than `width` is not split: it gets a line of its own and sticks out. The test
    // for an empty line keeps such a word from pushing an empty line ahead of it. Empty text gives
    // no lines at all.
    if (!line.empty() && TextWidth(surface, longer, kSize, flags) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The edges are rectangles whose two rows or two columns are equal, which relies on FillRect
// including both bounds. They come after the panel, which would otherwise cover them.
void FillBox(Surface& surface, int left, int top, int right, int bottom) {
  surface.FillRect(left, top, right, bottom, kPanelColour);
  surface.FillRect(left, top, right, top, kFrameColour);
  surface.FillRect(left, bottom, right, bottom, kFrameColour);
  surface.FillRect(left, top, left, bottom, kFrameColour);
  surface.FillRect(right, top, right, bottom, kFrameColour);
}

// One section as a two-column table from (x, y) on; returns the row below it.
int DrawSection(Surface& surface, const ControlSection& section, int x, int y, int inputWidth, int width, int lineHeight) {
  std::string heading = section.Heading;
  // Headings must start with a lower-case ASCII letter, since the shift is applied unchecked:
  // "key" becomes "Key".
  if (!heading.empty()) heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
  DrawText(surface, heading, static_cast<int16_t>(x), static_cast<int16_t>(y), kHeadingColour, kSize, TextBold);
  y += lineHeight + 2;
  for (const ControlRow& row : section.Rows) {
    // The 6 pixels held back keep a full input line from touching the effect beside it: of 118
    // pixels, 112 are for text.
    const std::vector<std::string> inputs = Wrapped(surface, PlainControlText(row.Input), inputWidth - 6, TextBold);
    const std::vector<std::string> effects = Wrapped(surface, PlainControlText(row.Effect), width - inputWidth, 0);
    for (size_t line = 0; line < inputs.size(); ++line) {
      DrawText(surface, inputs[line], static_cast<int16_t>(x), static_cast<int16_t>(y + static_cast<int>(line) * lineHeight),
               kInputColour, kSize, TextBold);
    }
    for (size_t line = 0; line < effects.size(); ++line) {
      DrawText(surface, effects[line], static_cast<int16_t>(x + inputWidth),
               static_cast<int16_t>(y + static_cast<int>(line) * lineHeight), kEffectColour, kSize, 0);
    }
    // The taller cell sets the height of the row: one input line beside three effect lines of 8
    // pixels moves y by 3 * 8 + 3 = 27.
    y += static_cast<int>(std::max(inputs.size(), effects.size())) * lineHeight + 3;
  }
  return y + lineHeight / 2;
}

}  // namespace

void DrawControlsOverlay(Surface& surface) {
  const int lineHeight = std::max(TextHeight(surface, kSize, 0), 8);
  FillBox(surface, 3, 3, kScreenWidth - 4, kScreenHeight - 4);
  DrawText(surface, "Controls", kScreenWidth / 2, 14, kTitleColour, 10, TextBold | TextCentred);
  const std::span<const ControlSection> sections = ControlSections();
  // Keys on the right, the mouse and the buttons on the left: the two columns come out about
  // as long as each other.
  constexpr int kColumnWidth = 378;
  // A row, not a column: the y at which the left column continues, handed on from section to
  // section and then to the paragraphs below.
  int left = 36;
  for (const ControlSection& section : sections) {
    if (std::string(section.Heading) == "key") continue;
    left = DrawSection(surface, section, 18, left, 118, kColumnWidth, lineHeight);
  }
  // The introduction is one paragraph, wrapped anew for the column.
  std::string introduction;
  // The pieces are joined by a blank because Wrapped breaks only there.
  for (const char* line : ControlsIntroduction()) {
    if (!introduction.empty()) introduction += ' ';
    introduction += PlainControlText(line);
  }
  for (const std::string& part : Wrapped(surface, introduction, kColumnWidth, 0)) {
    DrawText(surface, part, 18, static_cast<int16_t>(left), kEffectColour, kSize, 0);
    left += lineHeight;
  }
  left += lineHeight / 2;
  // These lines are not wrapped, so each has to fit the column as it stands.
  for (const char* line : ControlsClosing()) {
    DrawText(surface, PlainControlText(line), 18, static_cast<int16_t>(left), kEffectColour, kSize, 0);
    left += lineHeight;
  }
  for (const ControlSection& section : sections) {
    if (std::string(section.Heading) != "key") continue;
    DrawSection(surface, section, 404, 36, 118, kColumnWidth, lineHeight);
  }
  DrawText(surface, "Press any key to go back to the game", kScreenWidth / 2, kScreenHeight - 24, kHeadingColour, kSize,
           TextBold | TextCentred);
}

void DrawStartHints(Surface& surface, std::span<const std::string> lines) {
  // Without this an empty list would still leave a small framed box on the picture.
  if (lines.empty()) return;
  constexpr uint8_t kHintSize = 8;
  const int lineHeight = std::max(TextHeight(surface, kHintSize, 0), 9);
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, TextWidth(surface, line, kHintSize, TextBold));
  const int top = 6;
  // Two lines of 9 pixels give 6 + 4 + 18 + 2 = 30.
  const int bottom = top + 4 + lineHeight * static_cast<int>(lines.size()) + 2;
  FillBox(surface, kScreenWidth / 2 - width / 2 - 8, top, kScreenWidth / 2 + width / 2 + 8, bottom);
  int y = top + 4;
  for (const std::string& line : lines) {
    DrawText(surface, line, kScreenWidth / 2, static_cast<int16_t>(y), kTitleColour, kHintSize, TextBold | TextCentred);
    y += lineHeight;
  }
}
