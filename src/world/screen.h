// The size of the picture the camera shows, in pixels: the rules aim the camera and test what is
// on screen by it, the renderer draws a framebuffer of that size.
#pragma once

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
