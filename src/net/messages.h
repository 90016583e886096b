// Network messages: what peers of one game send each other, as bytes and back. Every message
// from the network is untrusted: the decoder bounds and checks every field before anything uses
// it, and the order checker refuses a message that comes at the wrong time (docs/network.md has
// the layout of each message).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Raised whenever a message's layout or meaning changes; peers of different protocols refuse
// each other at join time.
inline constexpr uint16_t kProtocolVersion = 3;

// The sides a human can take: players 1..3 (4 and 5 are the neutral blobs and meteors).
inline constexpr uint8_t kFirstSeat = 1;
inline constexpr uint8_t kLastSeat = 3;

// Bounds. A message larger than kMaxMessageBytes is refused before it is read; a save travels in
// chunks of at most kSaveChunkBytes, and a save larger than kMaxSaveBytes is refused whole.
inline constexpr size_t kMaxMessageBytes = 20 * 1024;
inline constexpr size_t kSaveChunkBytes = 16 * 1024;
inline constexpr uint32_t kMaxSaveBytes = 64u * 1024u * 1024u;
inline constexpr size_t kMaxNameBytes = 24;
inline constexpr size_t kMaxVersionBytes = 32;
inline constexpr size_t kMaxReasonBytes = 200;
inline constexpr size_t kMaxKeysDown = 32;  // more keys than a keyboard reports at once
inline constexpr uint8_t kMaxInputDelay = 30;
// An inputs message carries at most this many frames of one seat: a loss longer than that is made
// good by the messages after it.
inline constexpr size_t kMaxRunFrames = 64;

enum class MessageKind : uint8_t {
  Hello = 1,      // joiner -> host: who I am and what I speak
  Welcome = 2,    // host -> joiner: the seat you play
  Refusal = 3,    // host -> joiner: why not (then the host disconnects)
  Lobby = 4,      // host -> all: who is there while waiting
  Start = 5,      // host -> all: the game begins
  Inputs = 6,     // frames of input not yet acknowledged, and acknowledgements (both ways, unreliable)
  Hash = 7,       // a peer's state hash after a frame
  SaveChunk = 8,  // part of the host's save (resynchronisation, a returning player)
  Pause = 9,      // a seat paused or resumed the game
  Leave = 10,     // a seat leaves (quit, dropped); the computer plays it from Frame on
  Resync = 11,    // host -> all: Seat parted; the host's save after Frame follows for it
  Return = 12,    // host -> all: Seat's human is back and plays it from Frame on
  Delay = 13,     // host -> all: the input delay every peer moves its own input to
};

struct HelloMessage {
  uint16_t Protocol = kProtocolVersion;
  std::string Program;  // the program's version, as --version prints it
  std::string Name;     // the player's name, printable ASCII
  friend bool operator==(const HelloMessage&, const HelloMessage&) = default;
};

struct WelcomeMessage {
  uint8_t Seat = 0;  // kFirstSeat..kLastSeat
  friend bool operator==(const WelcomeMessage&, const WelcomeMessage&) = default;
};

struct RefusalMessage {
  std::string Reason;
  friend bool operator==(const RefusalMessage&, const RefusalMessage&) = default;
};

struct LobbyEntry {
  uint8_t Seat = 0;
  std::string Name;
  uint16_t RoundTripMs = 0;  // as the host measures it; 0 for the host itself
  friend bool operator==(const LobbyEntry&, const LobbyEntry&) = default;
};

struct LobbyMessage {
  std::vector<LobbyEntry> Entries;  // at most one a seat, seats in increasing order
  friend bool operator==(const LobbyMessage&, const LobbyMessage&) = default;
};

struct StartMessage {
  uint32_t Seed = 0;
  uint8_t HumanSeats = 0;    // bit s set: seat s is played by a human at the start
  uint8_t InputDelay = 0;    // frames between reading an input and running it, 1..kMaxInputDelay
  uint32_t ClockMs = 0;      // time of day at the start, ms since midnight (< 86,400,000)
  uint32_t FirstFrame = 1;   // the frame the game starts at (a returning player's: after the save)
  // 1: the host's game differs from the seed's fresh start (a loaded save, chosen opponents);
  // its save before the first frame follows, and every peer starts from it.
  uint8_t SaveFollows = 0;
  friend bool operator==(const StartMessage&, const StartMessage&) = default;
};

// One seat's input of one frame: the whole key state (keys down, increasing scan codes), the mouse
// motion and buttons, and the program requests made in that frame. Not a message of its own: an
// inputs message carries runs of them.
struct InputMessage {
  uint8_t Seat = 0;
  uint32_t Frame = 0;
  std::vector<uint8_t> KeysDown;
  int16_t Dx = 0;
  int16_t Dy = 0;
  int8_t Wheel = 0;
  uint8_t Buttons = 0;  // bit 0 left, 1 right, 2 middle
  uint8_t Requests = 0; // bit 0 quick save (F5)
  friend bool operator==(const InputMessage&, const InputMessage&) = default;
};
inline constexpr uint8_t kRequestQuickSave = 1;

// Consecutive frames of one seat's input, from FirstFrame on; each entry's Seat and Frame are the
// run's (they are not sent).
struct InputRun {
  uint8_t Seat = 0;
  uint32_t FirstFrame = 0;
  std::vector<InputMessage> Frames;  // 1..kMaxRunFrames
  friend bool operator==(const InputRun&, const InputRun&) = default;
};

// The receiver of an inputs message has every input of Seat up to Frame.
struct InputAck {
  uint8_t Seat = 0;
  uint32_t Frame = 0;
  friend bool operator==(const InputAck&, const InputAck&) = default;
};

