// The computer players' decisions, taken every 100th frame.
#include "control/computer_players.h"

#include <algorithm>
#include <cmath>

#include "control/commands.h"
#include "control/hard_player.h"
#include "shell/game.h"

namespace {

constexpr int16_t kDecisionInterval = 100;     // frames between two decisions
// The easy player takes only every third of the classic decisions, and it holds back its first
// attack for three and a half minutes: a new player gets time to build before the first wave.
constexpr int64_t kEasyDecisionTurns = 3;
constexpr int64_t kEasyFirstAttackFrame = 8400;
constexpr int16_t kSurrenderArmyStrength = 1200;
constexpr int16_t kAttackArmyStrength = 30;    // an attack needs strictly more
constexpr uint8_t kLeastWealthForCombat = 6;   // Money + 1 of at least 64
constexpr uint8_t kMostWealthForCombat = 20;   // Money + 1 below 2^21
constexpr float kDefenceRadius = 300;
constexpr int16_t kHuntOrder = GroupHunt;
constexpr int16_t kCloakOrder = GroupCloak;
constexpr int16_t kScrambleOrder = GroupScramble;

// Unit classes that the attack names.
constexpr int16_t kSupportClass = 1;
constexpr int16_t kDefenceClass = 2;
constexpr int16_t kTankClass = 5;
constexpr int16_t kArtilleryClass = 6;
constexpr int16_t kGyrocopterClass = 8;
constexpr int16_t kRaiderClass = 9;
constexpr int16_t kFighterClass = 11;
constexpr int16_t kStealthBomberClass = 12;

// The computer decides for its own players, and for the human's too in a game watched with
// --autoplay.
bool RunByComputer(const Game& game, int16_t player) {
  const Player& record = game.Players[static_cast<size_t>(player)];
  return record.IsComputer != 0 || (game.Autoplay && player == game.HumanPlayer);
}

}  // namespace

void ComputerPlayersStep(Game& game) {
  if (game.FrameCount % kHardDecisionInterval != 0) return;
  const bool decisionFrame = game.FrameCount % kDecisionInterval == 0;
  for (int16_t player = 1; player <= kLastPlayer; ++player) {
    if (game.Players[static_cast<size_t>(player)].InGame == 0 || !RunByComputer(game, player)) continue;
    switch (game.Difficulties[static_cast<size_t>(player)]) {
      case HardDifficulty:
        DecideForHardPlayer(game, player);
        break;
      case EasyDifficulty:
        // Counted in whole decision turns of the game, so that a loaded game keeps the rhythm.
        if (!decisionFrame || (game.FramesRun / kDecisionInterval) % kEasyDecisionTurns != 0) break;
        AssessPlayer(game, player);
        DecideForPlayer(game, player);
        break;
      default:
        if (!decisionFrame) break;
        AssessPlayer(game, player);
        DecideForPlayer(game, player);
        break;
    }
  }
}

void AssessPlayer(Game& game, int16_t player) {
  int16_t harvesters = 0;
  // Summed wide: a big late army (33 units worth 1000) would not fit in 16 bits. The stored
  // strength is held at the largest 16-bit value, which is far past every threshold it meets.
  int32_t strength = 0;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse == 0 || unit.Owner != player) continue;
    if (unit.UnitType == ScavengerType && harvesters < INT16_MAX) ++harvesters;
    strength = std::min<int32_t>(strength + game.UnitTypes[unit.UnitType].CombatValue, INT16_MAX);
  }
  game.HarvesterCount = harvesters;
  game.ArmyStrength = static_cast<int16_t>(std::max<int32_t>(strength, INT16_MIN));
  // Money below 0 (upkeep can overdraw it) counts as none rather than as a huge 8-bit wealth.
  const double credits = std::max(static_cast<double>(game.Players[static_cast<size_t>(player)].Money) + 1.0, 1.0);
  const double wealth = std::floor(std::log(credits) / std::log(2.0));
  game.Wealth = static_cast<uint8_t>(std::min(wealth, 255.0));
}

