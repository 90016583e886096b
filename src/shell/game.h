// The game state: every table, the clocks, the random generators, the camera, the input
// snapshot and command state; everything the rules read and write, and everything saved and
// hashed. Each subsystem keeps its part in a state record of its own header; Game joins them,
// so `game.Units` and `game.FrameCount` are plain members. What only the picture uses is the
// view's (render/view.h). Two games can run side by side.
#pragma once

#include "audio/sound.h"
#include "control/buttons.h"
#include "control/computer_players.h"
#include "control/input.h"
#include "control/mouse.h"
#include "control/players.h"
#include "control/seats.h"
#include "control/targeting.h"
#include "control/squads.h"
#include "render/burst_types.h"
#include "render/camera.h"
#include "render/effects.h"
#include "render/frame_renderer.h"
#include "render/info_panel.h"
#include "render/pictures.h"
#include "render/surface.h"
#include "render/unit_drawing.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "sim/projectiles.h"
#include "sim/meteors.h"
#include "sim/quark_blobs.h"
#include "sim/weapons.h"
#include "world/math.h"
#include "world/messages.h"
#include "world/names.h"
#include "world/random.h"
#include "world/tables.h"
#include "world/unit_types.h"
#include "world/targeters.h"
#include "world/unit_grid.h"
#include "world/units.h"

class Platform;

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
              SeatState {
  // The operating system: not game state. Null in tests that need no input, clock or window.
  Platform* platform = nullptr;
};

// The random draw of the game rules, uniform in [0, 1).
inline float Rnd(Game& game) { return game.GameRandom.Uniform(); }
