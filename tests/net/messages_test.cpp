// Network messages: every kind survives encode and decode; malformed, oversized and out-of-order
// messages are refused with a reason instead of being used.
#include "net/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A run of one seat's input from `first` on, each frame numbered as the decoder numbers it.
InputRun InputRunOf(uint8_t seat, uint32_t first, std::vector<InputMessage> frames) {
  for (size_t index = 0; index < frames.size(); ++index) {
    frames[index].Seat = seat;
    frames[index].Frame = first + static_cast<uint32_t>(index);
  }
  return {.Seat = seat, .FirstFrame = first, .Frames = std::move(frames)};
}

// Keys held over a few frames, a stroke of the mouse, a click and a save, then nothing: each way a
// frame differs from the one before.
std::vector<InputMessage> APlayersFrames() {
  const InputMessage held{.KeysDown = {29, 30, 200}, .Buttons = 0b001};
  return {
      {.KeysDown = {29, 30, 200}, .Dx = -5, .Dy = 300, .Wheel = -1, .Buttons = 0b101, .Requests = kRequestQuickSave},
      {.KeysDown = {29, 30, 200}, .Buttons = 0b101},
      held,
      held,
      held,
      {.KeysDown = {29, 30, 200}, .Dx = 7, .Buttons = 0b001},
      {},
      {.Dy = -1},
      {.Wheel = 3},
  };
}

std::vector<NetMessage> OneOfEachKind() {
  return {
      HelloMessage{.Protocol = kProtocolVersion, .Program = "0.1.0", .Name = "Ada"},
      WelcomeMessage{.Seat = 2},
      RefusalMessage{.Reason = "the game is full"},
      LobbyMessage{.Entries = {{1, "Host", 0}, {3, "Bo", 41}}},
      StartMessage{.Seed = 7, .HumanSeats = 0b1110, .InputDelay = 3, .ClockMs = 3600000, .FirstFrame = 1, .SaveFollows = 1},
      InputsMessage{.Controls = 2,
                    .Acks = {{1, 120}, {3, 118}},
                    .Runs = {InputRunOf(2, 119, APlayersFrames()), InputRunOf(3, 117, {{}})}},
      HashMessage{.Frame = 40, .Hash = 0xFEDCBA9876543210ull},
      SaveChunkMessage{.Frame = 80, .Total = 5, .Offset = 2, .Bytes = "abc"},
      PauseMessage{.Seat = 1, .Paused = 1},
      LeaveMessage{.Seat = 2, .Frame = 3001},
      ResyncMessage{.Seat = 3, .Frame = 1046},
      ReturnMessage{.Seat = 2, .Frame = 6001},
      DelayMessage{.InputDelay = 5},
  };
}

NetMessage Decoded(const std::vector<uint8_t>& bytes) {
  NetMessage message;
  std::string error;
  EXPECT_TRUE(DecodeMessage(bytes, message, error)) << error;
  return message;
}

std::string Refusal(const std::vector<uint8_t>& bytes) {
  NetMessage message;
  std::string error;
  if (DecodeMessage(bytes, message, error)) return "(decoded)";
  return error;
}

TEST(NetMessages, EveryKindSurvivesTheRoundTrip) {
  for (const NetMessage& message : OneOfEachKind()) {
    const std::vector<uint8_t> bytes = EncodeMessage(message);
    EXPECT_EQ(bytes[0], static_cast<uint8_t>(KindOf(message)));
    EXPECT_EQ(Decoded(bytes), message) << KindName(KindOf(message));
  }
}

// The fuzz corpus starts the fuzzer from messages of this protocol: an entry that no longer
// decodes (a layout changed, the protocol raised) leaves the fuzzer to find the layout again
// from refused bytes. Each entry is a stream of messages, each led by a one-byte length.
TEST(NetMessages, TheFuzzCorpusHoldsMessagesOfThisLayout) {
  const std::filesystem::path folder = std::filesystem::path(VF_SOURCE_DIR) / "fuzz" / "corpus" / "messages";
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(data.empty()) << entry.path();
    for (size_t position = 0; position < data.size();) {
      const size_t length = data[position];
      ASSERT_LE(position + 1 + length, data.size()) << entry.path() << ": a message past the end";
      NetMessage message;
      std::string error;
      EXPECT_TRUE(DecodeMessage(std::span(data).subspan(position + 1, length), message, error))
          << entry.path() << " at byte " << position << ": " << error;
      if (const auto* hello = std::get_if<HelloMessage>(&message)) {
        EXPECT_EQ(hello->Protocol, kProtocolVersion) << entry.path();
      }
      position += 1 + length;
    }
    ++entries;
  }
  EXPECT_GT(entries, 0);
}

