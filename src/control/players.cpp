// Players: start values, money, production in paid slices, research, statistics and the
// elimination of a player.
#include "control/players.h"

#include <cmath>
#include <cstdint>

#include "world/sound_events.h"
#include "control/buttons.h"
#include "control/game_statistics.h"
#include "control/squads.h"
#include "shell/game.h"
#include "world/lifecycle.h"
#include "world/messages.h"
#include "world/unit_types.h"
#include "world/units.h"
#include "control/seats.h"

namespace {

constexpr float kStartMoney = 10000.1f;
constexpr int16_t kTopTechLevel = 10;
constexpr float kResearchSlice = 5.0f;  // credits paid per frame of research
constexpr uint32_t kRefundColour = 0x00FF00;
constexpr int16_t kRallyRadius = 150;   // new units spread out this far around the core

struct StartValues {
  const char* Name;
  int16_t IsComputer;
  uint32_t MainColour;
  std::array<uint32_t, 8> Palette;  // entry 6 stays black: the stealth types draw in it
};

// One row per player: the human first, then the two computer players.
constexpr std::array<StartValues, 3> kStartValues = {{
    {"Vantor", 0, 0xFF0000,
     {0xFF0000, 0xFF6060, 0xFFA0A0, 0xA00000, 0x22AAFF, 0xFFFFFF, 0x000000, 0x0000FF}},
    {"Computer 1", -1, 0x00C0C0,
     {0x0000FF, 0x6060FF, 0xA0A0FF, 0x0000A0, 0x00FFFF, 0xFFFFFF, 0x000000, 0x00FF00}},
    {"Computer 2", -1, 0x00C000,
     {0x00FF00, 0x60FF60, 0xA0FFA0, 0x00A000, 0x007000, 0xFFFFFF, 0x000000, 0xFFFF00}},
}};

void WriteStartValues(Player& player, const StartValues& values) {
  player = Player{};
  player.InGame = -1;
  player.IsComputer = values.IsComputer;
  player.Name = values.Name;
  player.Money = kStartMoney;
  player.TechLevel = 1;
  player.MainColour = values.MainColour;
  player.Palette = values.Palette;
}

bool IsHuman(const Game& game, int16_t player) { return IsHumanSeat(game, player); }

// The player's production captions, on its own panel.
void RefreshSeatQueueCounts(Game& game, int16_t player) {
  WithSeat(game, static_cast<uint8_t>(player), [](Game& g) { RefreshQueueCounts(g); });
}

// The player's core while it stands, else 0.
int16_t LiveCore(const Game& game, int16_t player) {
  const int16_t core = game.Players[player].CoreUnit;
  if (core <= 0 || core >= static_cast<int16_t>(game.Units.size())) return 0;
  return game.Units[core].InUse != 0 ? core : 0;
}

// A catalog row that can be built: an index inside the table whose build ever advances.
bool Buildable(const Game& game, uint8_t type) {
  return type < game.UnitTypes.size() && game.UnitTypes[type].BuildRate > 0.0f;
}

void CompleteBuild(Game& game, int16_t player) {
  ProductionQueue& production = game.ProductionQueues[player];
  const uint8_t type = production.CurrentType;
  const int16_t core = game.Players[player].CoreUnit;
  const int16_t unit = SpawnUnit(game, type, game.Units[core].Position, static_cast<uint8_t>(player));
  // A full unit table at its limit: the finished unit waits at the core, paid for, and comes out
  // in the first frame that has a free slot (the last slice of a finished build costs nothing).
  if (unit == 0) return;
  production.Building = 0;
  production.Progress = 0;
  NoteUnitBuilt(game, player);
  ShowUnitText(game, core, "Construction Complete", game.Players[player].Palette[1], true);
  SendUnitTo(game, Sphere{game.Units[core].MovePoint, kRallyRadius}, unit);
  // A harvester heads for the quarks at its next order check instead.
  if (game.UnitTypes[type].Harvester != 0) game.Units[unit].Order = Harvesting;
  AutoAssignSquad(game, unit);
  if (IsHuman(game, player)) {
    EmitSound(game, SoundKind::BuildComplete);
    RefreshSeatQueueCounts(game, player);
  }
}

// The human hears once that a build has come to a stop for lack of money, not in every frame.
void NoteMoneyShortage(Game& game, int16_t player, bool short_) {
  // One warning state, HumanPlayer's: the sound is for the first seat's speakers.
  if (player != game.HumanPlayer) return;
  if (short_ && !game.HumanShortOfMoney) EmitSound(game, SoundKind::NotEnoughMoney);
  game.HumanShortOfMoney = short_;
}

void ConstructionStep(Game& game, int16_t player) {
  ProductionQueue& production = game.ProductionQueues[player];
  Player& owner = game.Players[player];
  // A player without a standing core has nowhere to build; the build waits like an unpaid one.
  if (LiveCore(game, player) == 0) return;
  const UnitType& type = game.UnitTypes[production.CurrentType];
  // The last slice only fills up to 1.
  double step = type.BuildRate;
  if (1.0 - production.Progress < type.BuildRate) step = 1.0 - production.Progress;
  const float price = ToFloat(type.Cost * step);
  const bool shortOfMoney = owner.Money < price;
  NoteMoneyShortage(game, player, shortOfMoney);
  if (shortOfMoney) return;  // waits, without a message, until the player can pay
  production.Progress = ToFloat(production.Progress + step);
  owner.Money = ToFloat(static_cast<double>(owner.Money) - price);
  if (production.Progress >= 1.0f) CompleteBuild(game, player);
}

void StartNextBuild(Game& game, int16_t player) {
  ProductionQueue& production = game.ProductionQueues[player];
  if (production.Queue[0] == 0) return;
  production.Building = -1;
  production.CurrentType = production.Queue[0];
  production.Progress = 0;
  for (int index = 1; index < kQueueLength; ++index) {
    production.Queue[index - 1] = production.Queue[index];
  }
  production.Queue[kQueueLength - 1] = 0;
  production.QueueCount = static_cast<int16_t>(production.QueueCount - 1);
  // The unit left the queue: its button's count drops now, not at the next order.
  if (IsHuman(game, player)) RefreshSeatQueueCounts(game, player);
}

void ResearchStep(Game& game, int16_t player) {
  Player& researcher = game.Players[player];
  // A level raised by hand (Ctrl+L) may overtake the research under way. At the top level the
  // research can give nothing more: it ends here, before another slice is paid for it.
  if (researcher.Researching != 0 && researcher.TechLevel >= kTopTechLevel) {
    researcher.Researching = 0;
    researcher.ResearchLeft = 0;
  }
  if (researcher.Researching != 0 && researcher.Money >= kResearchSlice) {
    researcher.ResearchLeft = static_cast<int16_t>(researcher.ResearchLeft - 5);
    researcher.Money = ToFloat(static_cast<double>(researcher.Money) - kResearchSlice);
    if (researcher.ResearchLeft == 0) {
      researcher.TechLevel = static_cast<int16_t>(researcher.TechLevel + 1);
      researcher.Researching = 0;
      if (IsHuman(game, player)) {
        EmitSound(game, SoundKind::ResearchComplete);
        AddMessage(game, "Tech Level " + Str(researcher.TechLevel) + " Achieved",
                   {.Life = 100, .X = 300, .Y = 300, .Size = 12, .Colour = researcher.Palette[0], .Fade = 0.004f,
                    .Flags = TextBold | TextRightAligned});
      }
    }
  }
  if (IsHuman(game, player)) {
    WithSeat(game, static_cast<uint8_t>(player), [](Game& g) { RefreshProductionButtons(g); });
  }
  ForEachHumanSeat(game, [](Game& g) { RefreshCommandButtons(g); });
}

}  // namespace

