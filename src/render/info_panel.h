// The selected-unit information panel ("Oscillographic DataFeed"): read-out and decoration only.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Game;
struct View;

inline constexpr int kDataFeedLineCount = 40;  // lines 1..40; entry 0 stays empty

// One text of the panel as it was drawn.
struct DataFeedText {
  std::string Text;
  int16_t X = 0;
  int16_t Y = 0;
  uint32_t Colour = 0;
  uint8_t Flags = 0;
};

struct InfoPanelState {
  // The camera step follows DataFeedUnit while DataFeedOpen is set and clears DataFeedOpen on a
  // scroll; removing the unit from the table closes the panel too.
  int16_t DataFeedOpen = 0;  // -1 while the panel is shown
  int16_t DataFeedUnit = 0;  // unit shown in the panel
  std::array<std::string, kDataFeedLineCount + 1> DataFeedLines{};  // built once at start-up
};

// Opens the panel on unit u, or for u <= 0 on a random selected unit of the human player.
void OpenDataFeed(Game& game, int16_t unit);
// Reseeds the game's generator with seed and builds the 40 code lines from it.
void BuildDataFeedLines(Game& game, int32_t seed);
// Whether the panel has a unit to show: one inside the table whose type is known.
bool DataFeedShows(const Game& game, int16_t unit);
// Every frame the panel shows a unit, the game's generator is reseeded from the time of day, which
// changes every later draw of Rnd. It runs where the panel is drawn, right before the picture,
// and runs the same whether the picture is drawn or not.
void DataFeedReseedStep(Game& game);
// Draws the panel for unit u; called by the frame renderer while DataFeedOpen is set.
void DrawDataFeed(const Game& game, View& view, int16_t unit);

