// The platform interface: everything the game needs from the operating system, as plain records.
// The SDL2 window (sdl_platform.cpp) and the headless platform (headless_platform.cpp) implement it.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/input_source.h"

struct SoundCue;

// The window's switches that the player can flip in play (F8, F11) and that the settings keep.
struct WindowSwitches {
  bool Muted = false;
  bool Fullscreen = false;
};

// What the program is asked to do with the game as a whole, between two frames. These come
// from keys outside the game's own key table (F5, F9) or from script lines.
enum class ProgramRequestKind : uint8_t {
  QuickSave,  // F5: save to the quick save, with a message saying so
  QuickLoad,  // F9: load the quick save, with a message saying so
  Save,       // a script's save line: write File, silently
  Load,       // a script's load line: go on from File, silently
  NewGame,    // N on the end screen: a new game with a new seed, in the same window
  ShowReplay, // R on the end screen: the replay of the game just played
  ShowControls,  // F1: show the list of controls until a key is pressed; no frame runs meanwhile
};

struct ProgramRequest {
  ProgramRequestKind Kind = ProgramRequestKind::QuickSave;
  std::string File;  // Save and Load only
  friend bool operator==(const ProgramRequest&, const ProgramRequest&) = default;
};

// The rules' part of it (input, time of day) is InputSource; the rest is the main loop's and the
// program's: window events, presenting, the frame clock, sound and program requests.
class Platform : public InputSource {
 public:
  // Handles pending window events once. Returns false once the user asked to close the window.
  virtual bool PumpMessages() = 0;
  // Shows an 800 x 600 picture of 0x00BBGGRR pixels.
  virtual void Present(std::span<const uint32_t> pixels) = 0;
  // Millisecond tick counter; wraps after about 49.7 days.
  virtual uint32_t Ticks() = 0;
  // Blocks (sleeping, not spinning) until Ticks() has reached the given tick.
  virtual void WaitUntil(uint32_t tick) = 0;
  // Called at the start of each frame with its number (1 = the first frame of the main loop).
  virtual void BeginFrame(int64_t frame) { (void)frame; }
  // True when the platform plays sounds; the game then emits its sound events.
  virtual bool PlaysSound() { return false; }
  // Starts this frame's sounds; while paused nothing is heard.
  virtual void PlaySounds(std::span<const SoundCue> cues, bool paused) {
    (void)cues;
    (void)paused;
  }
  // Appends the requests made since the last call, in the order they were made.
  virtual void TakeProgramRequests(std::vector<ProgramRequest>& requests) { (void)requests; }
  // While captured, keys and mouse buttons pressed go to the program (the list of controls waits
  // for one) and never reach the game, not even their release; motion is dropped.
  virtual void CaptureInput(bool captured) { (void)captured; }
  // True once a key or button was pressed while captured (since the last call). A platform with
  // nobody at its keys (headless) answers true at once: a list shown there closes before the
  // next frame.
  virtual bool TakeCapturedPress() { return true; }
  // True when the player flipped a window switch since the last call; `switches` is then the
  // state of both.
  virtual bool TakeSwitchChanges(WindowSwitches& switches) {
    (void)switches;
    return false;
  }
};

// A platform that hands every call on to another one. Decorators (scripted input, recording)
// derive from it and override only what they change.
class ForwardingPlatform : public Platform {
 public:
  // Keeps a reference: `inner` must outlive the decorator.
  explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}

  bool PumpMessages() override { return inner_.PumpMessages(); }
  void ReadKeyboard(uint8_t (&keys)[256]) override { inner_.ReadKeyboard(keys); }
  void ReadMouse(MouseReading& mouse) override { inner_.ReadMouse(mouse); }
  void ParkSystemCursor() override { inner_.ParkSystemCursor(); }
  void ReleaseKeyboard() override { inner_.ReleaseKeyboard(); }
  void Present(std::span<const uint32_t> pixels) override { inner_.Present(pixels); }
  uint32_t Ticks() override { return inner_.Ticks(); }
  void WaitUntil(uint32_t tick) override { inner_.WaitUntil(tick); }
  double SecondsSinceMidnight() override { return inner_.SecondsSinceMidnight(); }
  void BeginFrame(int64_t frame) override { inner_.BeginFrame(frame); }
  bool PlaysSound() override { return inner_.PlaysSound(); }
  void PlaySounds(std::span<const SoundCue> cues, bool paused) override { inner_.PlaySounds(cues, paused); }
  void TakeProgramRequests(std::vector<ProgramRequest>& requests) override { inner_.TakeProgramRequests(requests); }
  void CaptureInput(bool captured) override { inner_.CaptureInput(captured); }
  bool TakeCapturedPress() override { return inner_.TakeCapturedPress(); }
  bool TakeSwitchChanges(WindowSwitches& switches) override { return inner_.TakeSwitchChanges(switches); }
  void SelectInputSeat(uint8_t player) override { inner_.SelectInputSeat(player); }

 protected:
  Platform& inner_;
};
