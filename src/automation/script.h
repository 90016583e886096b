// Scripts: timed input events and actions, one per line, parsed before the first frame.
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "control/computer_players.h"

enum class ScriptVerb : uint8_t {
  Key, Mouse, Button, Dump, Screenshot, Quit, Clock, Save, Load, QuickSave, QuickLoad,
  Pointer,   // an absolute pointer at a picture pixel
  Controls,  // F1: the list of controls
  Leave,     // a human seat of a network game handed to the computer
  Return,    // and back to its human
  Resync,    // a seat of a network game healed from the host's save: the notice every seat saw
};

// One line of a script. Frame 1 is the first frame of the main loop; frame 0 (clock lines only)
// is start-up, before the first frame.
struct ScriptEvent {
  int64_t Frame = 0;
  ScriptVerb Verb = ScriptVerb::Quit;
  int Code = 0;         // Key: scan code 1..255; Button: 0 left, 1 right, 2 middle; Leave, Return, Resync: the player
  bool Down = false;    // Key, Button
  int32_t Dx = 0;       // Mouse: counts to the right; Pointer: the pixel's column 0..799
  int32_t Dy = 0;       // Mouse: counts downwards; Pointer: the pixel's row 0..599
  int32_t Wheel = 0;    // Mouse: wheel steps
  double Seconds = 0;   // Clock: seconds since midnight
  uint32_t SavedFrame = 0;  // Resync: the frame of the host's save that healed the seat
  std::string File;     // Dump, Screenshot, Save, Load
  int Line = 0;         // line number in the file, for messages
  uint8_t Seat = 1;     // Key, Mouse, Button: the human player whose input it is (`seat P` lines)
};

struct Script {
  std::optional<uint32_t> Seed;
  // The version of the program that recorded it, from a `version` line: another version may
  // play the same input differently.
  std::optional<std::string> Version;
  // An `autoplay` line: player 1 was run by the computer too, so the replay must do the same to
  // show the same game.
  bool Autoplay = false;
  // A `scenario stress:N` line: the game began as that stress start (which implies autoplay).
  int32_t StressUnits = 0;
  // A `minimap off` line: the minimap started hidden (--no-minimap). A click where it stands is
  // the minimap's or the game's by that, so the replay must start the same.
  bool MinimapOff = false;
  // A `difficulty` line: the computer players the game was played against. A script without one
  // was played against the classic ones.
  std::optional<DifficultyChoice> Difficulties;
  // A `humans 1 2 ...` line: a game of several humans (a network game's recording), bit p set for
  // every human player p; 0 for a game of one human.
  uint8_t HumanSeats = 0;
  // `name P NAME` lines: the names the humans played under (they are part of the game's state).
  std::vector<std::pair<uint8_t, std::string>> PlayerNames;
  std::vector<ScriptEvent> Events;  // ordered by frame; lines of one frame keep their file order

  bool HasQuit() const;
};

// Parses script text. On a malformed line returns false with `error` = "NAME:LINE: reason".
bool ParseScript(std::string_view text, const std::string& name, Script& script, std::string& error);
// Reads and parses a file; a file that cannot be read (missing, not a plain file, over
// kLargestScriptBytes) is an error "NAME: cannot read the script file: reason" too.
bool LoadScript(const std::string& path, Script& script, std::string& error);

// The text in single quotes for a message, cut after 40 characters with "..." to mark the cut.
std::string QuotedExcerpt(std::string_view text);

// The text with every byte outside printable ASCII (control bytes, 0x7f and 0x80 up) written as
// \xNN: a message that quotes a user's file or argument must not move the cursor, clear the
// screen or break its line on a terminal, nor hide a byte that is there.
std::string Printable(std::string_view text);

// The shortest text that reads back as exactly the same double.
std::string FormatSeconds(double seconds);
