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

// Everything the filter carries from one reading to the next. A replay that jumps to a frame
// puts it back with the game, so that a click or a key after the jump lands as it did in play.
struct InterfaceState {
  bool Minimap = true;        // shown
  uint8_t LastKeys[256]{};    // the keys as read last time, before anything was held back
  bool HeldBack[256]{};       // keys kept from the game until they are let go
  bool LastLeft = false;
  bool DraggingOnMap = false;
  bool ButtonsHeldBack[3]{};
};

class InterfacePlatform : public ForwardingPlatform {
 public:
  // Keeps references: `inner` and `game` must outlive the decorator; `view` may be null (no
  // picture). With `minimap` false the minimap starts hidden.
  InterfacePlatform(Platform& inner, Game& game, View* view, bool minimap);

  // While the end screen shows, N and R become requests and no key but Escape (which ends the
  // program, as in play) reaches the game; a key held then stays away from the game until it
  // is let go, so that the N of a new game does not rename a squad in it.
  void ReadKeyboard(uint8_t (&keys)[256]) override;
  // While the end screen shows the mouse is still for the game. A left press on the minimap
  // moves the view there, and so does dragging on from it; the game sees no press.
  void ReadMouse(MouseReading& mouse) override;
  void TakeProgramRequests(std::vector<ProgramRequest>& requests) override;

  bool MinimapShown() const { return state_.Minimap; }
  // The picture whose minimap the filter shows and hides (null: none); it is told at once.
  void SetView(View* view);
  // Between two frames: what the filter holds, and the same put back (its requests are taken).
  const InterfaceState& State() const { return state_; }
  void Restore(const InterfaceState& state);

 private:
  Game& game_;
  View* view_;
  InterfaceState state_;
  std::vector<ProgramRequest> requests_;
};
