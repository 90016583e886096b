// The replay viewer's timeline bar along the bottom of the picture: game time and length, how
// far the replay has been read, where each side fell, and the playback speed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/surface.h"

inline constexpr int kTimelineTop = 580;      // the bar covers rows 580..599
inline constexpr int kTimelineTrackLeft = 150;  // the track: columns 150..689
inline constexpr int kTimelineTrackRight = 689;

struct TimelineMark {
  int64_t Frame = 0;
  uint32_t Colour = 0;  // the fallen side's colour
};

struct TimelineView {
  int64_t Frame = 0;   // the frame shown
  int64_t Length = 0;  // the recording's last frame
  int64_t FirstGameFrame = 0;  // the game's own frames before the recording began (a loaded game): the times shown count them
  int64_t Read = 0;    // frames read ahead so far: a jump up to here is quick
  std::vector<TimelineMark> Falls;
  std::string Speed;   // "1x", "1/4x", "max", ...
  bool Paused = false;
  int Following = 0;   // the side the view follows, 0: the recorded view
};

// Game time as minutes and seconds, "m:ss", at 40 frames a second.
std::string TimelineTimeText(int64_t frame);
void DrawTimeline(Surface& surface, const TimelineView& view);
// The frame a click at column x of the bar asks for, clamped to 0..length.
int64_t TimelineFrameAt(int x, int64_t length);
