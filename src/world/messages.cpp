// Floating text messages.
#include "world/messages.h"

#include <cstdio>

#include "shell/game.h"

int FindFreeMessageSlot(const Game& game) {
  for (int slot = 0; slot < kOverflowMessageSlot; ++slot) {
    if (game.Messages[slot].Active == 0) return slot;
  }
  return kOverflowMessageSlot;
}

void AddMessage(Game& game, std::string_view text, int16_t life, int16_t x, int16_t y, uint8_t size,
                uint32_t colour, float fadeStep, float driftX, float driftY, uint8_t flags) {
  Message& message = game.Messages[FindFreeMessageSlot(game)];
  message.Text = std::string(text);
  message.FadeStep = fadeStep;
  message.Active = -1;
  message.Colour = colour;
  message.Visibility = 1.0f;
  message.Life = life;
  message.TextSize = size;
  message.DriftX = driftX;
  message.DriftY = driftY;
  message.ScreenX = x;
  message.TextFlags = flags;
  message.ScreenY = y;
}

void StepMessages(Game& game) {
  for (Message& message : game.Messages) {
    if (message.Active == 0) continue;
    message.ScreenX = static_cast<float>(static_cast<double>(message.ScreenX) + message.DriftX);
    message.ScreenY = static_cast<float>(static_cast<double>(message.ScreenY) + message.DriftY);
    message.Visibility = static_cast<float>(static_cast<double>(message.Visibility) - message.FadeStep);
    const int16_t lifeBefore = message.Life;
    message.Life = static_cast<int16_t>(message.Life - 1);
    if (lifeBefore == 1) message.Active = 0;
  }
}

std::string Str(long long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, value >= 0 ? " %lld" : "%lld", value);
  return buffer;
}
