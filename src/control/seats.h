// Human seats: in a game of several humans each human side has its own command state (cursor,
// camera, selection buttons, hover, panel, name entry, area mode, drag, scroll). The game's own
// command fields always hold HumanPlayer's; every other human seat keeps its state in a record
// of its own, swapped into the game's fields while a step runs for that seat. A game of one
// human has no other seat and runs exactly as it always did.
#pragma once
#include <cstdint>
#include <string>

#include "control/seats_state.h"

struct Game;

// Whether a human plays the player now.
bool IsHumanSeat(const Game& game, int16_t player);
// Makes the game one of several humans: `humanSeats` has bit p set for every human player p. A
// seat new to the game starts with the command state HumanPlayer has at start-up, looking at its
// own core; a seat the game already has (a loaded network game) keeps its state, and one that no
// human takes now is the computer's.
void SetUpSeats(Game& game, uint8_t humanSeats);
// Hands a seat to the computer (its human left) or back to its human.
void SetSeatHuman(Game& game, uint8_t player, bool human);
// The seat's human left: the computer plays on for it, and everyone is told so.
void SeatLeaves(Game& game, uint8_t player);
// The seat's human came back and takes the side over from the computer.
void SeatReturns(Game& game, uint8_t player);
// The file a parted peer writes both games to when the host's save of `savedFrame` heals it.
std::string DesyncReportName(uint32_t savedFrame, uint8_t player);
// The player's game had parted and goes on from the host's save of `savedFrame`: every seat is
// told so, with the report's name, at the frame after it.
// Returns the notice's text.
std::string SeatResynchronised(Game& game, uint8_t player, uint32_t savedFrame);
// Tells every seat that the player paused the game, or resumed it.
void NoteSeatPause(Game& game, uint8_t player, bool paused);

// Swaps the command state of `player` into the game's fields and makes it HumanPlayer; returns
// what SwapSeatOut needs to undo it. A player without a seat record (HumanPlayer itself, or a
// computer player) changes nothing.
struct SeatSwap {
  int Index = -1;  // into OtherSeats; -1 = nothing swapped
  uint8_t Player = 0;  // HumanPlayer before the swap
};
SeatSwap SwapSeatIn(Game& game, uint8_t player);
void SwapSeatOut(Game& game, const SeatSwap& swap);

// Runs step with player's command state in the game's fields.
template <typename Step>
void WithSeat(Game& game, uint8_t player, Step&& step) {
  const SeatSwap swap = SwapSeatIn(game, player);
  step(game);
  SwapSeatOut(game, swap);
}

// The seat this program's player plays: LocalSeat, or HumanPlayer when none is set.
uint8_t LocalSeatOf(const Game& game);
// The cursor of that seat, where the game's own fields hold another seat's.
struct SeatCursor {
  float X = 0, Y = 0;
};
SeatCursor LocalCursor(const Game& game);

// The highest bit a seat can have.
inline constexpr int kLastSeatPlayer = 3;

// Bit p set for every human player p; in a game of one human, HumanPlayer's bit alone.
uint8_t HumanSeatBits(const Game& game);

// Runs step once for each human seat in player order, each with its own command state; in a game
// of one human once, for HumanPlayer, with nothing swapped.
template <typename Step>
void ForEachHumanSeat(Game& game, Step&& step) {
  const uint8_t seats = HumanSeatBits(game);
  for (int player = 1; player <= kLastSeatPlayer; ++player) {
    if ((seats >> player & 1) != 0) WithSeat(game, static_cast<uint8_t>(player), step);
  }
}
