// Floating text messages: placed on the screen, drifting, fading into the ground colour.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/types.h"

struct Game;

struct Message {
  int16_t Active = 0;     // -1 = slot shows a message
  uint8_t TextSize = 0;   // points
  std::string Text;
  int16_t Life = 0;       // frames left
  uint32_t Colour = 0;    // 0x00BBGGRR at full visibility
  float Visibility = 0;   // 1 when added, drawn as Blend(Colour, GroundColour, Visibility)
  float FadeStep = 0;     // subtracted from Visibility every frame
  float ScreenX = 0;      // pixels
  float ScreenY = 0;
  float DriftX = 0;       // pixels per frame
  float DriftY = 0;
  uint8_t TextFlags = 0;  // DrawText flags; with 4 the message stays fixed on the screen
};

inline constexpr int kMessageSlots = 31;     // 0..29 handed out normally
inline constexpr int kOverflowMessageSlot = 30;  // takes every message while 0..29 are all in use

struct MessageState {
  std::array<Message, kMessageSlots> Messages{};
};

int FindFreeMessageSlot(const Game& game);
// How a message looks and moves. Named fields, so two swapped numbers cannot compile.
struct MessageParams {
  int16_t Life = 0;      // frames shown
  int16_t X = 0;         // screen position, pixels
  int16_t Y = 0;
  uint8_t Size = 0;      // points
  uint32_t Colour = 0;   // 0x00BBGGRR
  float Fade = 0;        // visibility lost per frame
  float DriftX = 0;      // pixels per frame
  float DriftY = 0;
  uint8_t Flags = 0;     // DrawText flags (TextFlag)
};

void AddMessage(Game& game, std::string_view text, const MessageParams& params);
void StepMessages(Game& game);

// The number in text form with a blank before a non-negative value: 60 becomes " 60".
std::string Str(long long value);
