// The host's lobby over a real ENet connection on 127.0.0.1, with peers played by hand: a peer of
// another version is refused with both versions named, a peer that breaks the message order is
// dropped, and neither keeps a third from joining and the game from starting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/lockstep.h"
#include "net/transport.h"
#include "platform/headless_platform.h"

namespace {

// The next event of one kind within a few seconds; false if none came.
bool Await(NetTransport& peer, NetTransport::Event::Kind kind, NetTransport::Event& event) {
  for (int attempt = 0; attempt < 300; ++attempt) {
    if (peer.Poll(event, 10) && event.Type == kind) return true;
  }
  return false;
}

// The first message of a kind the host sends, within a few seconds.
template <typename Record>
bool AwaitMessage(NetTransport& peer, Record& record) {
  NetTransport::Event event;
  for (int attempt = 0; attempt < 300; ++attempt) {
    if (!peer.Poll(event, 10) || event.Type != NetTransport::Event::Kind::Received) continue;
    NetMessage message;
    std::string error;
    if (!DecodeMessage(event.Bytes, message, error)) return false;
    if (const auto* wanted = std::get_if<Record>(&message)) {
      record = *wanted;
      return true;
    }
  }
  return false;
}

std::unique_ptr<NetTransport> Connected(uint16_t port) {
  std::string error;
  auto peer = NetTransport::Connect("127.0.0.1", port, error);
  EXPECT_TRUE(peer) << error;
  NetTransport::Event event;
  EXPECT_TRUE(peer && Await(*peer, NetTransport::Event::Kind::Connected, event));
  return peer;
}

// A good peer says hello as Bo, takes seat 2 and is told the game starts.
void JoinAsBo(uint16_t port, StartMessage& start) {
  auto good = Connected(port);
  ASSERT_TRUE(good);
  good->Send(0, HelloMessage{.Protocol = kProtocolVersion, .Program = VF_VERSION, .Name = "Bo"});
  good->Flush();
  WelcomeMessage welcome;
  ASSERT_TRUE(AwaitMessage(*good, welcome));
  EXPECT_EQ(welcome.Seat, 2);
  ASSERT_TRUE(AwaitMessage(*good, start));
}

TEST(NetLobby, RefusesOtherVersionsDropsRuleBreakersAndStartsWithAGoodPeer) {
  const auto port = static_cast<uint16_t>(30000 + getpid() % 20000);
  HeadlessPlatform platform;
  std::ostringstream log;
  NetworkGame host(platform, log);
  std::string hostError;
  bool opened = false;
  std::thread lobby([&] {
    opened = host.Open({.Host = true, .Port = port, .Seats = 2, .Name = "Ada", .Seed = 5u, .StartOnEnter = false}, hostError);
  });

  {
    auto other = Connected(port);
    ASSERT_TRUE(other);
    other->Send(0, HelloMessage{.Protocol = 9, .Program = "9.9.9", .Name = "Old"});
    other->Flush();
    RefusalMessage refusal;
    ASSERT_TRUE(AwaitMessage(*other, refusal));
    EXPECT_EQ(refusal.Reason, "this game is version " VF_VERSION " (protocol " + std::to_string(kProtocolVersion) +
                                  "), yours is 9.9.9 (protocol 9)");
  }
  {
    // A host's message from a joiner: out of order, and the connection is ended.
    auto rude = Connected(port);
    ASSERT_TRUE(rude);
    rude->Send(0, StartMessage{.Seed = 1, .HumanSeats = 2, .InputDelay = 2, .ClockMs = 0, .FirstFrame = 1});
    rude->Flush();
    NetTransport::Event event;
    EXPECT_TRUE(Await(*rude, NetTransport::Event::Kind::Disconnected, event));
  }
  StartMessage start;
  ASSERT_NO_FATAL_FAILURE(JoinAsBo(port, start));
  lobby.join();
  ASSERT_TRUE(opened) << hostError;
  EXPECT_EQ(start.Seed, 5u);
  EXPECT_EQ(start.HumanSeats, 0b0110);
  EXPECT_GE(start.InputDelay, 2);
  EXPECT_NE(log.str().find("refused a player"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("sent a bad message"), std::string::npos) << log.str();
}

// A flood of connections that never say who they are (more than the host has slots for) neither
// crashes the host nor keeps a player out for long: the library refuses those beyond the slots,
// the silent ones are dropped after their time to say hello, and a good peer then joins and the
// game starts.
TEST(NetLobby, AFloodOfSilentConnectionsIsDroppedAndAPlayerStillJoins) {
  const auto port = static_cast<uint16_t>(30000 + (getpid() + 7919) % 20000);
  HeadlessPlatform platform;
  std::ostringstream log;
  NetworkGame host(platform, log);
  std::string hostError;
  bool opened = false;
  std::thread lobby([&] {
    opened = host.Open({.Host = true, .Port = port, .Seats = 2, .Name = "Ada", .Seed = 9u, .StartOnEnter = false}, hostError);
  });
  std::vector<std::unique_ptr<NetTransport>> flood;
  for (int attempt = 0; attempt < 12; ++attempt) {
    std::string error;
    auto peer = NetTransport::Connect("127.0.0.1", port, error);
    if (peer) flood.push_back(std::move(peer));
  }
  // Let the connections that the host has room for come up; the rest are refused by the library.
  NetTransport::Event event;
  for (int round = 0; round < 100; ++round) {
    for (auto& peer : flood) peer->Poll(event, 1);
  }
  ASSERT_FALSE(flood.empty());
  // Keep every connection of the flood answering the library (so only the missing hello counts)
  // until the host has dropped them, then a good peer knocks.
  for (int round = 0; round < 700 && log.str().find("said nothing") == std::string::npos; ++round) {
    for (auto& peer : flood) peer->Poll(event, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (int round = 0; round < 50; ++round) {
    for (auto& peer : flood) peer->Poll(event, 1);
  }
  StartMessage start;
  ASSERT_NO_FATAL_FAILURE(JoinAsBo(port, start));
  lobby.join();
  ASSERT_TRUE(opened) << hostError;
  EXPECT_EQ(start.Seed, 9u);
  EXPECT_NE(log.str().find("dropped a connection that said nothing"), std::string::npos) << log.str();
}

}  // namespace