// The input's own path: sent every frame without ENet's reliability, each message carries every
// frame the receiver has not acknowledged yet (so that a lost message costs nothing while the next
// one comes in time), and the sender's acknowledgements of what it has.
struct InputsMessage {
  // Host: how many frame-ruling messages (resync, return) it had sent this joiner before; the
  // joiner uses none of this input before it has had as many, so that no frame runs ahead of the
  // announcement it depends on. A joiner sends 0.
  uint16_t Controls = 0;
  std::vector<InputAck> Acks;  // at most one a seat, seats increasing
  std::vector<InputRun> Runs;  // at most one a seat, seats increasing
  friend bool operator==(const InputsMessage&, const InputsMessage&) = default;
};

struct HashMessage {
  uint32_t Frame = 0;
  uint64_t Hash = 0;
  friend bool operator==(const HashMessage&, const HashMessage&) = default;
};

struct SaveChunkMessage {
  uint32_t Frame = 0;    // the save holds the game after this frame
  uint32_t Total = 0;    // bytes of the whole save, 1..kMaxSaveBytes
  uint32_t Offset = 0;   // where this chunk goes; chunks come in order without gaps
  std::string Bytes;     // 1..kSaveChunkBytes, Offset + size <= Total
  friend bool operator==(const SaveChunkMessage&, const SaveChunkMessage&) = default;
};

struct PauseMessage {
  uint8_t Seat = 0;
  uint8_t Paused = 0;  // 0 or 1
  friend bool operator==(const PauseMessage&, const PauseMessage&) = default;
};

struct LeaveMessage {
  uint8_t Seat = 0;
  uint32_t Frame = 0;  // the first frame the computer plays the seat
  friend bool operator==(const LeaveMessage&, const LeaveMessage&) = default;
};

struct ResyncMessage {
  uint8_t Seat = 0;    // the seat whose game parted from the host's
  uint32_t Frame = 0;  // it goes on from the host's save after this frame
  friend bool operator==(const ResyncMessage&, const ResyncMessage&) = default;
};

struct ReturnMessage {
  uint8_t Seat = 0;
  uint32_t Frame = 0;  // the first frame its human plays it again
  friend bool operator==(const ReturnMessage&, const ReturnMessage&) = default;
};

// The input delay each peer moves its own input to, a frame at a time (see lockstep.h).
struct DelayMessage {
  uint8_t InputDelay = 0;  // 1..kMaxInputDelay
  friend bool operator==(const DelayMessage&, const DelayMessage&) = default;
};

using NetMessage =
    std::variant<HelloMessage, WelcomeMessage, RefusalMessage, LobbyMessage, StartMessage, InputsMessage, HashMessage,
                 SaveChunkMessage, PauseMessage, LeaveMessage, ResyncMessage, ReturnMessage, DelayMessage>;

MessageKind KindOf(const NetMessage& message);
const char* KindName(MessageKind kind);

// The bytes of a message. A message whose fields are out of their bounds is a caller's mistake;
// the encoder clips texts and lists to their bounds so that what it writes always decodes.
std::vector<uint8_t> EncodeMessage(const NetMessage& message);
// Reads one message. On anything malformed (unknown kind, a field out of range, too short, bytes
// left over, too large) returns false with `error` saying what; `message` is then unspecified.
bool DecodeMessage(std::span<const uint8_t> bytes, NetMessage& message, std::string& error);

// Whether a name or version text may travel: 1..`limit` printable ASCII bytes.
bool IsPrintableText(std::string_view text, size_t limit);
// A player's name: 1..kMaxNameBytes printable bytes without a blank or '#', so that it is one
// word of a recording's `name` line.
bool IsPlayerName(std::string_view text);

// The order in which one peer's messages may come. The host checks each joiner; a joiner checks the
// host. A message out of its place (input before the start, a second hello, input of another seat,
// input that skips frames, a chunk that leaves a gap) is refused with a reason, and the caller
// drops that peer. Inputs travel unreliably and out of order with the rest, so a frame that came
// before is no fault; input from the host that runs ahead of what the order checker knows (of a
// seat that comes back, before the welcome or the start) is left for the caller to ignore.
class MessageOrder {
 public:
  enum class Role : uint8_t { HostHearsJoiner, JoinerHearsHost };
  explicit MessageOrder(Role role) : role_(role) {}

  // The host assigns a seat after the hello; only that seat's input may come from this joiner.
  void AssignSeat(uint8_t seat) { seat_ = seat; }
  // The game began (host: the start was sent; joiner: seen in Accept); each seat's input then
  // runs on from `firstInputFrame` without gaps. A returning player's start (first frame past 1)
  // begins the others' input at its first frame: they played on all along.
  void Started(uint32_t firstInputFrame);

  bool Accept(const NetMessage& message, std::string& error);

 private:
  Role role_;
  bool hello_ = false;     // host: a hello came; joiner: a welcome came
  bool started_ = false;
  uint8_t seat_ = 0;
  uint32_t nextFrame_[kLastSeat + 1]{};  // the next input frame expected of each seat
  bool left_[kLastSeat + 1]{};
  uint32_t leaveFrame_[kLastSeat + 1]{};  // the first frame without input of a seat that left
  uint32_t saveTotal_ = 0;  // of the save in transfer; 0 when none
  uint32_t saveNext_ = 0;
  uint32_t saveFrame_ = 0;
  uint8_t delay_ = 0;  // joiner: the start's input delay
};
