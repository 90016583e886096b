// A joiner's input while the host changes the input delay, over a real ENet connection on
// 127.0.0.1 with the host played by hand: every frame gets exactly one input of the joiner's seat,
// a longer delay holds the keys through the frames it adds, a shorter one leaves out idle readings
// only, and nothing the player did is lost or doubled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <thread>

#include "net/lockstep.h"
#include "net/transport.h"
#include "platform/headless_platform.h"

namespace {

// The frames of seat 1's input from `first` to `last`, none pressed.
InputRun HostFrames(uint32_t first, uint32_t last) {
  InputRun run{.Seat = 1, .FirstFrame = first};
  for (uint32_t frame = first; frame <= last; ++frame) run.Frames.push_back(InputMessage{.Seat = 1, .Frame = frame});
  return run;
}

TEST(NetDelay, AJoinersInputMovesToANewDelayWithoutLosingOrDoublingAFrame) {
  const auto port = static_cast<uint16_t>(30000 + (getpid() + 10007) % 20000);
  std::string error;
  auto host = NetTransport::Listen(port, 4, error);
  ASSERT_TRUE(host) << error;
  HeadlessPlatform platform;
  std::ostringstream log;
  NetworkGame joiner(platform, log);
  bool opened = false;
  std::string joinError;
  std::thread join([&] { opened = joiner.Open({.Port = port, .Address = "127.0.0.1", .Name = "Bo"}, joinError); });

  // The host's side of the lobby: the hello, a welcome to seat 2 and a start with a delay of 2.
  int peer = -1;
  NetTransport::Event event;
  bool hello = false;
  for (int attempt = 0; attempt < 500 && !hello; ++attempt) {
    if (!host->Poll(event, 10)) continue;
    if (event.Type == NetTransport::Event::Kind::Connected) peer = event.Peer;
    NetMessage message;
    if (event.Type == NetTransport::Event::Kind::Received && DecodeMessage(event.Bytes, message, error)) {
      hello = std::holds_alternative<HelloMessage>(message);
    }
  }
  ASSERT_TRUE(hello);
  host->Send(peer, WelcomeMessage{2});
  host->Send(peer, StartMessage{.Seed = 3, .HumanSeats = 0b0110, .InputDelay = 2, .ClockMs = 0, .FirstFrame = 1});
  host->Flush();
  join.join();
  ASSERT_TRUE(opened) << joinError;

  // Seat 2's input as the host has it, by frame; a frame that comes again must be the same.
  std::map<uint32_t, InputMessage> seen;
  auto take = [&](uint32_t waitMs) {
    while (host->Poll(event, waitMs)) {
      NetMessage message;
      if (event.Type != NetTransport::Event::Kind::Received || !DecodeMessage(event.Bytes, message, error)) continue;
      const auto* inputs = std::get_if<InputsMessage>(&message);
      if (inputs == nullptr) continue;
      for (const InputRun& run : inputs->Runs) {
        for (const InputMessage& input : run.Frames) {
          const auto [place, fresh] = seen.emplace(input.Frame, input);
          EXPECT_TRUE(fresh || place->second == input) << "frame " << input.Frame << " sent twice, differently";
        }
      }
    }
  };
  auto placedUpTo = [&] { return seen.empty() ? 0u : seen.rbegin()->first; };

  // The player holds a key from frame 5 until the longer delay has come in, then moves the mouse
  // twice and does nothing; the host asks for 6 frames at frame 10 and for 2 again at frame 50,
  // and the player moves the mouse once more while the delay comes down.
  constexpr uint32_t kFrames = 120;
  uint32_t readingsWithKey = 0;
  bool longer = false;
  for (uint32_t frame = 1; frame <= kFrames; ++frame) {
    const bool held = frame >= 5 && (frame <= 30 || !longer);
    platform.SetKey(30, held);
    readingsWithKey += held ? 1 : 0;
    if (frame == 33 || frame == 40 || frame == 52) platform.AddMouseMotion(3, -2, 0);
    if (frame == 10) host->Send(peer, DelayMessage{6});
    if (frame == 50) host->Send(peer, DelayMessage{2});
    const uint32_t has = seen.empty() ? 0 : seen.rbegin()->first;
    host->SendUnreliable(peer, InputsMessage{.Acks = {{2, has}}, .Runs = {HostFrames(frame + 8 > 66 ? frame + 8 - 63 : 3, frame + 8)}});
    host->Flush();
    joiner.BeginFrame(frame);  // waits for the host's input of the frame
    take(0);
    if (frame >= 10 && placedUpTo() == frame + 6) longer = true;
  }
  take(20);
  ASSERT_TRUE(joiner.Failure().empty()) << joiner.Failure();
  ASSERT_TRUE(longer) << "the joiner never placed its input 6 frames ahead";

  // One input a frame from the first after the start's delay, and at the end 2 frames ahead again.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.begin()->first, 3u);
  EXPECT_EQ(placedUpTo(), kFrames + 2);
  for (uint32_t frame = 3; frame <= placedUpTo(); ++frame) EXPECT_TRUE(seen.contains(frame)) << "no input of frame " << frame;
  // The key is held without a gap through every reading that held it and the 4 frames the longer
  // delay added; the three strokes of the mouse come once each; nothing else moves.
  std::vector<uint32_t> withKey;
  int strokes = 0;
  for (const auto& [frame, input] : seen) {
    if (std::find(input.KeysDown.begin(), input.KeysDown.end(), 30) != input.KeysDown.end()) withKey.push_back(frame);
    if (input.Dx != 0 || input.Dy != 0) {
      ++strokes;
      EXPECT_EQ(input.Dx, 3);
      EXPECT_EQ(input.Dy, -2);
    }
  }
  ASSERT_EQ(withKey.size(), readingsWithKey + 4);
  EXPECT_EQ(withKey.back() - withKey.front() + 1, withKey.size()) << "the key was let go in between";
  EXPECT_EQ(strokes, 3);
}

}  // namespace
