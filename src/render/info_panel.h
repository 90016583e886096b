// The selected-unit information panel ("Oscillographic DataFeed"): its drawing, read-out and
// decoration only. What the panel does to the game is the rules' (control/data_feed.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Game;
struct View;

// One text of the panel as it was drawn.
struct DataFeedText {
  std::string Text;
  int16_t X = 0;
  int16_t Y = 0;
  uint32_t Colour = 0;
  uint8_t Flags = 0;
};

// Draws the panel for unit u; called by the frame renderer while DataFeedOpen is set.
void DrawDataFeed(const Game& game, View& view, int16_t unit);

