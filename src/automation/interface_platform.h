// The player's aids that take input before the game reads it: the end screen's keys, F2 for the
// minimap and a click on the minimap. A decorator outside the recorder, so that a recording
// holds the keys and clicks themselves and a replay through the same aids does the same.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/platform.h"

struct Game;
struct View;

// F2: DirectInput code of the key that shows and hides the minimap (no rule of the game reads it).
inline constexpr int kMinimapKey = 60;
inline constexpr int kNewGameKey = 49;  // N
inline constexpr int kReplayKey = 19;   // R
inline constexpr int kEscapeKey = 1;

// Where the aids stand. In a game of one human a single decorator outside the recorder does it
// all. In a network game the minimap's key and clicks act on the game where every peer reads
// each seat's input, and so stay there, for every seat; the end screen is this player's own, so
// its hold on keys and buttons acts on this player's input before it goes to the others, and it
// asks for no new game or replay (one peer alone cannot leave a shared game).
enum class InterfaceRole : uint8_t {
  Game,        // the input as the game reads it, seat by seat
  LocalInput,  // a network game's own player's input before it is sent: the end screen alone
};

// What the filter carries from one reading to the next for one seat (players 1..3; a game of
// one human uses player 1's).
struct InterfaceSeatState {
  bool Minimap = true;        // shown
  uint8_t LastKeys[256]{};    // the keys as read last time, before anything was held back
  bool HeldBack[256]{};       // keys kept from the game until they are let go
  bool LastLeft = false;
  bool DraggingOnMap = false;
  bool ButtonsHeldBack[3]{};
};

// Everything the filter carries from one reading to the next, every seat's. A replay that jumps
// to a frame puts it back with the game, so that a click or a key after the jump lands as it did
// in play, on every seat of a network game's recording.
struct InterfaceState {
  InterfaceSeatState Seats[4];
  uint8_t Seat = 1;  // the seat whose readings come next
};

class InterfacePlatform : public ForwardingPlatform {
 public:
  // Keeps references: `inner` and `game` must outlive the decorator; `view` may be null (no
  // picture). With `minimap` false the minimap starts hidden.
  InterfacePlatform(Platform& inner, Game& game, View* view, bool minimap, InterfaceRole role = InterfaceRole::Game);

  // While the end screen shows, N and R become requests and no key but Escape (which ends the
  // program, as in play) reaches the game; a key held then stays away from the game until it
  // is let go, so that the N of a new game does not rename a squad in it.
  void ReadKeyboard(uint8_t (&keys)[256]) override;
  // While the end screen shows the mouse is still for the game. A left press on the minimap
  // moves the view there, and so does dragging on from it; the game sees no press.
  void ReadMouse(MouseReading& mouse) override;
  void TakeProgramRequests(std::vector<ProgramRequest>& requests) override;
  // The readings that follow are of player's seat, each seat with its own minimap and keys.
  void SelectInputSeat(uint8_t player) override;

  // Whether the minimap of this program's player (the view's seat) shows.
  bool MinimapShown() const;
  // The picture whose minimap the filter shows and hides (null: none); it is told at once.
  void SetView(View* view);
  // Between two frames: what the filter holds, and the same put back (its requests are taken).
  const InterfaceState& State() const { return state_; }
  void Restore(const InterfaceState& state);

 private:
  // Whether the end screen holds this reading: in a game of one human, or on a network
  // player's own input; never on the seats of a network game's shared input.
  bool EndScreenHolds() const;
  void ShowMinimapOfView();

  Game& game_;
  View* view_;
  InterfaceRole role_;
  InterfaceState state_;
  std::vector<ProgramRequest> requests_;
};
