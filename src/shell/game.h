// The game state: every table, the clocks, the random generators, the camera, the input
// snapshot and command state; everything the rules read and write, and everything saved and
// hashed. Each subsystem keeps its part in a state record of its own header; Game joins them,
// so `game.Units` and `game.FrameCount` are plain members. What only the picture uses is the
// view's (render/view.h). Two games can run side by side.
#pragma once

#include "control/buttons_state.h"
#include "control/computer_players_state.h"
#include "control/data_feed_state.h"
#include "control/game_statistics_state.h"
#include "control/input_state.h"
#include "control/mouse_state.h"
#include "control/players_state.h"
#include "control/seats_state.h"
#include "control/squads_state.h"
#include "control/targeting_state.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "sim/burst_types.h"
#include "sim/effects.h"
#include "sim/meteors.h"
#include "sim/projectiles.h"
#include "sim/quark_blobs.h"
#include "sim/weapons.h"
#include "world/camera.h"
#include "world/input_source.h"
#include "world/math.h"
#include "world/messages.h"
#include "world/names.h"
#include "world/random.h"
#include "world/sound_events.h"
#include "world/tables.h"
#include "world/targeters.h"
#include "world/unit_grid.h"
#include "world/unit_types.h"
#include "world/units.h"

// The command state of one human seat beside HumanPlayer's (control/seats.h).
struct SeatRecord {
  uint8_t Player = 0;
  InputState Input;
  MouseState Mouse;
  ButtonState Buttons;
  CameraState Camera;
  InfoPanelState Panel;
};

struct Game : FrameState,
              MathState,
              TableState,
              RandomState,
              WorldConstants,
              MessageState,
              NameState,
              UnitTypeState,
              WeaponTypeState,
              FiringState,
              BurstTypeState,
              UnitState,
              UnitGridState,
              TargetersState,
              PlayerState,
              TargetingState,
              ComputerPlayerState,
              OpponentState,
              SquadState,
              ProjectileState,
              QuarkBlobState,
              MeteorState,
              InputState,
              MouseState,
              ButtonState,
              CameraState,
              EffectState,
              InfoPanelState,
              SoundState,
              GameStatisticsState,
              SeatState {
  // The machine as the rules read it (input snapshot, time of day): not game state. The main loop
  // is given a whole Platform here. Null in tests that need no input or clock.
  InputSource* platform = nullptr;
};

// The random draw of the game rules, uniform in [0, 1).
inline float Rnd(Game& game) { return game.GameRandom.Uniform(); }
