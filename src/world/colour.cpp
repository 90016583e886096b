// Colour arithmetic: blending, splitting and the red/blue swap.
#include "world/colour.h"

#include <algorithm>
#include <cmath>

#include "world/math.h"

uint32_t Blend(uint32_t colourA, uint32_t colourB, float t) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (colourA >> shift) & 0xFF;
    const double b = (colourB >> shift) & 0xFF;
    // A fade that overshoots 0..1 by a step would leave the channel range (and converting a
    // negative value would be undefined): such a channel stays at its end of the range.
    const double channel = std::clamp(Round(t * a + (1.0 - t) * b), 0.0, 255.0);
    result |= static_cast<uint32_t>(channel) << shift;
  }
  return result;
}

ColourChannels SplitColour(uint32_t colour) {
  return {static_cast<uint8_t>(colour / 65536), static_cast<uint8_t>((colour / 256) % 256),
          static_cast<uint8_t>(colour % 256)};
}

uint32_t SwapRedBlue(uint32_t colour) {
  const ColourChannels channels = SplitColour(colour);
  return channels.Blue + 256u * channels.Green + 65536u * channels.Red;
}