TEST(NetMessages, EveryPrefixOfAMessageIsRefused) {
  // A message cut anywhere must not decode as something shorter, nor read past its end.
  for (const NetMessage& message : OneOfEachKind()) {
    const std::vector<uint8_t> bytes = EncodeMessage(message);
    for (size_t size = 0; size < bytes.size(); ++size) {
      const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
      EXPECT_NE(Refusal(cut), "(decoded)") << KindName(KindOf(message)) << " cut to " << size << " bytes";
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_NE(Refusal(longer).find("left over"), std::string::npos) << KindName(KindOf(message));
  }
}

// One field of a valid message changed to a value out of its range.
struct Malformed {
  const char* Name;
  NetMessage Base;
  size_t Offset;  // of the byte to change, counting the kind byte
  uint8_t Value;
  const char* Expected;  // part of the reason
};

TEST(NetMessages, FieldsOutOfRangeAreRefused) {
  // kind, u16 controls, u32 base 5, no acks, seat 1's run: u16 offset 0, 1 frame, flags 1 (keys), 2
  // keys: 30 and 31.
  const InputsMessage input{.Runs = {InputRunOf(1, 5, {{.KeysDown = {30, 31}}})}};
  // ... and a frame of buttons (flags 0x18): buttons at 13, requests at 14.
  const InputsMessage buttons{.Runs = {InputRunOf(1, 5, {{.Buttons = 1, .Requests = kRequestQuickSave}})}};
  const StartMessage start{.Seed = 1, .HumanSeats = 0b0110, .InputDelay = 2, .ClockMs = 0, .FirstFrame = 1};
  const StartMessage returning{.Seed = 1, .HumanSeats = 0b0110, .InputDelay = 2, .ClockMs = 0, .FirstFrame = 6001};
  const std::vector<Malformed> cases = {
      {"unknown kind", WelcomeMessage{1}, 0, 0, "unknown kind 0"},
      {"kind past the last", WelcomeMessage{1}, 0, 14, "unknown kind 14"},
      {"return at frame 1", ReturnMessage{2, 7}, 2, 1, "frame 1"},
      {"resync at frame 0", ResyncMessage{2, 5}, 2, 0, "frame 0"},
      {"resync of seat 0", ResyncMessage{2, 5}, 1, 0, "seat 0"},
      {"seat 0", WelcomeMessage{1}, 1, 0, "seat 0"},
      {"seat 4 (a neutral player)", WelcomeMessage{1}, 1, 4, "seat 4"},
      {"input of seat 5", input, 8, 0x20, "seat that does not exist"},
      {"input of seat 0", input, 8, 0x01, "seat that does not exist"},
      {"acknowledgement of seat 4", input, 7, 0x10, "acknowledgement of a seat"},
      {"input of frame 0", input, 3, 0, "frame 0"},
      {"base past the last frame", input, 6, 0x80, "inputs about frame"},
      {"run of no frames", input, 11, 0, "run of 0 frames"},
      {"run of 65 frames", input, 11, 65, "run of 65 frames"},
      {"repeat past the run", input, 12, 0x81, "repeat past"},
      {"unknown flags", input, 12, 0x21, "unknown input flags"},
      {"keys out of order", input, 14, 32, "increasing"},
      {"one key twice", input, 15, 30, "increasing"},
      {"too many keys", input, 13, 33, "keys down"},
      {"a fourth mouse button", buttons, 13, 0x08, "mouse buttons"},
      {"unknown request", buttons, 14, 0x80, "requests"},
      {"input delay 0", DelayMessage{5}, 1, 0, "input delay"},
      {"input delay 31", DelayMessage{5}, 1, 31, "input delay"},
      {"start with no human", start, 5, 0, "human seat"},
      {"start with a neutral human", start, 5, 0b10000, "human seat"},
      {"input delay 0", start, 6, 0, "input delay"},
      {"input delay 31", start, 6, 31, "input delay"},
      {"time of day past midnight", start, 10, 0xFF, "midnight"},
      {"save flag neither 0 nor 1", start, 15, 2, "save-follows"},
      {"save flag on a return", returning, 15, 1, "returning player"},
      {"pause neither on nor off", PauseMessage{1, 0}, 2, 2, "neither"},
      {"lobby of four", LobbyMessage{{{1, "A", 0}}}, 1, 4, "lobby of 4"},
      {"name with a control byte", HelloMessage{kProtocolVersion, "1", "Ab"}, 6, '\n', "printable"},
      {"name too long", HelloMessage{kProtocolVersion, "1", "Ab"}, 5, 25, "at most 24"},
      {"save chunk past the end", SaveChunkMessage{1, 3, 0, "abc"}, 9, 1, "past the save"},
      {"save of no bytes", SaveChunkMessage{1, 3, 0, "abc"}, 5, 0, "save of 0 bytes"},
      {"leave at frame 0", LeaveMessage{2, 7}, 2, 0, "frame 0"},
  };
  for (const Malformed& c : cases) {
    std::vector<uint8_t> bytes = EncodeMessage(c.Base);
    ASSERT_LT(c.Offset, bytes.size()) << c.Name;
    bytes[c.Offset] = c.Value;
    const std::string reason = Refusal(bytes);
    EXPECT_NE(reason.find(c.Expected), std::string::npos) << c.Name << ": " << reason;
  }
}

TEST(NetMessages, OversizedMessagesAndSavesAreRefused) {
  std::vector<uint8_t> huge(kMaxMessageBytes + 1, 0);
  huge[0] = static_cast<uint8_t>(MessageKind::SaveChunk);
  EXPECT_NE(Refusal(huge).find("at most"), std::string::npos);
  EXPECT_EQ(Refusal({}), "an empty message");

  SaveChunkMessage chunk{.Frame = 1, .Total = kMaxSaveBytes, .Offset = 0, .Bytes = "x"};
  EXPECT_TRUE(std::holds_alternative<SaveChunkMessage>(Decoded(EncodeMessage(chunk))));
  chunk.Total = kMaxSaveBytes + 1;
  EXPECT_NE(Refusal(EncodeMessage(chunk)).find("save of"), std::string::npos);
  // A chunk longer than its bound, with a length field saying so.
  std::vector<uint8_t> bytes = EncodeMessage(SaveChunkMessage{1, 100000, 0, std::string(10, 'y')});
  bytes[13] = 0xFF;
  bytes[14] = 0x7F;
  EXPECT_NE(Refusal(bytes).find("at most"), std::string::npos);
}

TEST(NetMessages, AHelloOfAnotherProtocolStillNamesItsVersion) {
  // The host must be able to say which versions met, whatever else a later protocol sends.
  std::vector<uint8_t> bytes = EncodeMessage(HelloMessage{.Protocol = 9, .Program = "2.0.0", .Name = "X"});
  bytes.push_back(42);
  const NetMessage message = Decoded(bytes);
  const auto& hello = std::get<HelloMessage>(message);
  EXPECT_EQ(hello.Protocol, 9);
  EXPECT_EQ(hello.Program, "2.0.0");
}

TEST(NetMessages, TheEncoderKeepsToTheBounds) {
  // What the encoder writes always decodes, even when a caller gave too much.
  InputMessage keys;
  for (int code = 1; code <= 60; ++code) keys.KeysDown.push_back(static_cast<uint8_t>(code));
  const std::vector<InputMessage> many(100, InputMessage{.Dx = 1});
  const auto decoded = std::get<InputsMessage>(
      Decoded(EncodeMessage(InputsMessage{.Runs = {InputRunOf(1, 3, {keys}), InputRunOf(2, 3, many)}})));
  ASSERT_EQ(decoded.Runs.size(), 2u);
  EXPECT_EQ(decoded.Runs[0].Frames[0].KeysDown.size(), kMaxKeysDown);
  EXPECT_EQ(decoded.Runs[1].Frames.size(), kMaxRunFrames);
  // Runs and acknowledgements of a seat twice, of no seat, or out of seat order are left out.
  const auto kept = std::get<InputsMessage>(Decoded(
      EncodeMessage(InputsMessage{.Acks = {{3, 9}, {2, 9}, {0, 9}},
                                  .Runs = {InputRunOf(2, 5, {{}}), InputRunOf(2, 6, {{}}), InputRunOf(4, 5, {{}})}})));
  EXPECT_EQ(kept.Acks, (std::vector<InputAck>{{3, 9}}));
  ASSERT_EQ(kept.Runs.size(), 1u);
  EXPECT_EQ(kept.Runs[0].FirstFrame, 5u);
  // Frames further apart than 16-bit offsets reach: the oldest go, never the newest. (A joiner
  // still acknowledged a seat that had left 65,536 frames before; its own input and the host's
  // acknowledgement were left out instead, and the game waited for ever.)
  const auto spread = std::get<InputsMessage>(Decoded(EncodeMessage(
      InputsMessage{.Acks = {{1, 132677}, {3, 67138}}, .Runs = {InputRunOf(2, 132675, {{}, {}})}})));
  EXPECT_EQ(spread.Acks, (std::vector<InputAck>{{1, 132677}}));
  ASSERT_EQ(spread.Runs.size(), 1u);
  EXPECT_EQ(spread.Runs[0].FirstFrame, 132675u);
  const auto edge = std::get<InputsMessage>(Decoded(EncodeMessage(InputsMessage{.Acks = {{1, 70000}, {3, 70000 - 0xFFFF}}})));
  EXPECT_EQ(edge.Acks.size(), 2u);
  const auto hello = std::get<HelloMessage>(Decoded(EncodeMessage(HelloMessage{kProtocolVersion, "1", std::string(40, 'n')})));
  EXPECT_EQ(hello.Name.size(), kMaxNameBytes);
}

TEST(NetMessages, AFrameLikeTheOneBeforeCostsNextToNothing) {
  // The input goes every frame with every frame not yet acknowledged: what keeps it under its
  // bandwidth is that a frame that changes nothing takes a bit of a repeat byte.
  const std::vector<InputMessage> held(kMaxRunFrames, InputMessage{.KeysDown = {30, 205}, .Buttons = 1});
  const InputsMessage two{.Acks = {{1, 200}, {3, 198}}, .Runs = {InputRunOf(1, 201, held), InputRunOf(3, 199, held)}};
  // 13 bytes of kind, controls, base frame, two acknowledgements and the seats of the runs; then
  // for each run 3 bytes of frame and length, 5 of its first frame and 1 for the 63 like it.
  EXPECT_EQ(EncodeMessage(two).size(), 13u + 2 * (3 + 5 + 1));
  EXPECT_EQ(Decoded(EncodeMessage(two)), NetMessage{two});
}

// ---- Order --------------------------------------------------------------------------------

// A run of `count` frames of no input of one seat.
InputsMessage Frames(uint8_t seat, uint32_t first, size_t count) {
  return InputsMessage{.Runs = {InputRunOf(seat, first, std::vector<InputMessage>(count))}};
}

struct OrderStep {
  NetMessage Sent;
  bool Accepted;
  const char* Expected = "";  // part of the reason when refused
};

void PlaySteps(MessageOrder& order, const std::vector<OrderStep>& steps, const char* name) {
  for (size_t index = 0; index < steps.size(); ++index) {
    std::string error;
    const bool accepted = order.Accept(steps[index].Sent, error);
    EXPECT_EQ(accepted, steps[index].Accepted) << name << " step " << index << ": " << error;
    if (!accepted) {
      EXPECT_NE(error.find(steps[index].Expected), std::string::npos) << name << ": " << error;
    }
  }
}

TEST(NetMessageOrder, TheHostRefusesAJoinerOutOfTurn) {
  MessageOrder order(MessageOrder::Role::HostHearsJoiner);
  PlaySteps(order,
            {
                {Frames(2, 1, 1), false, "before the joiner had a seat"},
                {HelloMessage{kProtocolVersion, "1", "A"}, true},
                {HelloMessage{kProtocolVersion, "1", "A"}, false, "second hello"},
                {StartMessage{1, 2, 2, 0, 1}, false, "only the host"},
                {ResyncMessage{2, 3}, false, "only the host"},
                {DelayMessage{4}, false, "only the host"},
            },
            "before the seat");
  order.AssignSeat(2);
  PlaySteps(order, {{Frames(2, 1, 1), false, "before the start"}}, "before the start");
  order.Started(1);
  PlaySteps(order,
            {
                {Frames(2, 1, 2), true},
                {Frames(2, 1, 3), true},  // sent again with one more: the first two were not acknowledged
                {Frames(2, 2, 1), true},  // an old message that came late
                {InputsMessage{.Acks = {{1, 40}, {3, 2}}}, true},
                {Frames(2, 5, 1), false, "frames 5.. of seat 2 where frame 4 was due"},
                {Frames(3, 4, 1), false, "seat 2 sent input of seat 3"},
                {PauseMessage{3, 1}, false, "another seat"},
                {LeaveMessage{2, 3}, false, "before input already sent"},
                {LeaveMessage{2, 4}, true},
                {Frames(2, 3, 1), true},  // from before the leave, late
                {Frames(2, 3, 2), false, "after it left"},
            },
            "in play");
}

TEST(NetMessageOrder, AReturningPlayersStartGoesOnWithTheOthersInput) {
  // The others played on: their input runs from the first frame; there is no delay to wait out.
  MessageOrder order(MessageOrder::Role::JoinerHearsHost);
  PlaySteps(order,
            {
                {WelcomeMessage{2}, true},
                {StartMessage{1, 0b0010, 3, 0, 6001}, true},
                {Frames(1, 6001, 2), true},
                {Frames(3, 6004, 1), true},  // ahead of what has come: the caller waits for the rest
                {Frames(2, 6001, 1), false, "its own seat's input"},
            },
            "returning");
}

TEST(NetMessageOrder, AJoinerRefusesTheHostOutOfTurn) {
  MessageOrder order(MessageOrder::Role::JoinerHearsHost);
  PlaySteps(order,
            {
                {LobbyMessage{}, false, "before the welcome"},
                {Frames(1, 3, 1), true},  // overtook a welcome lost and sent again; the caller leaves it
                {WelcomeMessage{3}, true},
                {WelcomeMessage{3}, false, "second welcome"},
                {Frames(1, 3, 1), true},  // overtook the start; the caller leaves it
                {DelayMessage{3}, false, "before the start"},
                {StartMessage{1, 0b1010, 2, 0, 1}, true},
                {DelayMessage{3}, true},
                {Frames(1, 3, 2), true},
                {Frames(3, 3, 1), false, "its own seat's input"},
                {SaveChunkMessage{100, 10, 4, "abcd"}, false, "does not begin"},
                {SaveChunkMessage{100, 10, 0, "abcd"}, true},
                {SaveChunkMessage{100, 10, 6, "abcd"}, false, "does not follow"},
                {SaveChunkMessage{100, 10, 4, "abcdef"}, true},
                {SaveChunkMessage{100, 10, 0, "abcd"}, true},  // a new save, after the first completed
                {HelloMessage{kProtocolVersion, "1", "A"}, false, "only a joiner"},
                {ResyncMessage{3, 200}, true},
                {ReturnMessage{1, 300}, false, "never left"},
                {LeaveMessage{1, 4}, false, "before input already sent"},
                {LeaveMessage{1, 7}, true},
                {Frames(1, 5, 2), true},  // before the leave, late
                {Frames(1, 5, 3), false, "after it left"},
                {ReturnMessage{1, 400}, true},
                {Frames(1, 402, 1), true},  // 400 and the delay of 2
                {Frames(1, 401, 2), true},
            },
            "joiner");
}

}  // namespace
