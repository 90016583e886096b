// The information panel's records (which unit it follows, its code lines) and its read-only query.
// What changes them is in control/data_feed.h; the game state joins
// these records, and the picture reads them as const.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Game;

inline constexpr int kDataFeedLineCount = 40;  // lines 1..40; entry 0 stays empty

struct InfoPanelState {
  // The camera step follows DataFeedUnit while DataFeedOpen is set and clears DataFeedOpen on a
  // scroll; removing the unit from the table closes the panel too.
  int16_t DataFeedOpen = 0;  // -1 while the panel is shown
  int16_t DataFeedUnit = 0;  // unit shown in the panel
  std::array<std::string, kDataFeedLineCount + 1> DataFeedLines{};  // built once at start-up
};

// Whether the panel has a unit to show: one inside the table whose type is known.
bool DataFeedShows(const Game& game, int16_t unit);
