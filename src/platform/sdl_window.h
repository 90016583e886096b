// How large the window shows the 800 x 600 picture. Kept free of SDL so the rule can be tested.
#pragma once

// Room left for the window's title bar and frame, which are not known before the window exists.
inline constexpr int kWindowFrameAllowance = 32;

// The integer factor the 800 x 600 picture is shown at: the one asked for, or else the largest
// that fits the usable desktop with the window's frame, and never less than 1.
constexpr int ChooseWindowScale(int requested, int desktopWidth, int desktopHeight) {
  if (requested > 0) return requested;
  const int byWidth = desktopWidth / 800;
  const int byHeight = (desktopHeight - kWindowFrameAllowance) / 600;
  const int scale = byWidth < byHeight ? byWidth : byHeight;
  return scale < 1 ? 1 : scale;
}
