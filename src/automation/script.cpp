// Scripts: timed input events and actions, one per line, parsed before the first frame.
#include "automation/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "automation/files.h"
#include "shell/scenario.h"

// Scans the whole list for a quit of any frame. After a successful ParseScript such a quit also
// bounds the list, because a script with events on frames later than its first quit is refused.
bool Script::HasQuit() const {
  return std::any_of(Events.begin(), Events.end(), [](const ScriptEvent& event) { return event.Verb == ScriptVerb::Quit; });
}

namespace {

// Splits on runs of spaces, tabs and carriage returns, so a file with CRLF line ends gives the
// same tokens as one with LF. The tokens are views into the caller's text: they hold only while
// that text lives, and whatever a script or event keeps must be copied into a string.
std::vector<std::string_view> SplitTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t position = 0;
  while (position < line.size()) {
    while (position < line.size() && (line[position] == ' ' || line[position] == '\t' || line[position] == '\r')) ++position;
    // Trailing blanks bring the scan to the end of the line with no token begun; without this stop
    // an empty token would be added.
    if (position >= line.size()) break;
    size_t end = position;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    tokens.push_back(line.substr(position, end - position));
    position = end;
  }
  return tokens;
}

// Accepts the token only when the number fills it completely: "12x" stops from_chars at the x, so
// result.ptr falls short of last and the call fails. Empty tokens, a lone "+" and values beyond 64
// bits fail too. Callers check their own narrower range afterwards, before any cast to a smaller
// type.
bool ParseInteger(std::string_view token, int64_t& value) {
  const char* first = token.data();
  const char* last = token.data() + token.size();
  if (first != last && *first == '+') ++first;  // from_chars takes no plus sign
  const auto result = std::from_chars(first, last, value);
  return first != last && result.ec == std::errc() && result.ptr == last;
}

