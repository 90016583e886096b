// The input around the replay viewer opened from the end screen.
#include "automation/interlude.h"

// Filters readings in place: what is down at the first reading after HoldWhatIsDown reads as up
// until it is really released. Keys and buttons are armed and tracked separately.
void HoldBackPlatform::ReadKeyboard(uint8_t (&keys)[256]) {
  inner_.ReadKeyboard(keys);
  for (int code = 0; code < 256; ++code) {
    if (holdKeys_ && keys[code] != 0) keyHeld_[code] = true;
    if (keys[code] == 0) keyHeld_[code] = false;
    if (keyHeld_[code]) keys[code] = 0;
  }
  // Disarmed after one reading, so keys pressed later pass through.
  holdKeys_ = false;
}

void HoldBackPlatform::ReadMouse(MouseReading& mouse) {
  inner_.ReadMouse(mouse);
  for (int button = 0; button < 3; ++button) {
    if (holdButtons_ && mouse.Buttons[button] != 0) buttonHeld_[button] = true;
    if (mouse.Buttons[button] == 0) buttonHeld_[button] = false;
    if (buttonHeld_[button]) mouse.Buttons[button] = 0;
  }
  holdButtons_ = false;
}
