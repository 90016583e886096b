// Squad and crew names: ordinal suffixes, name templates, commanders, the scrolling caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "shell/game.h"
#include "world/messages.h"
#include "world/names.h"

namespace {

// Checks how names are put together from word lists, random draws and unit state, and how captions
// scroll and positions are written. The fixture fills the word lists and seeds the generator
// before each test, so FormatName draws the same sequence on each run. Tests that care about the
// draws compare generator states or predict the values with a copy, and the shape test matches
// many expansions against patterns built from the lists themselves. Commander names and the
// marquee depend on unit slots, levels and the frame count, which the tests set by hand.
class NamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<Game>();
    FillNameLists(*game);
    game->GameRandom.Seed(1234);
  }
  // Words of list k joined as a regex alternative.
  std::string Alternatives(int list) const {
    // Words count from 1 to Count. They go into the pattern as they are, trailing blanks included,
    // and an empty word becomes an empty alternative.
    std::string pattern = "(";
    for (int i = 1; i <= game->NameWords[list].Count; ++i) {
      if (i > 1) pattern += "|";
      pattern += game->NameWords[list].Words[i];
    }
    return pattern + ")";
  }
  std::unique_ptr<Game> game;
};

TEST(OrdinalSuffixTest, FollowsTheLastDigitsOfTheNumberText) {
  const struct {
    const char* text;
    const char* suffix;
  } cases[] = {
      {" 1", "st"},  {" 2", "nd"},  {" 3", "rd"},   {" 4", "th"},   {" 9", "th"},  {" 10", "th"},
      {" 11", "th"}, {" 12", "th"}, {" 13", "th"},  {" 21", "st"},  {" 22", "nd"}, {" 23", "rd"},
      {" 103", "rd"}, {" 111", "th"}, {" 113", "th"}, {"1", "st"},  {"12", "th"},  {"", ""},
      {" x", ""},    {"10a", ""},
  };
  // 11, 12 and 13 take "th" also at the end of a longer number, so 111 differs from 21 and 103.
  // Text that doesn't end in a digit gets no suffix, as does empty text.
  for (const auto& c : cases) EXPECT_EQ(OrdinalSuffix(c.text), c.suffix) << '"' << c.text << '"';
}

TEST_F(NamesTest, ListsHoldTheirWordsWithTheTrailingBlankAndTheEmptyWord) {
  // Lists are numbered from 1, so the leading 0 only fills the unused index.
  const int counts[] = {0, 6, 10, 7, 9, 6, 6};
  for (int list = 1; list <= 6; ++list) EXPECT_EQ(game->NameWords[list].Count, counts[list]);
  EXPECT_EQ(game->NameWords[3].Words[3], "Thief ");
  EXPECT_EQ(game->NameWords[5].Words[6], "");
  EXPECT_EQ(game->NameWords[2].Words[10], "Segregator");
  EXPECT_EQ(game->CrewSurnames[0], "Jacobs");
  EXPECT_EQ(game->CrewSurnames[32], "O'Harra");
  EXPECT_EQ(game->CrewSurnames[49], "Devorough");
}

TEST_F(NamesTest, TemplateWithoutPlaceholdersIsUsedAsItIsAndDrawsNothing) {
  // An unchanged state shows that no number was drawn, so later names are not shifted by a plain
  // template.
  const uint64_t before = game->GameRandom.State();
  EXPECT_EQ(FormatName(*game, "Workforce"), "Workforce");
  EXPECT_EQ(game->GameRandom.State(), before);
}

TEST_F(NamesTest, PlaceholdersDrawInTemplateOrder) {
  // Predict the draws with a copy of the generator: the number first, then the word.
  Rng copy = game->GameRandom;
  // A draw of 0.5 gives floor(49.5) + 1 = 50.
  const auto number = static_cast<long long>(std::floor(static_cast<double>(copy.Uniform()) * 99)) + 1;
  // A draw of 0.5 gives floor(0.5 x 6 + 1) = 4. The 6 is the word count of list 1 and has to
  // change with it.
  const auto word = static_cast<int>(std::floor(static_cast<double>(copy.Uniform()) * 6 + 1));
  const std::string expected =
      Str(number) + OrdinalSuffix(Str(number)) + " Armored " + game->NameWords[1].Words[word];
  EXPECT_EQ(FormatName(*game, "%N Armored %1"), expected);
  // Equal states mean that FormatName made exactly these two draws and no more.
  EXPECT_EQ(game->GameRandom.State(), copy.State());
}

