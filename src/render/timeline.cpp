// The replay viewer's timeline bar.
#include "render/timeline.h"

#include <algorithm>

#include "render/primitives.h"
#include "world/types.h"

namespace {

// Paints the bar over the bottom rows of the surface and turns a click on it back into a frame.
// DrawTimeline lays the parts down back to front, so a later fill covers an earlier one. ColumnOf
// and TimelineFrameAt map over the same track in opposite directions and must change together.
constexpr uint32_t kBarColour = 0x201810;
constexpr uint32_t kTrackColour = 0x404040;
constexpr uint32_t kReadColour = 0x707070;
constexpr uint32_t kPlayedColour = 0xC0C0C0;
constexpr uint32_t kTextColour = 0xE0E0E0;
constexpr int kTrackRow = 589;

// Clamps the frame to the recording and scales it to the track, rounding down: frame 500 of 1000
// gives 500 * 539 / 1000 = 269, so column 419. An empty recording stays at the left end instead of
// dividing by zero.
int ColumnOf(int64_t frame, int64_t length) {
  if (length <= 0) return kTimelineTrackLeft;
  const int64_t width = kTimelineTrackRight - kTimelineTrackLeft;
  return kTimelineTrackLeft + static_cast<int>(std::clamp<int64_t>(frame, 0, length) * width / length);
}

}  // namespace

// Part seconds are dropped and negative frames count as 0: 2600 frames are 65 seconds, "1:05".
std::string TimelineTimeText(int64_t frame) {
  const int64_t seconds = std::max<int64_t>(frame, 0) / 40;
  const int64_t rest = seconds % 60;
  return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void DrawTimeline(Surface& surface, const TimelineView& view) {
  // Opaque, so that drawing it again over the last picture while paused leaves no trace.
  surface.FillRect(0, kTimelineTop, kScreenWidth - 1, kScreenHeight - 1, kBarColour);
  const std::string times =
      TimelineTimeText(view.FirstGameFrame + view.Frame) + " / " + TimelineTimeText(view.FirstGameFrame + view.Length);
  DrawText(surface, times, 8, kTimelineTop + 3, kTextColour, 8, 0);

  surface.FillRect(kTimelineTrackLeft, kTrackRow - 1, kTimelineTrackRight, kTrackRow + 1, kTrackColour);
  // Read goes under played; in the other order it would hide the played part.
  surface.FillRect(kTimelineTrackLeft, kTrackRow - 1, ColumnOf(view.Read, view.Length), kTrackRow + 1, kReadColour);
  surface.FillRect(kTimelineTrackLeft, kTrackRow - 1, ColumnOf(view.Frame, view.Length), kTrackRow + 1, kPlayedColour);
  for (const TimelineMark& fall : view.Falls) {
    const int column = ColumnOf(fall.Frame, view.Length);
    surface.FillRect(column - 1, kTimelineTop + 2, column + 1, kScreenHeight - 3, fall.Colour);
  }
  const int knob = ColumnOf(view.Frame, view.Length);
  surface.FillRect(knob - 2, kTimelineTop + 4, knob + 2, kScreenHeight - 5, 0xFFFFFF);

  std::string state = view.Paused ? "Paused" : view.Speed;
  if (view.Following != 0) state += "  side " + std::to_string(view.Following);
  DrawText(surface, state, 700, kTimelineTop + 3, kTextColour, 8, TextBold);
}

// Adding half the width rounds to the nearest frame; column 689 gives exactly the length.
int64_t TimelineFrameAt(int x, int64_t length) {
  const int64_t width = kTimelineTrackRight - kTimelineTrackLeft;
  const int64_t column = std::clamp<int64_t>(x - kTimelineTrackLeft, 0, width);
  return (column * length + width / 2) / width;
}