void DecideForPlayer(Game& game, int16_t player) {
  ClearProductionQueue(game, player);

  const Player& record = game.Players[static_cast<size_t>(player)];
  if (record.Money < game.UnitTypes[ScavengerType].Cost && game.HarvesterCount == 0 &&
      game.ArmyStrength < kSurrenderArmyStrength) {
    Surrender(game, player);
  }

  // At least two harvesters, and one for every 10 points of army strength. Compared in whole
  // numbers: strength × 0.1 in floating point lands just above 3 for a strength of 30.
  if (game.ArmyStrength > 10 * static_cast<int32_t>(game.HarvesterCount) || game.HarvesterCount < 2) {
    OrderProduction(game, player, ScavengerType);
  }

  if (game.Wealth >= kLeastWealthForCombat && game.Wealth <= kMostWealthForCombat) {
    const double choice = Round(static_cast<double>(Rnd(game)) * 100.0 + 1.0);
    uint8_t type = DragonflyType;
    if (choice < 20) {
      type = FirestormType;
    } else if (choice < 70) {
      type = PlasmaTankType;
    } else if (choice < 85) {
      type = LongbowType;
    }
    OrderProduction(game, player, type);
  }

  BuildClassLists(game, player, 1);

  int32_t& state = game.AIStates[static_cast<size_t>(player)];
  // The chance is drawn at every decision, whatever the strength.
  const bool attackDraw = Rnd(game) < 0.25f;
  const bool mayAttack = game.Difficulties[static_cast<size_t>(player)] != EasyDifficulty ||
                         game.FramesRun >= kEasyFirstAttackFrame;
  if (attackDraw && mayAttack && game.ArmyStrength > kAttackArmyStrength) state = AttackingState;
  if (state != AttackingState) return;

  OrderClass(game, player, kTankClass, kHuntOrder, 0);
  OrderClass(game, player, kArtilleryClass, kHuntOrder, kDefenceClass);
  OrderClass(game, player, kGyrocopterClass, kHuntOrder, kTankClass);
  OrderClass(game, player, kRaiderClass, kHuntOrder, kSupportClass);
  OrderClass(game, player, kStealthBomberClass, kCloakOrder, 0);
  OrderClass(game, player, kStealthBomberClass, kHuntOrder, 0);
  // The fighters scramble after enemy aircraft now and then while the computer attacks.
  if (Rnd(game) < 0.2f) OrderClass(game, player, kFighterClass, kScrambleOrder, 0);
}

void BuildClassLists(Game& game, int16_t player, int16_t step) {
  game.ClassUnitCount.fill(0);
  if (step < 1) step = 1;
  const int start = static_cast<int>(Round(static_cast<double>(Rnd(game)) * step + 1.0));
  const int last = game.UnitUpperBound;
  for (int index = start; index <= last; index += step) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse == 0 || unit.Owner != player) continue;
    const int32_t unitClass = game.UnitTypes[unit.UnitType].UnitClass;
    if (unitClass < 0 || unitClass >= kUnitClassCount) continue;
    int16_t& count = game.ClassUnitCount[static_cast<size_t>(unitClass)];
    if (count >= kClassListLimit) continue;
    ++count;
    game.ClassUnits[static_cast<size_t>(unitClass)][static_cast<size_t>(count)] = static_cast<int16_t>(index);
  }
}

void OrderClass(Game& game, int16_t player, int16_t unitClass, int16_t number, int16_t preferredClass) {
  if (unitClass < 0 || unitClass >= kUnitClassCount) return;
  const int16_t count = game.ClassUnitCount[static_cast<size_t>(unitClass)];
  // The last listed unit stays out, so a class with a single unit is never ordered.
  for (int16_t entry = 1; entry <= count - 1; ++entry) {
    const int16_t unit = game.ClassUnits[static_cast<size_t>(unitClass)][static_cast<size_t>(entry)];
    if (preferredClass > 0) game.Units[static_cast<size_t>(unit)].TargetClass = preferredClass;
    ApplyOrder(game, player, unit, number);
  }
}