TEST_F(NamesTest, ExpansionsHaveTheirShapeOverManyDraws) {
  // The leading blank comes from the number text, not from the template.
  const std::regex ordinal("^ [1-9](st|nd|rd|th) " + Alternatives(3) + " " + Alternatives(6) + "$");
  const std::regex battery("^Air Defense Battery  [1-9]$");  // two blanks before the digit
  const std::regex threeDigits("^ ([1-9]|[1-9][0-9]|[1-9][0-9][0-9])(st|nd|rd|th)$");
  std::set<std::string> battery_names;
  bool endsInBlank = false;
  bool sawThreeDigitNumber = false;
  for (int i = 0; i < 2000; ++i) {
    const std::string name = FormatName(*game, "%M %3 %6");
    EXPECT_TRUE(std::regex_match(name, ordinal)) << name;
    const std::string batteryName = FormatName(*game, "Air Defense Battery %m");
    EXPECT_TRUE(std::regex_match(batteryName, battery)) << batteryName;
    battery_names.insert(batteryName);
    const std::string storm = FormatName(*game, "%4 %5");
    // When list 5 yields its empty word, the blank between the two placeholders is left at the end
    // of the name and is not trimmed.
    if (!storm.empty() && storm.back() == ' ') endsInBlank = true;
    const std::string big = FormatName(*game, "%O");
    EXPECT_TRUE(std::regex_match(big, threeDigits)) << big;
    // One blank, three digits and a two-letter suffix make 6 characters.
    if (big.size() == 6) sawThreeDigitNumber = true;
  }
  EXPECT_EQ(battery_names.size(), 9u);  // every digit 1..9 turns up
  EXPECT_TRUE(endsInBlank);             // list 5's empty word
  EXPECT_TRUE(sawThreeDigitNumber);
}

TEST_F(NamesTest, UnknownPlaceholdersAndATrailingPercentStayAsWritten) {
  EXPECT_EQ(FormatName(*game, "100%x done"), "100%x done");
  EXPECT_EQ(FormatName(*game, "full 100%"), "full 100%");
  EXPECT_EQ(FormatName(*game, "a%7b"), "ab");  // list 7 is empty
}

TEST_F(NamesTest, CommanderRankFollowsLevelAndSurnameFollowsSlot) {
  // CreateTables is not called here, so the unit table needs room before slots up to 49 are
  // written.
  game->Units.resize(60);
  const struct {
    int16_t offset;
    int16_t unit;
    int32_t level;
    const char* name;
  } cases[] = {
      {45, 7, 2, "Major Gunther"},     // (7 + 45) mod 50 = 2
      {45, 5, 0, "Lieutenant Jacobs"},  // wraps to 0
      {200, 1, 1, "Captain Smith"},     // 201 mod 50 = 1
      {0, 49, 3, "Colonel Devorough"},
  };
  for (const auto& c : cases) {
    game->CrewNameOffset = c.offset;
    game->Units[c.unit].ExperienceLevel = c.level;
    EXPECT_EQ(CommanderName(*game, c.unit), c.name);
  }
}

// The window starts out blank and the caption enters from the right. The period of 32 is the 23
// characters of the caption plus the 10 of the window, less 1. Frame 42 therefore shows the same
// as frame 10, and the step in which only the last letter would remain is skipped.
TEST_F(NamesTest, MarqueeScrollsOneCharacterPerFrameAndRepeatsEvery32Frames) {
  const std::string caption = "Oscillographic DataFeed";
  const struct {
    int16_t frame;
    const char* window;
  } cases[] = {
      {0, "          "}, {1, "         O"}, {10, "Oscillogra"}, {31, "ed        "},
      {32, "          "}, {42, "Oscillogra"}, {999, "   Oscillo"},  // 999 mod 32 = 7
  };
  for (const auto& c : cases) {
    game->FrameCount = c.frame;
    EXPECT_EQ(Marquee(*game, caption, 10), c.window) << c.frame;
  }
}

TEST_F(NamesTest, MarqueeOfAnEmptyCaptionDoesNotDivideByZero) {
  game->FrameCount = 17;
  // By the same sum, an empty caption in a window of 1 has a period of 0 + 1 - 1 = 0, which can't
  // serve as a divisor.
  EXPECT_EQ(Marquee(*game, "", 1), " ");
  EXPECT_EQ(Marquee(*game, "abc", 0), "");
}

TEST(PositionTextTest, FloorsEachCoordinateAsPlainDigits) {
  EXPECT_EQ(PositionText(Vec3{2500.9f, 12.0f, 20.5f}), "[2500-12-20]");
  // Flooring takes -3.2 to -4, where cutting off the fraction would give -3.
  EXPECT_EQ(PositionText(Vec3{-3.2f, 0.0f, 0.99f}), "[-4-0-0]");
}

}  // namespace
