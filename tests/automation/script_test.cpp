// The script parser: good lines become the right events, bad lines stop with FILE:LINE: reason.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "automation/program.h"
#include "automation/script.h"

namespace {

// Checks the script parser from both sides. A table of refused lines runs through one
// parameterized test, which compares the whole error text; the tests after it parse accepted
// scripts and compare the resulting fields one by one. Two more pin down the helpers that print
// text and clock values, and the last sends one list of scenario names through both ParseScript
// and ParseCommandLine. The tests share no state, so they can run in any order.
struct BadLine {
  const char* line;
  const char* reason;
};

// Holds no state: it only gives the TEST_P below its parameter type, so the body runs once for
// each row of the table.
class ScriptBadLineTest : public testing::TestWithParam<BadLine> {};

// The full message is compared, so "5 jump" must give exactly "play.txt:4: unknown event 'jump'",
// and rewording an error in the parser means changing its row here. The lines around the bad one
// are valid, which leaves the row's line as the sole cause of the failure.
TEST_P(ScriptBadLineTest, StopsWithFileLineAndReason) {
  // The bad line is the fourth: a comment, a blank line and a good line come before it, so the
  // line number counts every line of the file.
  const std::string text = std::string("# a session\n\n5 key 30 down\n") + GetParam().line + "\n10 quit\n";
  Script script;
  std::string error;
  EXPECT_FALSE(ParseScript(text, "play.txt", script, error));
  EXPECT_EQ(error, std::string("play.txt:4: ") + GetParam().reason);
}

// Many rows sit just outside a limit: scan codes 0 and 256 around 1..255, stress counts 0 and
// 20001 around 1..20000, and seed 4294967296, one past the largest 32-bit value. "-3 quit" and
// "1.5 quit" fail differently, since -3 is a whole number out of range while 1.5 is not a whole
// number at all. The long tokens fix the cut at 40 characters: 41 digits are shown as 40 and
// "...", exactly 40 are shown whole. Fifty zeros still read as the number 0, so that row gets the
// range message rather than the one for a non-number.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLineTest,
    testing::Values(
        BadLine{"5 jump", "unknown event 'jump'"},
        BadLine{"x key 30 down", "a line starts with a frame number, seed or version, not 'x'"},
        BadLine{"key 30 down", "a line starts with a frame number, seed or version, not 'key'"},
        BadLine{"0 key 30 down", "frame must be 1 or more, not 0"},
        BadLine{"-3 quit", "frame must be 1 or more, not -3"},
        BadLine{"1.5 quit", "a line starts with a frame number, seed or version, not '1.5'"},
        BadLine{"7", "missing event after frame 7"},
        BadLine{"7 key 0 down", "scan code must be 1..255, not 0"},
        BadLine{"7 key 256 up", "scan code must be 1..255, not 256"},
        BadLine{"7 key A down", "scan code must be a whole number, not 'A'"},
        BadLine{"7 key 30", "key needs a scan code and down or up"},
        BadLine{"7 key 30 pressed", "expected down or up, not 'pressed'"},
        BadLine{"7 key 30 down now", "unexpected 'now' after the key event"},
        BadLine{"7 mouse 5", "mouse needs dx and dy"},
        BadLine{"7 mouse 5 x", "mouse motion must be whole numbers, not 'x'"},
        BadLine{"7 mouse 1 2 3 4", "unexpected '4' after the mouse event"},
        BadLine{"7 mouse 9999999999 0", "mouse motion must be whole numbers, not '9999999999'"},
        BadLine{"7 button top down", "expected left, right or middle, not 'top'"},
        BadLine{"7 button left", "button needs left, right or middle and down or up"},
        BadLine{"7 dump", "dump needs a file name"},
        BadLine{"7 screenshot a.png b.png", "unexpected 'b.png' after the screenshot event"},
        BadLine{"7 quit now", "unexpected 'now' after the quit event"},
        BadLine{"7 clock", "clock needs seconds since midnight"},
        BadLine{"7 clock noon", "clock must be seconds since midnight, 0 up to 86400, not 'noon'"},
        BadLine{"7 clock 86400", "clock must be seconds since midnight, 0 up to 86400, not '86400'"},
        BadLine{"7 clock -1", "clock must be seconds since midnight, 0 up to 86400, not '-1'"},
        BadLine{"0 quit", "frame must be 1 or more, not 0"},
        BadLine{"seed", "seed needs a number"},
        BadLine{"seed -1", "seed must be a whole number 0..4294967295, not '-1'"},
        BadLine{"seed 4294967296", "seed must be a whole number 0..4294967295, not '4294967296'"},
        BadLine{"seed 1 2", "unexpected '2' after the seed"},
        BadLine{"5 seed 1", "seed takes no frame number"},
        BadLine{"version", "version needs the program version that recorded the script"},
        BadLine{"version 0.1.0 beta", "unexpected 'beta' after the version"},
        BadLine{"5 version 0.1.0", "version takes no frame number"},
        BadLine{"autoplay 1", "unexpected '1' after autoplay"},
        BadLine{"5 autoplay", "autoplay takes no frame number"},
        BadLine{"scenario", "scenario needs stress:N"},
        BadLine{"scenario stress:5 now", "unexpected 'now' after the scenario"},
        BadLine{"scenario stress:0", "scenario must be stress:N with N 1..20000, not 'stress:0'"},
        BadLine{"scenario stress:20001", "scenario must be stress:N with N 1..20000, not 'stress:20001'"},
        BadLine{"scenario stress:", "scenario must be stress:N with N 1..20000, not 'stress:'"},
        BadLine{"scenario siege:5", "scenario must be stress:N with N 1..20000, not 'siege:5'"},
        BadLine{"5 scenario stress:5", "scenario takes no frame number"},
        // A long token is quoted only in part, the cut marked: the message stays one short line.
        BadLine{"12345678901234567890123456789012345678901 quit",
                "a line starts with a frame number, seed or version, not '1234567890123456789012345678901234567890...'"},
        BadLine{"1234567890123456789012345678901234567890 quit",
                "a line starts with a frame number, seed or version, not '1234567890123456789012345678901234567890'"},
        // Leading zeros make a number of any length: it is cut like a quoted token.
        BadLine{"7 key 00000000000000000000000000000000000000000000000000 down", "scan code must be 1..255, not 0000000000000000000000000000000000000000..."},
        BadLine{"-000000000000000000000000000000000000000000000000005 quit", "frame must be 1 or more, not -000000000000000000000000000000000000000..."},
        BadLine{"000000000000000000000000000000000000000000000000007", "missing event after frame 0000000000000000000000000000000000000000..."},
        BadLine{"7 key abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz down",
                "scan code must be a whole number, not 'abcdefghijklmnopqrstuvwxyzabcdefghijklmn...'"}));