void Surrender(Game& game, int16_t player) {
  EliminatePlayer(game, player);
  const Player& loser = game.Players[static_cast<size_t>(player)];
  AddMessage(game, loser.Name + " surrendered",
             {.Life = 200, .X = 300, .Y = 340, .Size = 12, .Colour = loser.Palette[0], .Fade = 0.004f,
              .Flags = TextBold | TextRightAligned});
}

void SetAIState(Game& game, int16_t player, int16_t state) {
  if (player < 1 || player > kLastPlayer) return;
  game.AIStates[static_cast<size_t>(player)] = state;
  // Defending selects the player's units and moves them: never done to a human's own selection.
  if (state != DefendingCore || !RunByComputer(game, player)) return;
  // The hard player meets the attack with the units near its core and leaves its field army
  // where it is; its next decision takes the state back.
  if (game.Difficulties[static_cast<size_t>(player)] == HardDifficulty) {
    DefendCoreWithHomeGuard(game, player);
  } else {
    DefendCore(game, player);
  }
}

void DefendCore(Game& game, int16_t player) {
  const int16_t core = game.Players[static_cast<size_t>(player)].CoreUnit;
  if (core <= 0 || game.Units[static_cast<size_t>(core)].InUse == 0) return;
  SelectCombatUnits(game, player);
  const Sphere home{.Centre = game.Units[static_cast<size_t>(core)].Position, .Radius = static_cast<int16_t>(kDefenceRadius)};
  MoveGroup(game, home, player, 0);
}

void SelectCombatUnits(Game& game, int16_t player) {
  const int16_t core = game.Players[static_cast<size_t>(player)].CoreUnit;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse == 0 || unit.Owner != player) continue;
    const UnitType& type = game.UnitTypes[unit.UnitType];
    unit.Selected = -1;
    if (index == core || type.NonCombat != 0 || type.Harvester != 0) unit.Selected = 0;
  }
}


bool ParseDifficulty(std::string_view text, DifficultyChoice& choice, std::string& reason) {
  constexpr size_t kListedPlayers = 3;  // the human's side and the two computer players
  std::array<uint8_t, kListedPlayers> listed{};
  size_t count = 0;
  size_t position = 0;
  while (true) {
    const size_t comma = text.find(',', position);
    const std::string_view word = text.substr(position, comma == std::string_view::npos ? std::string_view::npos : comma - position);
    uint8_t difficulty = kLastDifficulty + 1;
    for (uint8_t code = 0; code <= kLastDifficulty; ++code) {
      if (word == DifficultyName(code)) difficulty = code;
    }
    if (difficulty > kLastDifficulty) {
      reason = "expected easy, classic or hard, not '" + std::string(word.substr(0, 40)) + "'";
      return false;
    }
    if (count == kListedPlayers) {
      reason = "a list of three, for players 1, 2 and 3, not more";
      return false;
    }
    listed[count++] = difficulty;
    if (comma == std::string_view::npos) break;
    position = comma + 1;
  }
  if (count != 1 && count != kListedPlayers) {
    reason = "one of easy, classic or hard, or a list of three for players 1, 2 and 3";
    return false;
  }
  choice.fill(ClassicDifficulty);
  // One word stands for every side the computer runs.
  for (size_t player = 1; player <= kListedPlayers; ++player) choice[player] = listed[count == 1 ? 0 : player - 1];
  return true;
}

std::string DifficultyText(const DifficultyChoice& choice) {
  return std::string(DifficultyName(choice[1])) + "," + DifficultyName(choice[2]) + "," + DifficultyName(choice[3]);
}

bool AllClassic(const DifficultyChoice& choice) {
  return std::all_of(choice.begin(), choice.end(), [](uint8_t difficulty) { return difficulty == ClassicDifficulty; });
}