bool ParseReal(std::string_view token, double& value) {
  const char* first = token.data();
  const char* last = token.data() + token.size();
  const auto result = std::from_chars(first, last, value);
  // from_chars also reads "inf" and "nan" as numbers, so the finite test is what keeps them out.
  // As with integers, the number must fill the token. A leading plus sign is refused here, since
  // it is not skipped as in ParseInteger.
  return first != last && result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

std::string Quoted(std::string_view token) { return QuotedExcerpt(token); }

// A number that parsed, shown as written: leading zeros can make it as long as the line, so it
// is cut like a quoted token.
std::string Written(std::string_view token) {
  const std::string quoted = QuotedExcerpt(token);
  // Takes off the opening and closing quote that QuotedExcerpt put on. For a token longer than its
  // limit the dots stay, so the cut remains visible.
  return quoted.substr(1, quoted.size() - 2);
}

// Parses the line's tokens into `event` or the seed; returns the reason when the line is malformed.
std::string ParseLine(const std::vector<std::string_view>& tokens, Script& script, ScriptEvent& event, bool& isEvent) {
  // Stays false for the setting lines (seed, version, scenario and so on), which write straight
  // into `script`, and turns true only at the very end once an event is completely filled in. An
  // early return with a reason may leave `event` half written; that does no harm because
  // ParseScript then stops without storing it.
  isEvent = false;
  if (tokens[0] == "seed") {
    if (tokens.size() < 2) return "seed needs a number";
    if (tokens.size() > 2) return "unexpected " + Quoted(tokens[2]) + " after the seed";
    int64_t seed = 0;
    // The upper bound is the largest 32-bit unsigned value, so the cast below loses nothing.
    if (!ParseInteger(tokens[1], seed) || seed < 0 || seed > 4294967295LL) {
      return "seed must be a whole number 0..4294967295, not " + Quoted(tokens[1]);
    }
    // Tests whether a seed was set, not its value, so "seed 0" counts as given and a second seed
    // line after it is refused.
    if (script.Seed) return "seed given twice";
    script.Seed = static_cast<uint32_t>(seed);
    return {};
  }

  if (tokens[0] == "version") {
    if (tokens.size() < 2) return "version needs the program version that recorded the script";
    if (tokens.size() > 2) return "unexpected " + Quoted(tokens[2]) + " after the version";
    if (script.Version) return "version given twice";
    script.Version = std::string(tokens[1]);
    return {};
  }

  if (tokens[0] == "scenario") {
    if (tokens.size() < 2) return "scenario needs stress:N";
    if (tokens.size() > 2) return "unexpected " + Quoted(tokens[2]) + " after the scenario";
    const StressScenarioName scenario = ReadStressScenario(tokens[1]);
    if (!scenario.Units) return "scenario must be stress:N with N 1..20000, not " + Quoted(tokens[1]);
    // Zero means that no scenario line has been read yet, so the count needs no separate flag.
    if (script.StressUnits > 0) return "scenario given twice";
    script.StressUnits = *scenario.Units;
    return {};
  }

  if (tokens[0] == "minimap") {
    if (tokens.size() != 2 || tokens[1] != "off") return "minimap takes off (the minimap starts hidden), nothing else";
    if (script.MinimapOff) return "minimap given twice";
    script.MinimapOff = true;
    return {};
  }

  if (tokens[0] == "difficulty") {
    if (tokens.size() < 2) return "difficulty needs easy, classic or hard, or a list of three";
    if (tokens.size() > 2) return "unexpected " + Quoted(tokens[2]) + " after the difficulty";
    DifficultyChoice choice{};
    std::string reason;
    // The choice is parsed into a local first, so a malformed word leaves the script's own setting
    // as it was.
    if (!ParseDifficulty(tokens[1], choice, reason)) return "difficulty: " + reason;
    if (script.Difficulties) return "difficulty given twice";
    script.Difficulties = choice;
    return {};
  }

  if (tokens[0] == "humans") {
    if (tokens.size() < 2) return "humans needs the human players, 1 and one or two of 2 and 3";
    // Zero can stand for "no humans line yet" because an accepted line always includes player 1
    // and so stores a non-zero mask.
    if (script.HumanSeats != 0) return "humans given twice";
    uint8_t seats = 0;
    for (size_t index = 1; index < tokens.size(); ++index) {
      int64_t player = 0;
      if (!ParseInteger(tokens[index], player) || player < 1 || player > 3) {
        return "a human player is 1, 2 or 3, not " + Quoted(tokens[index]);
      }
      // Each player takes the bit of his own number and bit 0 stays unused: "humans 1 3" gives 2 |
      // 8 = 10. The later tests `HumanSeats >> player & 1` rely on this numbering; the shift binds
      // before the &.
      const auto bit = static_cast<uint8_t>(1u << player);
      if ((seats & bit) != 0) return "player " + std::to_string(player) + " given twice";
      seats = static_cast<uint8_t>(seats | bit);
    }
    // Player 1 is the host's seat, whose command state is the game's own.
    if ((seats & 2u) == 0) return "humans must include player 1";
    script.HumanSeats = seats;
    return {};
  }

  if (tokens[0] == "name") {
    if (tokens.size() != 3) return "name needs a human player and one word";
    int64_t player = 0;
    // The mask is still 0 until the humans line has been parsed, so a name line must stand below
    // it in the file. The same holds for seat lines of players 2 and 3 and for leave, return and
    // resync. The range test comes first, which keeps the shift within the mask.
    if (!ParseInteger(tokens[1], player) || player < 1 || player > 3 || (script.HumanSeats >> player & 1) == 0) {
      return "name needs a player of the humans line, not " + Quoted(tokens[1]);
    }
    const std::string_view name = tokens[2];
    // Bytes from 0x80 up are refused whether char is signed or not: as signed they are negative
    // and fall below 0x21, as unsigned they lie above 0x7E. The lower length limit needs no test,
    // since a token is never empty.
    if (name.size() > 24 || std::any_of(name.begin(), name.end(), [](char c) { return c < 0x21 || c > 0x7E; })) {
      return "a name is 1..24 printable characters, not " + Quoted(name);
    }
    for (const auto& [named, _] : script.PlayerNames) {
      if (named == player) return "player " + std::to_string(player) + " named twice";
    }
    script.PlayerNames.emplace_back(static_cast<uint8_t>(player), std::string(tokens[2]));
    return {};
  }

  if (tokens[0] == "autoplay") {
    if (tokens.size() > 1) return "unexpected " + Quoted(tokens[1]) + " after autoplay";
    if (script.Autoplay) return "autoplay given twice";
    script.Autoplay = true;
    return {};
  }

  int64_t frame = 0;
  // Every setting word has been handled above, so whatever reaches this point must begin with a
  // frame number.
  if (!ParseInteger(tokens[0], frame)) {
    return "a line starts with a frame number, seed or version, not " + Quoted(tokens[0]);
  }
  if (tokens.size() < 2) return "missing event after frame " + Written(tokens[0]);
  if (tokens[1] == "seat") {
    // `F seat P key|mouse|button ...`: the input of another human's seat.
    if (tokens.size() < 4) return "seat needs a player and a key, mouse or button event";
    int64_t player = 0;
    if (!ParseInteger(tokens[2], player) || player < 1 || player > 3) {
      return "seat must be player 1, 2 or 3, not " + Quoted(tokens[2]);
    }
    // Player 1 is accepted even without a humans line; the others must be in its mask.
    if (player != 1 && (script.HumanSeats >> player & 1) == 0) {
      return "seat " + std::to_string(player) + " is not one of the humans line's players";
    }
    // Besides limiting what a seat may do, this ends the recursion after one step: the inner
    // line's verb can never be "seat" again.
    if (tokens[3] != "key" && tokens[3] != "mouse" && tokens[3] != "button") {
      return "a seat line is a key, mouse or button event, not " + Quoted(tokens[3]);
    }
    // Rebuilds the line without "seat P" and parses it as an ordinary event: "5 seat 2 key 30
    // down" becomes "5 key 30 down". The frame, argument and range checks are thus shared with
    // plain lines. The seat is set after the inner call, on the event which that call filled.
    std::vector<std::string_view> inner{tokens[0]};
    inner.insert(inner.end(), tokens.begin() + 3, tokens.end());
    const std::string reason = ParseLine(inner, script, event, isEvent);
    event.Seat = static_cast<uint8_t>(player);
    return reason;
  }
  const std::string_view verb = tokens[1];
  // Frame 0 is start-up: only the time of day is read there.
  if (frame < 1 && !(frame == 0 && verb == "clock")) return "frame must be 1 or more, not " + Written(tokens[0]);
  event.Frame = frame;

  // Arguments after the verb: `required` must be there, up to `allowed` may be.
  const size_t arguments = tokens.size() - 2;
  // Returns an empty string when the count fits. The token named in the second message exists,
  // because more arguments than allowed means that index 2 + allowed lies inside the list. The
  // count itself cannot wrap below zero, as lines with fewer than two tokens were refused earlier.
  auto checkCount = [&](size_t required, size_t allowed, const char* usage) -> std::string {
    if (arguments < required) return std::string(verb) + " needs " + usage;
    if (arguments > allowed) return "unexpected " + Quoted(tokens[2 + allowed]) + " after the " + std::string(verb) + " event";
    return {};
  };
  auto parseDown = [&](std::string_view token, bool& down) -> std::string {
    if (token == "down") { down = true; return {}; }
    if (token == "up") { down = false; return {}; }
    return "expected down or up, not " + Quoted(token);
  };

  std::string reason;
  if (verb == "key") {
    if (!(reason = checkCount(2, 2, "a scan code and down or up")).empty()) return reason;
    int64_t code = 0;
    if (!ParseInteger(tokens[2], code)) return "scan code must be a whole number, not " + Quoted(tokens[2]);
    if (code < 1 || code > 255) return "scan code must be 1..255, not " + Written(tokens[2]);
    event.Verb = ScriptVerb::Key;
    // Code has a meaning that depends on Verb: a scan code for key, 0 to 2 for the mouse button,
    // and the player's number for leave, return and resync.
    event.Code = static_cast<int>(code);
    if (!(reason = parseDown(tokens[3], event.Down)).empty()) return reason;
  } else if (verb == "mouse") {
    if (!(reason = checkCount(2, 3, "dx and dy")).empty()) return reason;
    // The arguments go to the fields by position. The third is optional: "5 mouse 3 -4" sets Dx to
    // 3 and Dy to -4 and leaves Wheel at its initial value. checkCount has limited the arguments
    // to three, so the index stays inside this array.
    int32_t* fields[3] = {&event.Dx, &event.Dy, &event.Wheel};
    for (size_t i = 0; i < arguments; ++i) {
      int64_t value = 0;
      if (!ParseInteger(tokens[2 + i], value) || value < INT32_MIN || value > INT32_MAX) {
        return "mouse motion must be whole numbers, not " + Quoted(tokens[2 + i]);
      }
      *fields[i] = static_cast<int32_t>(value);
    }
    event.Verb = ScriptVerb::Mouse;
  } else if (verb == "button") {
    if (!(reason = checkCount(2, 2, "left, right or middle and down or up")).empty()) return reason;
    const std::string_view button = tokens[2];
    if (button == "left") event.Code = 0;
    else if (button == "right") event.Code = 1;
    else if (button == "middle") event.Code = 2;
    else return "expected left, right or middle, not " + Quoted(button);
    event.Verb = ScriptVerb::Button;
    if (!(reason = parseDown(tokens[3], event.Down)).empty()) return reason;
  } else if (verb == "dump" || verb == "screenshot" || verb == "save" || verb == "load") {
    if (!(reason = checkCount(1, 1, "a file name")).empty()) return reason;
    event.Verb = verb == "dump" ? ScriptVerb::Dump
               : verb == "screenshot" ? ScriptVerb::Screenshot
               : verb == "save" ? ScriptVerb::Save
                                : ScriptVerb::Load;
    // Copied, because the token points into the script's text, which may be gone when the event is
    // acted on. The name is a single token, so it can hold neither blanks nor a '#'.
    event.File = std::string(tokens[2]);
  } else if (verb == "pointer") {
    if (!(reason = checkCount(2, 2, "a column 0..799 and a row 0..599")).empty()) return reason;
    int64_t column = 0, row = 0;
    if (!ParseInteger(tokens[2], column) || column < 0 || column > 799) {
      return "pointer column must be 0..799, not " + Quoted(tokens[2]);
    }
    if (!ParseInteger(tokens[3], row) || row < 0 || row > 599) return "pointer row must be 0..599, not " + Quoted(tokens[3]);
    event.Verb = ScriptVerb::Pointer;
    // A pointer event reuses the motion fields for an absolute position, column in Dx and row in
    // Dy; only Verb tells the two uses apart.
    event.Dx = static_cast<int32_t>(column);
    event.Dy = static_cast<int32_t>(row);
  } else if (verb == "controls") {
    if (!(reason = checkCount(0, 0, "nothing")).empty()) return reason;
    event.Verb = ScriptVerb::Controls;
  } else if (verb == "quicksave" || verb == "quickload") {
    if (!(reason = checkCount(0, 0, "nothing")).empty()) return reason;
    event.Verb = verb == "quicksave" ? ScriptVerb::QuickSave : ScriptVerb::QuickLoad;
  } else if (verb == "leave" || verb == "return") {
    if (!(reason = checkCount(1, 1, "a human player 2 or 3")).empty()) return reason;
    int64_t player = 0;
    if (!ParseInteger(tokens[2], player) || player < 2 || player > 3 || (script.HumanSeats >> player & 1) == 0) {
      return std::string(verb) + " needs a player of the humans line other than 1, not " + Quoted(tokens[2]);
    }
    event.Verb = verb == "leave" ? ScriptVerb::Leave : ScriptVerb::Return;
    event.Code = static_cast<int>(player);
  } else if (verb == "resync") {
    if (!(reason = checkCount(2, 2, "a human player 2 or 3 and the frame of the host's save")).empty()) return reason;
    int64_t player = 0;
    int64_t saved = 0;
    if (!ParseInteger(tokens[2], player) || player < 2 || player > 3 || (script.HumanSeats >> player & 1) == 0) {
      return "resync needs a player of the humans line other than 1, not " + Quoted(tokens[2]);
    }
    // Frame 0 is allowed here, unlike for the frame of the line itself. The upper bound makes the
    // cast to 32 bits exact.
    if (!ParseInteger(tokens[3], saved) || saved < 0 || saved > UINT32_MAX) {
      return "resync needs the frame of the host's save, not " + Quoted(tokens[3]);
    }
    event.Verb = ScriptVerb::Resync;
    event.Code = static_cast<int>(player);
    event.SavedFrame = static_cast<uint32_t>(saved);
  } else if (verb == "quit") {
    if (!(reason = checkCount(0, 0, "nothing")).empty()) return reason;
    event.Verb = ScriptVerb::Quit;
  } else if (verb == "clock") {
    if (!(reason = checkCount(1, 1, "seconds since midnight")).empty()) return reason;
    // The upper end is excluded: 86399.5 is accepted and 86400, which would be the next midnight,
    // is not.
    if (!ParseReal(tokens[2], event.Seconds) || event.Seconds < 0.0 || event.Seconds >= 86400.0) {
      return "clock must be seconds since midnight, 0 up to 86400, not " + Quoted(tokens[2]);
    }
    event.Verb = ScriptVerb::Clock;
  } else if (verb == "seed" || verb == "version" || verb == "autoplay" || verb == "scenario" || verb == "minimap" ||
             verb == "difficulty" || verb == "humans") {
    // Reached by a line such as "10 seed 5": the word is known but belongs at the start of a line,
    // which says more than "unknown event" would.
    return std::string(verb) + " takes no frame number";
  } else {
    return "unknown event " + Quoted(verb);
  }
  isEvent = true;
  return {};
}

}  // namespace

