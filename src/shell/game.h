// The one object that owns all state of a game: every table, the clocks, the random generators,
// the camera, the input snapshot and the framebuffer. Each subsystem keeps its part in a state
// record of its own header; Game joins them, so `game.Units`, `game.FrameCount` and
// `game.Screen` are all plain members. Two games can run side by side.
#pragma once

#include "audio/sound.h"
#include "control/buttons.h"
#include "control/computer_players.h"
#include "control/input.h"
#include "control/mouse.h"
#include "control/players.h"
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
              RendererState,
              UnitDrawingState,
              EffectState,
              InfoPanelState,
              PictureState,
              SurfaceState,
              SoundState {
  // The operating system: not game state. Null in tests that need no input, clock or window.
  Platform* platform = nullptr;
};

// The random draw of the game rules, uniform in [0, 1).
inline float Rnd(Game& game) { return game.GameRandom.Uniform(); }
