// A platform decorator that adds a script's input to what the wrapped platform reads, so the same
// script drives the headless game and the window alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "automation/script.h"
#include "platform/platform.h"

class ScriptedPlatform : public ForwardingPlatform {
 public:
  // Keeps references: `inner` and `script` must outlive the decorator.
  ScriptedPlatform(Platform& inner, const Script& script);

  void ReadKeyboard(uint8_t (&keys)[256]) override;
  void ReadMouse(MouseReading& mouse) override;
  double SecondsSinceMidnight() override;
  void BeginFrame(int64_t frame) override;
  // The script's save, load, quicksave and quickload lines of the running frame.
  void TakeProgramRequests(std::vector<ProgramRequest>& requests) override;
  // The readings that follow are of player's seat; only seat 1's add the wrapped platform's input.
  void SelectInputSeat(uint8_t player) override;

 private:
  void Advance(int64_t frame);  // puts the lines of `frame` in force
  void ApplyEvent(const ScriptEvent& event);

  const Script& script_;
  size_t next_ = 0;           // first event not yet applied
  int64_t frame_ = 0;         // the frame running now; 0 during start-up
  // Each seat's scripted input, indexed by player (1..3; seat 1 is the only one of a game of
  // one human).
  struct SeatInput {
    bool KeyDown[256]{};  // scripted keys held down until a line lets them go
    bool ButtonDown[3]{};
    // Motion for this frame's reading only, summed wider than a reading holds so that no number
    // of lines can overflow it (a script's sum is clamped to the reading's range).
    int64_t Dx = 0, Dy = 0, Wheel = 0;
    bool HasPointer = false;  // a pointer line of this frame
    int32_t PointerX = 0, PointerY = 0;
  };
  SeatInput seats_[4];
  uint8_t seat_ = 1;
  // Time of day: the clock lines of the running frame are handed out one per reading, in file
  // order, so a recorded session gets back exactly the readings it made. The last value of the
  // frame stands for the rest of it and then runs on with the tick counter.
  std::vector<ProgramRequest> requests_;  // of the running frame, not yet taken
  std::vector<double> clockQueue_;
  size_t clockNext_ = 0;
  bool clockSet_ = false;
  double clockValue_ = 0;
  uint32_t clockTick_ = 0;
  int64_t clockFrame_ = -1;
};