bool ParseScript(std::string_view text, const std::string& name, Script& script, std::string& error) {
  // The previous contents are dropped before anything is parsed. After a failure `script` holds
  // whatever the lines before the bad one set, so the caller must not use it when the result is
  // false.
  script = Script{};
  int lineNumber = 0;
  size_t position = 0;
  // With <= an empty text, or the empty piece after a final newline, still makes one pass, which
  // yields no tokens and is skipped. The loop ends because position is set one past `end`, so
  // after the last line it is greater than the size.
  while (position <= text.size()) {
    size_t end = text.find('\n', position);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(position, end - position);
    position = end + 1;
    // Counted before blank and comment lines are skipped, so that the number in a message agrees
    // with what an editor shows.
    ++lineNumber;
    const size_t comment = line.find('#');
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    const std::vector<std::string_view> tokens = SplitTokens(line);
    if (tokens.empty()) continue;
    ScriptEvent event;
    event.Line = lineNumber;
    bool isEvent = false;
    const std::string reason = ParseLine(tokens, script, event, isEvent);
    if (!reason.empty()) {
      error = name + ":" + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    if (isEvent) script.Events.push_back(std::move(event));
  }
  // Events may be written in any order of frames. The sort must be stable: events of one frame
  // keep the order of their lines, so a "key down" written before a "key up" on the same frame
  // stays before it.
  std::stable_sort(script.Events.begin(), script.Events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.Frame < b.Frame; });
  // The game ends after the first quit frame: a line of a later frame (a dump, a save, another
  // quit) would never happen, and a script that says it would is as wrong as a misspelt one.
  // The first such line in the file is named. Lines of the quit frame itself still act.
  const auto quit = std::find_if(script.Events.begin(), script.Events.end(),
                                 [](const ScriptEvent& event) { return event.Verb == ScriptVerb::Quit; });
  if (quit != script.Events.end()) {
    const ScriptEvent* late = nullptr;
    for (auto event = quit; event != script.Events.end(); ++event) {
      if (event->Frame > quit->Frame && (late == nullptr || event->Line < late->Line)) late = &*event;
    }
    if (late != nullptr) {
      error = name + ":" + std::to_string(late->Line) + ": frame " + std::to_string(late->Frame) +
              " comes after the quit at frame " + std::to_string(quit->Frame) + " (line " +
              std::to_string(quit->Line) + "): the game ends before it";
      return false;
    }
  }
  return true;
}

