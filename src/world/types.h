// Small shared value types: points and spheres in world or screen space.
#pragma once
#include <cstdint>

// A point or vector. World space: x and y on the ground (0..10000), z the altitude.
// Screen space: x the column, y the row of an object's body, z the row of its ground point.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// A ball used for quark fields, blast areas and mission areas.
struct Sphere {
  Vec3 Centre;
  int16_t Radius = 0;  // world units
};

// Flags of DrawText and of messages: 1 bold, 2 italic, 4 right-aligned, 8 y is the bottom,
// 16 centred on x (overrides 4 and 8).
enum TextFlag : uint8_t {
  TextBold = 1,
  TextItalic = 2,
  TextRightAligned = 4,
  TextBottom = 8,
  TextCentred = 16,
};
