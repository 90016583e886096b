// Squad and crew names: word lists, surnames and the name templates, plus two small text
// helpers of the information panel.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/types.h"

struct Game;

inline constexpr int kNameListCount = 6;    // lists 1..6
inline constexpr int kNameListWords = 25;   // words 1..25 per list
inline constexpr int kCrewSurnameCount = 50;

struct NameWordList {
  uint8_t Count = 0;                                // words in use, from index 1
  std::array<std::string, kNameListWords + 1> Words;  // indexed 1..25; 0 unused
};

struct NameState {
  std::array<NameWordList, kNameListCount + 1> NameWords;  // indexed 1..6; 0 unused
  std::array<std::string, kCrewSurnameCount> CrewSurnames;  // indexed 0..49
};

// Fills the word lists and the surnames.
void FillNameLists(Game& game);
// Expands a squad name template: %1..%9 a random word of that list, %m %n %o a random number
// of up to one, two or three digits in Str form, %M %N %O the same with its ordinal suffix.
std::string FormatName(Game& game, std::string_view nameTemplate);
// "st", "nd", "rd", "th" or "" for the text of a number, which may start with a blank.
std::string OrdinalSuffix(std::string_view numberText);
// Rank by experience level, a blank and the surname of the unit's slot.
std::string CommanderName(const Game& game, int16_t unit);
// The `width` characters of a caption scrolling by one character per frame.
std::string Marquee(const Game& game, std::string_view text, int16_t width);
// "[x-y-z]" with each coordinate floored, as plain digits.
std::string PositionText(const Vec3& position);