void SetUpPlayers(Game& game) {
  game.Players = {};
  game.ProductionQueues = {};
  WriteStartValues(game.Players[game.HumanPlayer], kStartValues[0]);
  WriteStartValues(game.Players[2], kStartValues[1]);
  WriteStartValues(game.Players[3], kStartValues[2]);
}

void OrderProduction(Game& game, int16_t player, uint8_t type) {
  // An empty catalog row (BuildRate 0) would never finish and would block every unit queued
  // behind it; such an order (Alt with a digit of an unused type) is ignored.
  if (!Buildable(game, type)) return;
  ProductionQueue& production = game.ProductionQueues[player];
  if (production.Building != 0) {
    int slot = kQueueLength - 1;  // with the queue full the last entry is written over
    for (int index = 0; index < kQueueLength - 1; ++index) {
      if (production.Queue[index] == 0) {
        slot = index;
        break;
      }
    }
    production.Queue[slot] = type;
    // Overwriting the last entry still counts the order; the count saturates rather than wrap.
    if (production.QueueCount < INT16_MAX) {
      production.QueueCount = static_cast<int16_t>(production.QueueCount + 1);
    }
  } else {
    production.CurrentType = type;
    production.Building = -1;
  }
  if (IsHuman(game, player)) RefreshSeatQueueCounts(game, player);
}

