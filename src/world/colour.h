// Colour arithmetic on 0x00BBGGRR values: blending, splitting and the red/blue swap. The rules
// blend colours too (a shield dome fading into the ground, the buttons' faces), so this sits
// beside the other arithmetic, not with the drawing.
#pragma once
#include <cstdint>

struct ColourChannels {
  uint8_t Blue = 0;
  uint8_t Green = 0;
  uint8_t Red = 0;
};

// Each channel t * a + (1 - t) * b, rounded with ties to even; t in 0..1.
uint32_t Blend(uint32_t colourA, uint32_t colourB, float t);
ColourChannels SplitColour(uint32_t colour);
uint32_t SwapRedBlue(uint32_t colour);
