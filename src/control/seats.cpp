// Human seats: one command state for each human side, swapped in while a step runs for it.
#include "control/seats.h"

#include <algorithm>
#include <utility>

#include "control/buttons.h"
#include "shell/game.h"
#include "world/camera.h"
#include "world/messages.h"

uint8_t HumanSeatBits(const Game& game) {
  if (game.HumanSeats != 0) return game.HumanSeats;
  return static_cast<uint8_t>(1u << game.HumanPlayer);
}

uint8_t LocalSeatOf(const Game& game) { return game.LocalSeat != 0 ? game.LocalSeat : game.HumanPlayer; }

SeatCursor LocalCursor(const Game& game) {
  const uint8_t seat = LocalSeatOf(game);
  for (const SeatRecord& record : game.OtherSeats) {
    if (record.Player == seat && seat != game.HumanPlayer) return {record.Input.CursorX, record.Input.CursorY};
  }
  return {game.CursorX, game.CursorY};
}

bool IsHumanSeat(const Game& game, int16_t player) {
  if (game.HumanSeats == 0) return player == game.HumanPlayer;
  return player >= 1 && player <= kLastSeatPlayer && (game.HumanSeats >> player & 1) != 0;
}

void SetUpSeats(Game& game, uint8_t humanSeats) {
  game.HumanSeats = humanSeats;
  for (int player = 1; player <= kLastSeatPlayer; ++player) {
    const bool human = (humanSeats >> player & 1) != 0;
    auto kept = std::find_if(game.OtherSeats.begin(), game.OtherSeats.end(),
                             [player](const SeatRecord& seat) { return seat.Player == player; });
    // A seat of a loaded network game that no human takes now: the computer plays it, and its
    // record stays for a human who may take it again.
    if (!human) {
      if (kept != game.OtherSeats.end()) game.Players[static_cast<size_t>(player)].IsComputer = -1;
      continue;
    }
    game.Players[static_cast<size_t>(player)].IsComputer = 0;
    if (player == game.HumanPlayer || kept != game.OtherSeats.end()) continue;
    // Start-up's command state, as HumanPlayer has it, then the camera on the seat's own core.
    SeatRecord seat;
    seat.Player = static_cast<uint8_t>(player);
    seat.Input = game;
    seat.Mouse = game;
    seat.Buttons = game;
    seat.Camera = game;
    seat.Panel = game;
    // The records stay in player order.
    auto place = std::find_if(game.OtherSeats.begin(), game.OtherSeats.end(),
                              [player](const SeatRecord& other) { return other.Player > player; });
    game.OtherSeats.insert(place, std::move(seat));
    WithSeat(game, static_cast<uint8_t>(player), [](Game& g) {
      SetUpCamera(g);
      RefreshProductionButtons(g);
      RefreshQueueCounts(g);
    });
  }
}

void SetSeatHuman(Game& game, uint8_t player, bool human) {
  if (player < 1 || player > kLastSeatPlayer || game.HumanSeats == 0) return;
  const auto bit = static_cast<uint8_t>(1u << player);
  game.HumanSeats = human ? static_cast<uint8_t>(game.HumanSeats | bit) : static_cast<uint8_t>(game.HumanSeats & ~bit);
  // The computer's own flag, as the players' start values give it to the computer players.
  game.Players[player].IsComputer = human ? 0 : -1;
}

namespace {

constexpr uint32_t kNoticeColour = 0xFFFFFF;
// Centred; the right-aligned bit (which centring overrides in the drawing) keeps a message fixed
// on the screen. A notice is for every seat alike, and each seat looks somewhere else: one that
// moved with the view would move with every seat's scrolling.
constexpr uint8_t kNoticeFlags = TextCentred | TextRightAligned;
constexpr int16_t kNoticeTop = 200;
constexpr int16_t kNoticeRow = 22;
constexpr int kNoticeRows = 6;

// A notice in the middle of the screen for a few seconds, on the first row no other notice
// holds: a player who leaves and comes back within seconds gets two readable lines.
void SeatNotice(Game& game, const std::string& text) {
  int16_t y = kNoticeTop;
  for (int row = 0; row < kNoticeRows; ++row) {
    y = static_cast<int16_t>(kNoticeTop + row * kNoticeRow);
    const bool taken = std::any_of(game.Messages.begin(), game.Messages.end(), [y](const Message& message) {
      return message.Active != 0 && message.TextFlags == kNoticeFlags && message.ScreenY == static_cast<float>(y);
    });
    if (!taken) break;
  }
  AddMessage(game, text, {.Life = 160, .X = 400, .Y = y, .Size = 10, .Colour = kNoticeColour, .Fade = 0.006f,
                          .Flags = kNoticeFlags});
}

}  // namespace

void SeatLeaves(Game& game, uint8_t player) {
  if (!IsHumanSeat(game, player) || player == game.HumanPlayer) return;
  SetSeatHuman(game, player, false);
  SeatNotice(game, game.Players[player].Name + " left the game, the computer takes over");
}

std::string DesyncReportName(uint32_t savedFrame, uint8_t player) {
  return "vectorfront-desync-" + std::to_string(savedFrame) + "-player" + std::to_string(player) + ".json";
}

std::string SeatResynchronised(Game& game, uint8_t player, uint32_t savedFrame) {
  std::string text = "Resynchronised " + game.Players[player].Name + " (report: " + DesyncReportName(savedFrame, player) + ")";
  SeatNotice(game, text);
  return text;
}

void NoteSeatPause(Game& game, uint8_t player, bool paused) {
  SeatNotice(game, game.Players[player].Name + (paused ? " paused the game" : " resumed the game"));
}

void SeatReturns(Game& game, uint8_t player) {
  if (game.HumanSeats == 0 || IsHumanSeat(game, player)) return;
  SetSeatHuman(game, player, true);
  SeatNotice(game, game.Players[player].Name + " is back");
}

namespace {
template <typename State>
void SwapState(Game& game, State& seat) {
  std::swap(static_cast<State&>(game), seat);
}
}  // namespace

SeatSwap SwapSeatIn(Game& game, uint8_t player) {
  SeatSwap swap{.Index = -1, .Player = game.HumanPlayer};
  if (player == game.HumanPlayer) return swap;
  for (size_t index = 0; index < game.OtherSeats.size(); ++index) {
    SeatRecord& seat = game.OtherSeats[index];
    if (seat.Player != player) continue;
    SwapState<InputState>(game, seat.Input);
    SwapState<MouseState>(game, seat.Mouse);
    SwapState<ButtonState>(game, seat.Buttons);
    SwapState<CameraState>(game, seat.Camera);
    SwapState<InfoPanelState>(game, seat.Panel);
    game.HumanPlayer = player;
    swap.Index = static_cast<int>(index);
    return swap;
  }
  return swap;
}

void SwapSeatOut(Game& game, const SeatSwap& swap) {
  if (swap.Index < 0) return;
  SeatRecord& seat = game.OtherSeats[static_cast<size_t>(swap.Index)];
  SwapState<InputState>(game, seat.Input);
  SwapState<MouseState>(game, seat.Mouse);
  SwapState<ButtonState>(game, seat.Buttons);
  SwapState<CameraState>(game, seat.Camera);
  SwapState<InfoPanelState>(game, seat.Panel);
  game.HumanPlayer = swap.Player;
}
