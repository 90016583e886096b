// Floating text messages.
#include "world/messages.h"

#include <cstdio>

#include "shell/game.h"

// Keeps floating texts in a fixed array of slots: adding one fills the lowest inactive slot, or
// overwrites the overflow slot when the others are taken, and each step then drifts, fades and
// ages the active ones.
int FindFreeMessageSlot(const Game& game) {
  for (int slot = 0; slot < kOverflowMessageSlot; ++slot) {
    if (game.Messages[slot].Active == 0) return slot;
  }
  return kOverflowMessageSlot;
}

void AddMessage(Game& game, std::string_view text, const MessageParams& params) {
  Message& message = game.Messages[FindFreeMessageSlot(game)];
  message.Text = std::string(text);
  message.FadeStep = params.Fade;
  message.Active = -1;
  message.Colour = params.Colour;
  message.Visibility = 1.0f;
  message.Life = params.Life;
  message.TextSize = params.Size;
  message.DriftX = params.DriftX;
  message.DriftY = params.DriftY;
  message.ScreenX = params.X;
  message.TextFlags = params.Flags;
  message.ScreenY = params.Y;
}

void StepMessages(Game& game) {
  for (Message& message : game.Messages) {
    if (message.Active == 0) continue;
    message.ScreenX = static_cast<float>(static_cast<double>(message.ScreenX) + message.DriftX);
    message.ScreenY = static_cast<float>(static_cast<double>(message.ScreenY) + message.DriftY);
    // Fading doesn't end a message, Life does; a Fade of 0.025 over 40 steps brings both to about
    // zero together.
    message.Visibility = static_cast<float>(static_cast<double>(message.Visibility) - message.FadeStep);
    const int16_t lifeBefore = message.Life;
    message.Life = static_cast<int16_t>(message.Life - 1);
    // Tests the count before the decrement, so a Life of 40 frees the slot on the 40th step.
    if (lifeBefore == 1) message.Active = 0;
  }
}

std::string Str(long long value) {
  // The longest value, 19 digits with a minus sign, needs 21 bytes with the terminator.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, value >= 0 ? " %lld" : "%lld", value);
  return buffer;
}
