// Squad and crew names: word lists, surnames, template expansion and caption helpers.
#include "world/names.h"

#include <cmath>
#include <initializer_list>

#include "shell/game.h"
#include "world/messages.h"

namespace {

void FillList(NameWordList& list, std::initializer_list<const char*> words) {
  list.Count = static_cast<uint8_t>(words.size());
  int index = 1;
  for (const char* word : words) list.Words[index++] = word;
}

constexpr std::array<const char*, 4> kRanks = {"Lieutenant", "Captain", "Major", "Colonel"};

// A random whole number 1..limit, drawn as floor(Rnd * limit) + 1.
long long RandomNumber(Game& game, int limit) {
  return static_cast<long long>(std::floor(static_cast<double>(Rnd(game)) * limit)) + 1;
}

}  // namespace

void FillNameLists(Game& game) {
  FillList(game.NameWords[1], {"Squad", "Taskforce", "Batallion", "Brigade", "Company", "Lance"});
  FillList(game.NameWords[2], {"Devourer", "Devastator", "Destroyer", "Annihilator", "Intruder",
                               "Ecclipse", "Retributor", "Disintegrator", "Razor", "Segregator"});
  // "Thief " keeps its trailing blank.
  FillList(game.NameWords[3],
           {"Renegade", "Rogue", "Thief ", "Reaper", "Darkstorm", "Doom", "Roamer"});
  FillList(game.NameWords[4], {"Bleeding", "Grinning", "Roaming", "Destiny", "Dawn", "Storm",
                               "Blood", "Sun", "Moon"});
  // The last word is empty, so "%4 %5" may end in a blank.
  FillList(game.NameWords[5], {"Skulls", "Knights", "Slayers", "Blades", "Swords", ""});
  FillList(game.NameWords[6], {"Leopards", "Wolves", "Tigers", "Lions", "Cerberi", "Minotaurs"});

  game.CrewSurnames = {
      "Jacobs",     "Smith",      "Gunther",    "Harper",     "Nemo",        "Anthar",
      "Regulus",    "Hsyung",     "Kowalski",   "Pjotrovic",  "Ivanisevic",  "Hegelsen",
      "Brantburg",  "Shultz",     "Strossmeier", "Raynes",    "Sirius",      "Bartholomew",
      "Nero",       "Quellin",    "Durvo",      "Striker",    "Dawson",      "Petersen",
      "Sjorgensen", "Misskainen", "Hegel",      "Noah",       "Dermowitz",   "Giancarlo",
      "McMillan",   "McRurrie",   "O'Harra",    "Novotni",    "Ferreira",    "Helmholtz",
      "Georghinho", "Callahan",   "Estavez",    "Chaplan",    "Stavridis",   "Ianakis",
      "Oleg",       "Milojevic",  "Utumba",     "Akambe",     "Shawayana",   "Navaragupta",
      "Barani",     "Devorough"};
}

std::string FormatName(Game& game, std::string_view nameTemplate) {
  std::string name;
  for (size_t i = 0; i < nameTemplate.size(); ++i) {
    const char c = nameTemplate[i];
    if (c != '%') {
      name += c;
      continue;
    }
    // A '%' as the last character has nothing to expand: it is kept as it stands.
    if (i + 1 >= nameTemplate.size()) {
      name += c;
      break;
    }
    const char code = nameTemplate[++i];
    if (code >= '1' && code <= '9') {
      const NameWordList& list = game.NameWords[code <= '6' ? code - '0' : 0];
      // Lists 7..9 are empty; an empty list gives nothing (and draws nothing to expand with).
      if (list.Count == 0) continue;
      const auto index =
          static_cast<int>(std::floor(static_cast<double>(Rnd(game)) * list.Count + 1));
      name += list.Words[static_cast<size_t>(index)];
      continue;
    }
    int limit = 0;
    switch (code) {
      case 'm': case 'M': limit = 9; break;
      case 'n': case 'N': limit = 99; break;
      case 'o': case 'O': limit = 999; break;
      default:
        // Not a placeholder: both characters are kept, so a stray '%' reads as written.
        name += c;
        name += code;
        continue;
    }
    const std::string number = Str(RandomNumber(game, limit));
    name += number;
    if (code == 'M' || code == 'N' || code == 'O') name += OrdinalSuffix(number);
  }
  return name;
}

std::string OrdinalSuffix(std::string_view numberText) {
  if (numberText.empty()) return "";
  if (numberText.size() > 1 && numberText[numberText.size() - 2] == '1') return "th";
  switch (numberText.back()) {
    case '1': return "st";
    case '2': return "nd";
    case '3': return "rd";
    case '0': case '4': case '5': case '6': case '7': case '8': case '9': return "th";
    default: return "";
  }
}

std::string CommanderName(const Game& game, int16_t unit) {
  // Levels outside 0..3 cannot arise from experience; they show the nearest rank.
  int32_t level = game.Units[static_cast<size_t>(unit)].ExperienceLevel;
  if (level < 0) level = 0;
  if (level > 3) level = 3;
  const int surname = ((unit + game.CrewNameOffset) % kCrewSurnameCount + kCrewSurnameCount) %
                      kCrewSurnameCount;
  return std::string(kRanks[static_cast<size_t>(level)]) + " " +
         game.CrewSurnames[static_cast<size_t>(surname)];
}

std::string Marquee(const Game& game, std::string_view text, int16_t width) {
  if (width <= 0) return "";
  const std::string blanks(static_cast<size_t>(width), ' ');
  const std::string padded = blanks + std::string(text) + blanks;
  // The window wraps after length - width - 1 positions; with an empty one-character caption
  // there is nothing to scroll, and the window stays at its start instead of dividing by zero.
  const long long period = static_cast<long long>(padded.size()) - width - 1;
  const long long start = period > 0 ? game.FrameCount % period : 0;
  return padded.substr(static_cast<size_t>(start), static_cast<size_t>(width));
}

std::string PositionText(const Vec3& position) {
  auto whole = [](float value) {
    return std::to_string(static_cast<long long>(std::floor(static_cast<double>(value))));
  };
  return "[" + whole(position.x) + "-" + whole(position.y) + "-" + whole(position.z) + "]";
}