// A repeat is refused even when it gives the same value, and the error names the second line. The
// blank line between the two version lines counts, hence s:3.
TEST(ScriptTest, SecondSeedOrVersionLineIsAnError) {
  Script script;
  std::string error;
  EXPECT_FALSE(ParseScript("seed 1\nseed 1\n", "s", script, error));
  EXPECT_EQ(error, "s:2: seed given twice");
  EXPECT_FALSE(ParseScript("version 1\n\nversion 1\n", "s", script, error));
  EXPECT_EQ(error, "s:3: version given twice");
  EXPECT_FALSE(ParseScript("autoplay\nautoplay\n", "s", script, error));
  EXPECT_EQ(error, "s:2: autoplay given twice");
  EXPECT_FALSE(ParseScript("scenario stress:3\nscenario stress:3\n", "s", script, error));
  EXPECT_EQ(error, "s:2: scenario given twice");
}

TEST(ScriptTest, VersionLineIsKept) {
  Script script;
  std::string error;
  // The version is a single token: the comment after it is dropped and does not count as an extra
  // word.
  ASSERT_TRUE(ParseScript("seed 3\nversion 0.0.9-dev # by hand\n4 quit\n", "s", script, error)) << error;
  ASSERT_TRUE(script.Version.has_value());
  EXPECT_EQ(*script.Version, "0.0.9-dev");
  // The same Script is parsed into again on purpose: ParseScript has to clear what an earlier call
  // stored, or this text without a version line would still show 0.0.9-dev.
  ASSERT_TRUE(ParseScript("4 quit\n", "s", script, error)) << error;
  EXPECT_FALSE(script.Version.has_value());
}

// The text is out of frame order and mixes in a leading tab, a CRLF ending, trailing comments and
// a signed +7, all of which must be accepted.
TEST(ScriptTest, GoodLinesBecomeEventsInFrameOrder) {
  const char* text =
      "seed 4294967295   # the largest seed\n"
      "\t20 quit\r\n"
      "3 key 255 down\n"
      "3 key 1 up # comment after an event\n"
      "0 clock 43200.25\n"
      "4 mouse -5 +7\n"
      "4 mouse 1 2 -3\n"
      "5 button middle down\n"
      "6 dump out/state.json\n"
      "6 screenshot shot.png\n";
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript(text, "s", script, error)) << error;
  ASSERT_TRUE(script.Seed.has_value());
  EXPECT_EQ(*script.Seed, 4294967295u);
  EXPECT_TRUE(script.HasQuit());
  // Ten lines give nine events, because the seed goes to its own field. This is an ASSERT since
  // the checks below index up to events[8].
  ASSERT_EQ(script.Events.size(), 9u);
  const auto& events = script.Events;
  EXPECT_EQ(events[0].Verb, ScriptVerb::Clock);
  // Frame 0 is accepted for a clock line, while the table above shows key and quit refused there.
  EXPECT_EQ(events[0].Frame, 0);
  EXPECT_EQ(events[0].Seconds, 43200.25);
  // Lines of one frame keep their order in the file.
  EXPECT_EQ(events[1].Verb, ScriptVerb::Key);
  EXPECT_EQ(events[1].Code, 255);
  EXPECT_TRUE(events[1].Down);
  EXPECT_EQ(events[2].Code, 1);
  EXPECT_FALSE(events[2].Down);
  EXPECT_EQ(events[3].Dx, -5);
  EXPECT_EQ(events[3].Dy, 7);
  // A mouse line without a third number leaves the wheel at 0.
  EXPECT_EQ(events[3].Wheel, 0);
  EXPECT_EQ(events[4].Wheel, -3);
  EXPECT_EQ(events[5].Verb, ScriptVerb::Button);
  // The button's name is stored as a number in Code, the field that holds the scan code for key
  // events; middle is 2.
  EXPECT_EQ(events[5].Code, 2);
  EXPECT_EQ(events[6].Verb, ScriptVerb::Dump);
  EXPECT_EQ(events[6].File, "out/state.json");
  EXPECT_EQ(events[7].Verb, ScriptVerb::Screenshot);
  EXPECT_EQ(events[8].Verb, ScriptVerb::Quit);
  EXPECT_EQ(events[8].Frame, 20);
  EXPECT_EQ(events[8].Line, 2);
}

