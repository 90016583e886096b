// The record of the human seats of a game of several humans (control/seats.h has what is done
// with it). The game's own command fields always hold HumanPlayer's; every other human seat keeps
// its state in a record of its own.
#pragma once
#include <cstdint>
#include <vector>

struct SeatRecord;  // the command state of one seat (shell/game.h)

struct SeatState {
  // 0 in a game of one human (HumanPlayer alone); else bit p is set while player p is played by
  // a human, and the computer plays the others.
  uint8_t HumanSeats = 0;
  // The seats other than HumanPlayer's, in player order; a seat the computer took over keeps its
  // record, so that its human can take it back.
  std::vector<SeatRecord> OtherSeats;
  // Not game state: seats whose input asked to leave in this frame (Escape, the exit button).
  // With several humans one human's exit does not end the game of the others.
  uint8_t LeavingSeats = 0;
  // Not game state: the seat this program's player plays in a network game (its picture, its end
  // screen, its pointer); 0 = HumanPlayer, as in a game of one human and in a replay.
  uint8_t LocalSeat = 0;
};