std::string QuotedExcerpt(std::string_view text) {
  // Enough to recognise the text by; a line of megabytes would otherwise be echoed whole.
  constexpr size_t kLongest = 40;
  // Up to 40 bytes are shown whole; from 41 on the first 40 are followed by dots inside the
  // closing quote. The cut counts bytes, not characters. Written depends on there being exactly
  // one quote character at each end.
  std::string quoted = "'";
  quoted += text.substr(0, kLongest);
  quoted += text.size() > kLongest ? "...'" : "'";
  return quoted;
}

std::string Printable(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // The conversion to unsigned is needed for the shift below: a negative char would give a
    // negative index into the digits. An escape byte, 0x1b, comes out as the four characters \x1b.
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are shown too: alone they are no character, and a terminal may take
    // them for one (a UTF-8 byte order mark before a number would read as the number itself).
    if (byte < 0x20 || byte >= 0x7f) {
      shown += "\\x";
      shown += kDigits[byte >> 4];
      shown += kDigits[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

bool LoadScript(const std::string& path, Script& script, std::string& error) {
  // Only a plain file: a folder would read as an empty script, and a pipe or a device would make
  // the program wait or read for ever.
  std::string text, reason;
  // A file that cannot be read leaves `script` as it was, whereas one that is read and then
  // refused by ParseScript has already reset it. The path is passed on as the name, so parse
  // errors begin with path and line number.
  if (!ReadPlainFile(path, kLargestScriptBytes, "", text, reason)) {
    error = path + ": cannot read the script file: " + reason;
    return false;
  }
  return ParseScript(text, path, script, error);
}

std::string FormatSeconds(double seconds) {
  char buffer[64];
  // Without a precision, to_chars writes the shortest digits that read back as exactly the same
  // double, so 0.1 becomes "0.1" and a time written to a clock line loses nothing. That form fits
  // easily in 64 characters. No terminating zero is written, so the string's end must come from
  // result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return std::string(buffer, result.ptr);
}