TEST(ScriptTest, MissingFileIsReportedWithItsName) {
  Script script;
  std::string error;
  EXPECT_FALSE(LoadScript("/nonexistent/folder/s.txt", script, error));
  // No line was read, so the message has the path but no line number.
  EXPECT_EQ(error, "/nonexistent/folder/s.txt: cannot read the script file");
}

TEST(ScriptTest, MessagesShowControlBytesAndLeaveTheRest) {
  struct Case {
    std::string text, shown;
  };
  // The length 3 in the first row is needed because a std::string built from a plain literal would
  // end at the zero byte. Tab is escaped like the other control bytes, and so is 0x7f, while bytes
  // from 0x80 up pass through, which keeps the two bytes of the accented letter together.
  const Case cases[] = {
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1b[2J", "\\x1b[2J"},           // would clear the terminal
      {"line\rover", "line\\x0dover"},   // would write over the start of the line
      {"tab\t\x7f", "tab\\x09\\x7f"},
      {"caf\xc3\xa9 ~!", "caf\xc3\xa9 ~!"},  // UTF-8 and printable ASCII as they are
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown);
}

TEST(ScriptTest, SecondsFormatReadsBackExactly) {
  // 86399.999999 must not be rounded up while being written: 86400 is refused by the parser.
  // 12345.678901234567 needs nearly all the digits a double can hold.
  for (const double seconds : {0.0, 43200.0, 36012.345, 86399.999999, 1e-7, 12345.678901234567}) {
    Script script;
    std::string error;
    // The text has no newline at its end, so the parser also has to take an unfinished last line.
    ASSERT_TRUE(ParseScript("1 clock " + FormatSeconds(seconds), "s", script, error)) << error;
    // Compared with EXPECT_EQ and no tolerance, so the written digits must identify the very same
    // double.
    EXPECT_EQ(script.Events[0].Seconds, seconds) << FormatSeconds(seconds);
  }
}

}  // namespace

// The command line's --scenario and a script's scenario line read the name alike: the same names
// pass, with the same number of units, and the same are refused.
TEST(ScenarioNameTest, TheCommandLineAndTheScriptsReadItAlike) {
  struct Case {
    const char* name;
    int32_t units;  // 0: refused
  };
  // "stress: 5" reaches the two readers differently: the script line splits at the space into two
  // words, the command line gets one argument with the space inside. Both must refuse it. One plus
  // sign is allowed, so "stress:+7" gives 7, but "stress:++5" is refused.
  const Case cases[] = {
      {"stress:1", 1},        {"stress:20000", 20000}, {"stress:+7", 7},      {"stress:0", 0},
      {"stress:20001", 0},    {"stress:-3", 0},        {"stress:", 0},        {"stress:12x", 0},
      {"stress: 5", 0},       {"stress:+", 0},         {"stress:++5", 0},     {"siege:5", 0},
      {"Stress:5", 0},        {"stress:99999999999999999999", 0},
  };
  for (const Case& test : cases) {
    Script script;
    std::string error;
    const bool scripted = ParseScript(std::string("scenario ") + test.name + "\n", "s", script, error);
    EXPECT_EQ(scripted, test.units > 0) << test.name << ": " << error;
    if (scripted) {
      EXPECT_EQ(script.StressUnits, test.units) << test.name;
    }

    // Made anew for each name, so a count left from the previous row cannot satisfy the check
    // below.
    ProgramSettings settings;
    std::ostringstream out, err;
    const char* argv[] = {"vectorfront", "--headless", "--frames", "1", "--scenario", test.name};
    const int status = ParseCommandLine(6, argv, settings, out, err);
    // ParseCommandLine returns -1 when it accepts the arguments, so for a refused name any other
    // status passes.
    EXPECT_EQ(status == -1, test.units > 0) << test.name << ": " << err.str();
    if (test.units > 0) {
      EXPECT_EQ(settings.StressUnits, test.units) << test.name;
    }
  }
}
