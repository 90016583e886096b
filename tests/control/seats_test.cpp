// Human seats: each human side reads its own input into its own command state, in player order,
// and the rules treat every human seat as the human; a game of one human has no other seat.
#include "control/seats.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "../automation/session_helpers.h"
#include "automation/save_game.h"
#include "automation/state_dump.h"
#include "control/game_statistics.h"
#include "control/input.h"
#include "shell/frame.h"
#include "shell/game.h"

namespace {

const SeatRecord& SeatOf(const Game& game, uint8_t player) {
  for (const SeatRecord& seat : game.OtherSeats) {
    if (seat.Player == player) return seat;
  }
  ADD_FAILURE() << "no seat record for player " << int{player};
  return game.OtherSeats.front();
}

TEST(Seats, EachSeatScrollsAndMovesItsOwnCursor) {
  // Seat 1 scrolls left, seat 3 right and moves its cursor; seat 2 does nothing. Each camera
  // starts on its own core and only its own input moves it.
  const std::string script =
      "seed 5\nhumans 1 2 3\n"
      "2 key 203 down\n12 key 203 up\n"
      "2 seat 3 key 205 down\n7 seat 3 key 205 up\n"
      "3 seat 3 mouse 40 -30\n"
      "20 quit\n";
  int16_t start[4]{};
  RunScriptedSession(script, -1, false, [&](Game& game, int64_t frame) {
    if (frame == 1) {
      start[1] = game.CameraX;
      start[2] = SeatOf(game, 2).Camera.CameraX;
      start[3] = SeatOf(game, 3).Camera.CameraX;
      EXPECT_NE(start[2], start[1]) << "seat 2 looks at its own core";
    }
    if (frame != 20) return;
    EXPECT_EQ(game.HumanPlayer, 1);
    EXPECT_EQ(game.CameraX, start[1] - 10 * 10);
    EXPECT_EQ(SeatOf(game, 2).Camera.CameraX, start[2]);
    EXPECT_EQ(SeatOf(game, 3).Camera.CameraX, start[3] + 5 * 10);
    EXPECT_EQ(game.CursorX, 400.0f);
    EXPECT_EQ(SeatOf(game, 3).Input.CursorX, 440.0f);
    EXPECT_EQ(SeatOf(game, 3).Input.CursorY, 270.0f);
    for (int player = 1; player <= 3; ++player) EXPECT_EQ(game.Players[player].IsComputer, 0) << player;
  });
}

TEST(Seats, AGameOfOneHumanRunsTheStepOnceWithNothingSwapped) {
  auto game = std::make_unique<Game>();
  game->HumanPlayer = 1;
  int runs = 0;
  ForEachHumanSeat(*game, [&runs](Game& g) {
    ++runs;
    EXPECT_EQ(g.HumanPlayer, 1);
  });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(IsHumanSeat(*game, 1));
  EXPECT_FALSE(IsHumanSeat(*game, 2));
}

TEST(Seats, SwappingASeatInAndOutLeavesEveryStateWhereItWas) {
  auto game = std::make_unique<Game>();
  game->HumanPlayer = 1;
  SetUpSeats(*game, 0b0110);
  game->CameraX = 11;
  game->OtherSeats[0].Camera.CameraX = 22;
  game->OtherSeats[0].Input.RenameText = "second";
  std::string seen;
  WithSeat(*game, 2, [&seen](Game& g) {
    EXPECT_EQ(g.HumanPlayer, 2);
    EXPECT_EQ(g.CameraX, 22);
    seen = g.RenameText;
    g.CameraX = 23;
  });
  EXPECT_EQ(seen, "second");
  EXPECT_EQ(game->HumanPlayer, 1);
  EXPECT_EQ(game->CameraX, 11);
  EXPECT_EQ(game->OtherSeats[0].Camera.CameraX, 23);
  // A computer player has no seat: nothing is swapped.
  WithSeat(*game, 3, [](Game& g) { EXPECT_EQ(g.HumanPlayer, 1); });
}

TEST(Seats, TheComputerTakesASeatOverAndGivesItBack) {
  auto game = std::make_unique<Game>();
  game->HumanPlayer = 1;
  SetUpSeats(*game, 0b1110);
  SetSeatHuman(*game, 2, false);
  EXPECT_FALSE(IsHumanSeat(*game, 2));
  EXPECT_NE(game->Players[2].IsComputer, 0);
  int runs = 0;
  ForEachHumanSeat(*game, [&runs](Game& g) { runs += g.HumanPlayer; });
  EXPECT_EQ(runs, 1 + 3);
  SetSeatHuman(*game, 2, true);
  EXPECT_TRUE(IsHumanSeat(*game, 2));
  EXPECT_EQ(game->Players[2].IsComputer, 0);
}

TEST(Seats, APauseByAnySeatPausesTheGameAndSaysWho) {
  const std::string script = "seed 2\nhumans 1 2\nname 2 Bo\n5 seat 2 key 197 down\n6 seat 2 key 197 up\n"
                             "9 key 197 down\n10 key 197 up\n12 quit\n";
  RunScriptedSession(script, -1, false, [](Game& game, int64_t frame) {
    auto shows = [&game](const std::string& text) {
      for (const Message& message : game.Messages) {
        if (message.Active != 0 && message.Text == text) return true;
      }
      return false;
    };
    if (frame == 5) {
      EXPECT_NE(game.Paused, 0);
      EXPECT_TRUE(shows("Bo paused the game"));
    }
    if (frame == 9) {
      EXPECT_EQ(game.Paused, 0);
      EXPECT_TRUE(shows("Vantor resumed the game"));
    }
  });
}

TEST(Seats, AnExitBySeatIsThatSeatLeavingAndTheGameGoesOn) {
  const std::string script = "seed 2\nhumans 1 2\n5 seat 2 key 1 down\n6 seat 2 key 1 up\n30 quit\n";
  bool left = false;
  const SessionResult result = RunScriptedSession(script, -1, false, [&left](Game& game, int64_t frame) {
    if (frame == 5) left = (game.LeavingSeats & 0b100) != 0;
  });
  EXPECT_TRUE(left);
  EXPECT_EQ(result.Frames, 30);
}

TEST(Seats, ARecordingOfSeveralHumansReplaysTheSameGame) {
  const std::string script =
      "seed 9\nhumans 1 3\n"
      "4 seat 3 mouse 30 10\n5 seat 3 button left down\n9 seat 3 button left up\n"
      "6 key 205 down\n16 key 205 up\n"
      "10 seat 3 key 47 down\n12 seat 3 key 47 up\n"
      "60 quit\n";
  const SessionResult played = RunScriptedSession(script, -1, true);
  EXPECT_NE(played.Recording.find("seat 3 button left down"), std::string::npos);
  const SessionResult replayed = RunScriptedSession("humans 1 3\n" + played.Recording, -1);
  EXPECT_EQ(replayed.Hash, played.Hash);
}

TEST(Seats, NoticesStackAndStayOnTheScreenWhileSeatsScroll) {
  // Bo leaves and is back a few frames later while player 1 scrolls: both notices stay readable,
  // one above the other, where they were put, whoever scrolls.
  const std::string script =
      "seed 4\nhumans 1 2\nname 2 Bo\n"
      "5 key 205 down\n28 key 205 up\n"
      "10 leave 2\n14 return 2\n"
      "30 quit\n";
  RunScriptedSession(script, -1, false, [](Game& game, int64_t frame) {
    if (frame != 30) return;
    std::vector<std::pair<std::string, float>> notices;
    for (const Message& message : game.Messages) {
      if (message.Active == 0 || !message.Text.starts_with("Bo ")) continue;
      notices.emplace_back(message.Text, message.ScreenY);
      EXPECT_EQ(message.ScreenX, 400.0f) << message.Text << ": moved with the scrolling";
    }
    ASSERT_EQ(notices.size(), 2u);
    std::sort(notices.begin(), notices.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(notices[0], (std::pair<std::string, float>{"Bo left the game, the computer takes over", 200.0f}));
    EXPECT_EQ(notices[1], (std::pair<std::string, float>{"Bo is back", 222.0f}));
  });
}

TEST(Seats, SeatLinesOfAScriptAreChecked) {
  struct Case {
    const char* Text;
    const char* Error;  // empty: parses
  };
  const Case cases[] = {
      {"humans 1 2\n3 seat 2 key 30 down\n", ""},
      {"3 seat 2 key 30 down\n", "s:1: seat 2 is not one of the humans line's players"},
      {"humans 1 2\n3 seat 3 key 30 down\n", "s:2: seat 3 is not one of the humans line's players"},
      {"humans 2 3\n", "s:1: humans must include player 1"},
      {"humans 1 4\n", "s:1: a human player is 1, 2 or 3, not '4'"},
      {"humans 1 2 2\n", "s:1: player 2 given twice"},
      {"humans 1 2\nhumans 1 2\n", "s:2: humans given twice"},
      {"humans 1 2\n3 seat 2 quit\n", "s:2: a seat line is a key, mouse or button event, not 'quit'"},
      {"humans 1 2\n3 seat 2 key 300 down\n", "s:2: scan code must be 1..255, not 300"},
      {"humans 1 2\n3 seat x key 3 down\n", "s:2: seat must be player 1, 2 or 3, not 'x'"},
      {"humans 1 2\n3 seat 2\n", "s:2: seat needs a player and a key, mouse or button event"},
      {"3 humans 1 2\n", "s:1: humans takes no frame number"},
      {"humans 1 2\n1100 resync 2 1098\n", ""},
      {"humans 1 2\n9 resync 3 7\n", "s:2: resync needs a player of the humans line other than 1, not '3'"},
      {"humans 1 2\n9 resync 2\n", "s:2: resync needs a human player 2 or 3 and the frame of the host's save"},
      {"humans 1 2\n9 resync 2 -1\n", "s:2: resync needs the frame of the host's save, not '-1'"},
      {"humans 1 2\n9 resync 2 4294967296\n", "s:2: resync needs the frame of the host's save, not '4294967296'"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    const bool parsed = ParseScript(c.Text, "s", script, error);
    EXPECT_EQ(parsed, std::string(c.Error).empty()) << c.Text << error;
    EXPECT_EQ(error, c.Error) << c.Text;
  }
}

}  // namespace

namespace {

std::unique_ptr<Game> Loaded(const std::string& bytes, std::string& reason) {
  auto game = std::make_unique<Game>();
  StartUp(*game, 1u);
  if (!LoadGameBytes(*game, bytes, reason)) return nullptr;
  return game;
}

TEST(SeatsSave, EverySeatIsSavedAndCheckedOnLoad) {
  const std::string script = "seed 3\nhumans 1 2 3\n5 seat 2 key 205 down\n9 seat 2 key 205 up\n6 seat 3 mouse 7 9\n30 quit\n";
  RunScriptedSession(script, -1, false, [](Game& game, int64_t frame) {
    if (frame != 30) return;
    std::string reason;
    const auto loaded = Loaded(SaveGameBytes(game), reason);
    ASSERT_TRUE(loaded) << reason;
    EXPECT_EQ(StateHash(*loaded), StateHash(game));
    ASSERT_EQ(loaded->OtherSeats.size(), 2u);
    EXPECT_EQ(loaded->OtherSeats[0].Camera.CameraX, game.OtherSeats[0].Camera.CameraX);
    EXPECT_EQ(loaded->OtherSeats[1].Input.CursorX, 407.0f);
    EXPECT_EQ(loaded->HumanSeats, 0b1110);

    // A seat record that is no seat, and a seat whose command state points outside the tables.
    struct Damage {
      const char* Reason;
      std::function<void(Game&)> Apply;
    };
    const Damage damages[] = {
        {"seats: a seat record of no seat, or twice", [](Game& g) { g.OtherSeats[0].Player = 1; }},
        {"seats: a seat record of no seat, or twice", [](Game& g) { g.OtherSeats[1].Player = 2; }},
        {"seats: the human players are out of range", [](Game& g) { g.HumanSeats = 0b10110; }},
        {"seat 3: mouse state: HoverUnit", [](Game& g) { g.OtherSeats[1].Mouse.HoverUnit = 30000; }},
        {"seat 2: camera: out of the map", [](Game& g) { g.OtherSeats[0].Camera.CameraX = -5; }},
    };
    for (const Damage& damage : damages) {
      auto copy = Loaded(SaveGameBytes(game), reason);
      ASSERT_TRUE(copy);
      damage.Apply(*copy);
      std::string refusal;
      EXPECT_FALSE(Loaded(SaveGameBytes(*copy), refusal)) << damage.Reason;
      EXPECT_NE(refusal.find(damage.Reason), std::string::npos) << refusal;
    }
  });
}

// The seats join the records' field lists: the hash and the dump cover every other seat's
// command state in a game of several humans, and a game of one human shows nothing of them.
TEST(SeatsSave, TheHashAndTheDumpCoverEveryOtherSeatAndNothingInAGameOfOne) {
  auto single = std::make_unique<Game>();
  StartUp(*single, 6u);
  const nlohmann::json alone = DumpState(*single);
  EXPECT_FALSE(alone.contains("seats"));
  EXPECT_FALSE(alone.contains("HumanSeats"));

  auto game = std::make_unique<Game>();
  StartUp(*game, 6u);
  SetUpSeats(*game, 0b1010);
  const uint64_t before = StateHash(*game);
  const nlohmann::json dump = DumpState(*game);
  EXPECT_EQ(dump["HumanSeats"], 0b1010);
  ASSERT_EQ(dump["seats"].size(), 1u);
  EXPECT_EQ(dump["seats"][0]["Player"], 3);
  EXPECT_EQ(dump["seats"][0]["camera"]["CameraX"], game->OtherSeats[0].Camera.CameraX);
  EXPECT_TRUE(dump["seats"][0]["buttons"].contains("ButtonTable"));
  // One field of each part of the seat's record moves the hash.
  const std::function<void(SeatRecord&)> changes[] = {
      [](SeatRecord& seat) { seat.Input.CursorX += 1; },
      [](SeatRecord& seat) { seat.Mouse.AreaMode = 1; },
      [](SeatRecord& seat) { seat.Buttons.HoverButton = 3; },
      [](SeatRecord& seat) { seat.Camera.CameraY += 10; },
      [](SeatRecord& seat) { seat.Panel.DataFeedOpen = 1; },
  };
  for (const auto& change : changes) {
    auto copy = std::make_unique<Game>(*game);
    change(copy->OtherSeats[0]);
    EXPECT_NE(StateHash(*copy), before);
    EXPECT_NE(DumpState(*copy)["seats"], dump["seats"]);
  }
}

// Each peer of a network game sees its own result: the end is decided for the seat the
// program plays, and the game itself (its hash) is the same whichever seat that is.
TEST(Seats, TheEndScreenIsDecidedForThePlayerOfThisProgram) {
  std::unique_ptr<Game> games[3];
  for (uint8_t seat = 1; seat <= 2; ++seat) {
    auto& game = games[seat];
    game = std::make_unique<Game>();
    StartUp(*game, 8u);
    SetUpSeats(*game, 0b0110);
    game->LocalSeat = seat;
    RunFrame(*game);
    game->Players[2].InGame = 0;  // player 2's side is out
    RunFrame(*game);
  }
  EXPECT_EQ(games[2]->Statistics.Result, GameResult::Defeat);
  EXPECT_EQ(games[2]->Statistics.EndFrame, games[2]->Statistics.GameFrames);
  EXPECT_EQ(games[1]->Statistics.Result, GameResult::Undecided) << "player 3 is still in for player 1";
  EXPECT_EQ(StateHash(*games[1]), StateHash(*games[2]));
  // A save from the other peer reopens the decision for this one's player.
  GameStatistics fromHost = games[2]->Statistics;
  ReopenDecision(fromHost);
  EXPECT_EQ(fromHost.Result, GameResult::Undecided);
  EXPECT_EQ(fromHost.EndFrame, -1);
  EXPECT_EQ(fromHost.Tallies[2].OutAtFrame, games[2]->Statistics.Tallies[2].OutAtFrame);
}

// The minimap's key and clicks are each seat's own: seat 2 hides its minimap with F2, then both
// seats click at the same point of the screen where the minimap stands. Seat 1's view jumps
// there; seat 2's click is the game's (its camera stays).
TEST(Seats, EachSeatHasItsOwnMinimapKeyAndClicks) {
  const std::string script =
      "seed 3\nhumans 1 2\n"
      "3 seat 2 key 60 down\n4 seat 2 key 60 up\n"
      "10 mouse 280 220\n10 seat 2 mouse 280 220\n"
      "20 button left down\n20 seat 2 button left down\n22 button left up\n22 seat 2 button left up\n"
      "40 quit\n";
  int16_t start[3][2]{};
  RunScriptedSession(script, -1, false, [&](Game& game, int64_t frame) {
    if (frame == 1) {
      start[1][0] = game.CameraX, start[1][1] = game.CameraY;
      start[2][0] = SeatOf(game, 2).Camera.CameraX, start[2][1] = SeatOf(game, 2).Camera.CameraY;
    }
    if (frame != 40) return;
    EXPECT_GT(std::abs(game.CameraX - start[1][0]) + std::abs(game.CameraY - start[1][1]), 500) << "seat 1's view jumped";
    EXPECT_EQ(SeatOf(game, 2).Camera.CameraX, start[2][0]);
    EXPECT_EQ(SeatOf(game, 2).Camera.CameraY, start[2][1]);
  });
}

}  // namespace
