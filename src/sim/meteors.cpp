// Meteors falling onto the battlefield and the map markers that announce them.
#include "sim/meteors.h"

#include <string>

#include "world/sound_events.h"
#include "sim/effects.h"
#include "shell/game.h"
#include "sim/projectiles.h"
#include "sim/quark_blobs.h"
#include "world/math.h"
#include "world/messages.h"
#include "world/units.h"

namespace {

constexpr float kMeteorStartHeight = 5000.0f;
constexpr int16_t kMeteorTrailBurst = 6;  // pale yellow sparks
constexpr int16_t kImpactRadius = 300;
constexpr int16_t kImpactDamage = 2000;   // at the centre, falling to 0 at the edge
constexpr int16_t kImpactDamageKind = 1;
constexpr float kImpactScatter = 5.0f;
constexpr uint8_t kImpactShake = 50;
constexpr int16_t kWarningMarkerLife = 200;  // frames

// The headline look of both meteor messages: red, large, at the middle of the view.
constexpr MessageParams kMeteorMessage{.Life = 100,
                                       .X = 350,
                                       .Y = 300,
                                       .Size = 10,
                                       .Colour = 0x0000FF,
                                       .Fade = 0.01f,
                                       .Flags = TextBold | TextRightAligned};

// The first free slot of 1..last-1; with all of them taken the last slot is reused.
template <typename Table>
int16_t FirstFreeSlot(const Table& table, int last) {
  for (int index = 1; index < last; ++index) {
    if (table[static_cast<size_t>(index)].Active == 0) return static_cast<int16_t>(index);
  }
  return static_cast<int16_t>(last);
}

}  // namespace

void UpdateMeteors(Game& game) {
  for (int16_t index = 1; index <= kLastMeteor; ++index) {
    Meteor& meteor = game.Meteors[static_cast<size_t>(index)];
    if (meteor.Active == 0) continue;
    SpawnTypedBurst(game, meteor.Position, kMeteorTrailBurst);
    if (meteor.Delay <= 0) {
      meteor.Position = {ToFloat(static_cast<double>(meteor.Position.x) + meteor.Velocity.x),
                         ToFloat(static_cast<double>(meteor.Position.y) + meteor.Velocity.y),
                         ToFloat(static_cast<double>(meteor.Position.z) + meteor.Velocity.z)};
      if (meteor.Position.z < 0) MeteorImpact(game, index);
    } else {
      meteor.Delay = static_cast<int16_t>(meteor.Delay - 1);
    }
  }
}

void UpdateMarkers(Game& game) {
  for (int index = 1; index <= kLastMarker; ++index) {
    Marker& marker = game.Markers[static_cast<size_t>(index)];
    if (marker.Active == 0) continue;
    // A marker added with countdown n is shown for n frames. One added with 0 or less goes at
    // once instead of counting down through the whole 16-bit range.
    if (marker.Countdown <= 1) marker.Active = 0;
    marker.Countdown = static_cast<int16_t>(marker.Countdown - 1);
    if (marker.FollowUnit > 0) {
      const int16_t unit = marker.FollowUnit;
      if (unit <= game.UnitUpperBound && game.Units[unit].InUse != 0) {
        // The marker stays for as long as its unit lives.
        marker.Position = game.Units[unit].Position;
        marker.Countdown = 100;
      } else {
        marker.Active = 0;
      }
    }
  }
}

int16_t SpawnMeteor(Game& game, const Vec3& point) {
  const int16_t index = FirstFreeSlot(game.Meteors, kLastMeteor);
  Meteor& meteor = game.Meteors[static_cast<size_t>(index)];
  meteor = Meteor{};
  meteor.Active = -1;
  meteor.Velocity.x = ToFloat((Rnd(game) - 0.5) * 20.0 * 3.0);
  meteor.Velocity.y = ToFloat((Rnd(game) - 0.5) * 20.0 * 3.0);
  meteor.Velocity.z = ToFloat(-(Rnd(game) + 1.0) * 20.0 / 2.0);
  // Started this many frames of flight back along its path, it reaches the ground at the point.
  const double frames = Round(kMeteorStartHeight / -static_cast<double>(meteor.Velocity.z));
  meteor.Position.z = kMeteorStartHeight;
  meteor.Position.x = ToFloat(point.x - frames * meteor.Velocity.x);
  meteor.Position.y = ToFloat(point.y - frames * meteor.Velocity.y);
  meteor.Quarks = RoundToInt16(Rnd(game) * 10000.0 + 2000.0);
  return index;
}

void MeteorImpact(Game& game, int16_t index) {
  Meteor& meteor = game.Meteors[static_cast<size_t>(index)];
  const int32_t quarks = meteor.Quarks;
  meteor.Active = 0;
  meteor.Position.z = 0;
  const Vec3 ground = meteor.Position;
  DropQuarks(game, quarks, ground, kImpactScatter);
  BlastDamage(game, Sphere{.Centre = ground, .Radius = kImpactRadius}, kImpactDamage, kImpactDamageKind, 0.0f, 0);
  game.ShakeAmount = kImpactShake;
  EmitSoundAt(game, SoundKind::MeteorImpact, ground);
  AddMessage(game, "Meteor Impact!", kMeteorMessage);
}

void AddMarker(Game& game, const Vec3& position, std::string_view text, int16_t countdown, int16_t unit) {
  const int16_t index = FirstFreeSlot(game.Markers, kLastMarker);
  Marker& marker = game.Markers[static_cast<size_t>(index)];
  marker.Active = -1;
  marker.Text = std::string(text);
  marker.Countdown = countdown;
  marker.Position = position;
  marker.FollowUnit = unit;
}

void MeteorWarning(Game& game, const Vec3& point) {
  SpawnMeteor(game, point);
  EmitSoundAt(game, SoundKind::MeteorWarning, point);
  AddMessage(game, "Meteor On Collision Course", kMeteorMessage);
  AddMarker(game, point, "Impact", kWarningMarkerLife, 0);
}
