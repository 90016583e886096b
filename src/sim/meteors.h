// Meteors falling onto the battlefield and the map markers that announce them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/types.h"

struct Game;

struct Meteor {
  int16_t Active = 0;  // -1 while a meteor is falling
  Vec3 Position;       // starts at height 5000
  Vec3 Velocity;       // constant during the fall
  int16_t Quarks = 0;  // scattered at the point of impact
  int16_t Delay = 0;   // frames before it starts to move
};

struct Marker {
  int16_t Active = 0;      // -1 while the marker is shown
  Vec3 Position;
  int16_t FollowUnit = 0;  // unit it follows; 0 = none
  int16_t Countdown = 0;   // frames left
  std::string Text;        // its label
};

inline constexpr int kLastMeteor = 10;
inline constexpr int kLastMarker = 10;

struct MeteorState {
  std::array<Meteor, kLastMeteor + 1> Meteors{};  // indexed 1..10
  std::array<Marker, kLastMarker + 1> Markers{};  // indexed 1..10
};

// One frame of every falling meteor.
void UpdateMeteors(Game& game);
// Counts down the map markers and moves those that follow a unit.
void UpdateMarkers(Game& game);
// A meteor that will land on point; returns its index.
int16_t SpawnMeteor(Game& game, const Vec3& point);
// The meteor's landing: quarks scattered, a blast for every unit near, the view shaken, a message.
void MeteorImpact(Game& game, int16_t index);
// A labelled map marker for countdown frames, following unit when it is not 0.
void AddMarker(Game& game, const Vec3& position, std::string_view text, int16_t countdown, int16_t unit);
// A meteor sent at point, announced by a message and an "Impact" marker on the point.
void MeteorWarning(Game& game, const Vec3& point);