void CancelProduction(Game& game, int16_t player, uint8_t type) {
  ProductionQueue& production = game.ProductionQueues[player];
  if (production.Building != 0 && production.CurrentType == type) {
    AbortCurrentBuild(game, player);
  } else if (type != 0) {  // 0 marks an empty entry, never a queued unit
    for (int index = 0; index < kQueueLength - 1; ++index) {
      if (production.Queue[index] != type) continue;
      for (int behind = index + 1; behind < kQueueLength; ++behind) {
        production.Queue[behind - 1] = production.Queue[behind];
      }
      production.Queue[kQueueLength - 1] = 0;
      production.QueueCount = static_cast<int16_t>(production.QueueCount - 1);
      break;
    }
  }
  if (IsHuman(game, player)) RefreshSeatQueueCounts(game, player);
}

void AbortCurrentBuild(Game& game, int16_t player) {
  ProductionQueue& production = game.ProductionQueues[player];
  Player& owner = game.Players[player];
  const double cost = production.CurrentType < game.UnitTypes.size()
                          ? game.UnitTypes[production.CurrentType].Cost
                          : 0.0;
  const float refund = ToFloat(cost * production.Progress * 0.75);
  owner.Money = ToFloat(static_cast<double>(owner.Money) + refund);
  const int16_t core = LiveCore(game, player);
  if (refund >= 1.0f && core != 0) {
    ShowUnitText(game, core, "+" + Str(static_cast<long long>(std::floor(refund))), kRefundColour,
                 true);
  }
  production.Building = 0;
  production.Progress = 0;
}

void ClearProductionQueue(Game& game, int16_t player) {
  ProductionQueue& production = game.ProductionQueues[player];
  production.Queue.fill(0);
  production.QueueCount = 0;
}

void StartResearch(Game& game, int16_t player) {
  Player& researcher = game.Players[player];
  // Restarting a running research would throw away what was paid, and there is no level
  // beyond the top one to research; the button is hidden in both cases anyway.
  if (researcher.Researching != 0 || researcher.TechLevel < 0 || researcher.TechLevel >= kTopTechLevel) {
    return;
  }
  researcher.Researching = -1;
  researcher.ResearchLeft = game.ResearchCost[static_cast<size_t>(researcher.TechLevel + 1)];
}

void PlayerEconomyStep(Game& game, int16_t player) {
  ResearchStep(game, player);
  if (game.ProductionQueues[player].Building != 0) {
    ConstructionStep(game, player);
  } else {
    StartNextBuild(game, player);
  }
}

void EliminatePlayer(Game& game, int16_t player) {
  Player& loser = game.Players[player];
  // The core goes down with the rest. Forgetting it first keeps its destruction from counting
  // as a second defeat: a surrender shows " surrendered" only, and nothing runs twice.
  loser.CoreUnit = 0;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse != 0 && unit.Owner == player) DestroyUnit(game, static_cast<int16_t>(index));
  }
  loser.Money = 0;
  loser.InGame = 0;
  ClearProductionQueue(game, player);
}

int32_t CountSelectedUnits(const Game& game, int16_t player) {
  int32_t count = 0;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse != 0 && unit.Owner == player && unit.Selected != 0) ++count;
  }
  return count;
}

void RecordUnitLoss(Game& game, int16_t unit) {
  const Unit& record = game.Units[static_cast<size_t>(unit)];
  if (record.Owner >= 1 && record.Owner <= kLastPlayer) {
    Player& owner = game.Players[record.Owner];
    owner.Losses = owner.Losses < INT32_MAX ? owner.Losses + 1 : owner.Losses;
  }
  if (record.KilledBy >= 1 && record.KilledBy <= kLastPlayer) {
    Player& killer = game.Players[static_cast<size_t>(record.KilledBy)];
    killer.Kills = killer.Kills < INT32_MAX ? killer.Kills + 1 : killer.Kills;
  }
}

uint32_t UnitColourOf(const Game& game, const Unit& unit, uint8_t slot) {
  if (unit.Owner > kLastPlayer || slot >= game.Players[unit.Owner].Palette.size()) return 0;
  return game.Players[unit.Owner].Palette[slot];
}
