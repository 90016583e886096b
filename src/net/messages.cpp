// Network messages as bytes and back, and the order in which a peer's messages may come.
#include "net/messages.h"

#include <algorithm>
#include <type_traits>

namespace {

// Frame numbers stay far below where a 32-bit count could wrap: 2^31 frames are 600 days.
constexpr uint32_t kMaxFrame = 0x7FFFFFFF;
// The first value past the day: a start's ClockMs may be at most 86,399,999.
constexpr uint32_t kDayMs = 86'400'000;
// The encoder strips other bits and the decoder refuses them, so a new button needs this mask
// widened on every peer.
constexpr uint8_t kMouseButtons = 0x07;

// Little-endian fixed-width writes.
class Writer {
 public:
  // The kind goes out as byte 0, which is why Reader begins at position 1 and DecodeMessage can
  // choose the record from bytes[0].
  explicit Writer(MessageKind kind) { bytes_.push_back(static_cast<uint8_t>(kind)); }
  // Goes through the unsigned type of the same width, so a negative value is sent as its two's
  // complement whatever the machine's byte order: int16_t -2 becomes 0xFFFE and goes out as FE FF.
  template <typename T>
  void Number(T value) {
    using Unsigned = std::make_unsigned_t<T>;
    const auto bits = static_cast<Unsigned>(value);
    for (size_t byte = 0; byte < sizeof(T); ++byte) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * byte)));
  }
  // A text with a one-byte length (or two bytes when wide), cut to its bound.
  void Text(std::string_view text, size_t limit, bool wide = false) {
    // The length written is the cut one, so it agrees with the bytes that follow. The limit has to
    // fit the length field, at most 255 for one byte and 65,535 when wide, or the casts below
    // would write a smaller number than the bytes sent.
    const size_t size = std::min(text.size(), limit);
    if (wide) {
      Number(static_cast<uint16_t>(size));
    } else {
      Number(static_cast<uint8_t>(size));
    }
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
  }
  // Moves the buffer out, so this is the last call on a writer.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads that never go past the end: a short message sets the failure and reads zeros.
class Reader {
 public:
  // Holds only a view, so the bytes must outlive the reader. They must also include the kind byte:
  // position_ starts at 1, and on an empty span the subtractions below would wrap. DecodeMessage
  // turns empty messages away first.
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  template <typename T>
  T Number() {
    using Unsigned = std::make_unsigned_t<T>;
    // position_ moves only after this check has passed, so it stays within the size and the
    // subtraction cannot wrap.
    if (bytes_.size() - position_ < sizeof(T)) {
      Fail("the message ends early");
      return T{};
    }
    Unsigned bits = 0;
    for (size_t byte = 0; byte < sizeof(T); ++byte) {
      // Small types are promoted to int by the shift and the or, hence the casts back. The bytes
      // 34 12 read as uint16_t give 0x1234.
      bits = static_cast<Unsigned>(bits | static_cast<Unsigned>(static_cast<Unsigned>(bytes_[position_ + byte]) << (8 * byte)));
    }
    position_ += sizeof(T);
    return static_cast<T>(bits);
  }
  std::string Text(size_t limit, const char* what, bool wide = false) {
    // Number returns 0 on a short message, which would look like an empty text; the check for
    // failure below tells the two apart.
    const size_t size = wide ? Number<uint16_t>() : Number<uint8_t>();
    if (Failed()) return {};
    if (size > limit) {
      Fail(std::string(what) + " of " + std::to_string(size) + " bytes (at most " + std::to_string(limit) + ")");
      return {};
    }
    if (bytes_.size() - position_ < size) {
      Fail("the message ends early");
      return {};
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), size);
    position_ += size;
    return text;
  }
  // Keeps the first error, so a decoder can run several checks in a row and still report the
  // earliest. A failure does not stop later reads, so the decoders test Failed() before they loop
  // on or index by what they read.
  void Fail(std::string error) {
    if (error_.empty()) error_ = std::move(error);
  }
  bool Failed() const { return !error_.empty(); }
  bool AtEnd() const { return position_ == bytes_.size(); }
  const std::string& Error() const { return error_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 1;  // past the kind
  std::string error_;
};

// The decoders check seats with this or with kSeatBits, and MessageOrder relies on it: it uses a
// message's seat as an array index without a check of its own.
bool ValidSeat(uint8_t seat) { return seat >= kFirstSeat && seat <= kLastSeat; }

// Each Encode must write its fields in the order and width in which the matching Decode reads
// them. Here the protocol number comes first and the program version second, so that a host can
// read both even from a peer whose later fields differ.
void Encode(Writer& out, const HelloMessage& hello) {
  out.Number(hello.Protocol);
  out.Text(hello.Program, kMaxVersionBytes);
  out.Text(hello.Name, kMaxNameBytes);
}
void Encode(Writer& out, const WelcomeMessage& welcome) { out.Number(welcome.Seat); }
void Encode(Writer& out, const RefusalMessage& refusal) { out.Text(refusal.Reason, kMaxReasonBytes, true); }
// Writes entries in the order given, while the decoder wants strictly increasing seats, so the
// caller has to list them in seat order.
void Encode(Writer& out, const LobbyMessage& lobby) {
  const size_t count = std::min<size_t>(lobby.Entries.size(), kLastSeat);
  out.Number(static_cast<uint8_t>(count));
  for (size_t index = 0; index < count; ++index) {
    const LobbyEntry& entry = lobby.Entries[index];
    out.Number(entry.Seat);
    out.Text(entry.Name, kMaxNameBytes);
    out.Number(entry.RoundTripMs);
  }
}
void Encode(Writer& out, const StartMessage& start) {
  out.Number(start.Seed);
  out.Number(start.HumanSeats);
  out.Number(start.InputDelay);
  out.Number(start.ClockMs);
  out.Number(start.FirstFrame);
  out.Number(start.SaveFollows);
}
// One frame's input after the one before it in a run (the first after an empty one): a frame like
// the one before (the same keys and buttons, no motion, no request) is one bit of a repeat byte,
// anything else a flags byte and the fields that changed.
constexpr uint8_t kRepeat = 0x80;          // low 7 bits: one less than the frames like the last
constexpr uint8_t kChangedKeys = 0x01;     // u8 k, k increasing scan codes
constexpr uint8_t kMoved = 0x02;           // i16 dx, i16 dy
constexpr uint8_t kWheeled = 0x04;         // i8 wheel
constexpr uint8_t kChangedButtons = 0x08;  // u8 buttons
constexpr uint8_t kRequested = 0x10;       // u8 requests
// The bits a frame's flags byte may have, 0x1F in all. 0x20 and 0x40 are unused and make the
// decoder fail.
constexpr uint8_t kFrameFlags = kChangedKeys | kMoved | kWheeled | kChangedButtons | kRequested;
// The bits kFirstSeat to kLastSeat of a seat mask. With seats 1 to 3, for example, this is (16 -
// 1) & ~(2 - 1) = 14, binary 1110.
constexpr uint8_t kSeatBits = ((1u << (kLastSeat + 1)) - 1) & ~((1u << kFirstSeat) - 1);

// Brings a key list to the form DecodeKeys accepts: no zero, strictly increasing, at most
// kMaxKeysDown codes. A code not above the last one kept is dropped, not sorted in: 30, 30, 17, 42
// becomes 30, 42.
std::vector<uint8_t> ClippedKeys(const InputMessage& input) {
  std::vector<uint8_t> keys;
  for (uint8_t code : input.KeysDown) {
    if (keys.size() == kMaxKeysDown) break;
    if (code != 0 && (keys.empty() || code > keys.back())) keys.push_back(code);
  }
  return keys;
}

// Keeps the keys and buttons of the last frame written and sends only what differs from them. Four
// frames, with key 17 down for three and then released, become 01 01 11 (keys changed, one key,
// code 17), 81 (two more like it), 01 00 (keys changed, none down): six bytes. DecodeRun must
// start from the same empty state.
void EncodeRun(Writer& out, const std::vector<InputMessage>& frames, size_t count) {
  std::vector<uint8_t> keys;
  uint8_t buttons = 0;
  size_t repeats = 0;
  // A count of zero is not written, so the low 7 bits hold the count less one and reach 128 frames
  // instead of 127.
  auto flush = [&out, &repeats] {
    if (repeats > 0) out.Number(static_cast<uint8_t>(kRepeat | (repeats - 1)));
    repeats = 0;
  };
  for (size_t index = 0; index < count; ++index) {
    const InputMessage& input = frames[index];
    const std::vector<uint8_t> down = ClippedKeys(input);
    // Unknown bits are stripped here because one of them would make the receiver refuse the whole
    // message.
    const uint8_t pressed = input.Buttons & kMouseButtons;
    const uint8_t requests = input.Requests & kRequestQuickSave;
    uint8_t flags = 0;
    if (down != keys) flags |= kChangedKeys;
    if (input.Dx != 0 || input.Dy != 0) flags |= kMoved;
    if (input.Wheel != 0) flags |= kWheeled;
    if (pressed != buttons) flags |= kChangedButtons;
    if (requests != 0) flags |= kRequested;
    // Motion, wheel and requests belong to one frame and are not carried over, so a frame with any
    // of them is not a repeat even if the frame before had the same values.
    if (flags == 0) {
      // 128 is the most one repeat byte can say (0x80 | 127 = 0xFF); a longer stretch goes on in
      // another byte.
      if (++repeats == 128) flush();
      continue;
    }
    // The repeats counted so far are earlier frames, and frames are numbered by their place in the
    // run, so they have to go out before this one.
    flush();
    out.Number(flags);
    if ((flags & kChangedKeys) != 0) {
      out.Number(static_cast<uint8_t>(down.size()));
      for (uint8_t code : down) out.Number(code);
    }
    if ((flags & kMoved) != 0) {
      out.Number(input.Dx);
      out.Number(input.Dy);
    }
    if ((flags & kWheeled) != 0) out.Number(input.Wheel);
    if ((flags & kChangedButtons) != 0) out.Number(pressed);
    if ((flags & kRequested) != 0) out.Number(requests);
    keys = down;
    buttons = pressed;
  }
  // A run that ends in repeats still has them pending here; without this the receiver would get
  // fewer frames than the count announced.
  flush();
}

// Seats are named only by two bit masks, one for acknowledgements and one for runs, and the values
// follow in ascending seat order. What would break that layout or a range the decoder checks is
// left out first, then what is too old for a 16-bit offset, and only then is the base known.
void Encode(Writer& out, const InputsMessage& inputs) {
  // Frames are sent as offsets from the smallest frame the message names.
  auto fits = [](uint8_t seat, uint8_t& taken) {
    // The shift refuses a seat once a higher one is taken, which keeps the list ascending. After
    // seat 3 (taken = 8), seat 2 gives 8 >> 2 = 2 and is refused; after seat 1 (taken = 2), seat 2
    // gives 0 and fits.
    if (seat < kFirstSeat || seat > kLastSeat || (taken & (1u << seat)) != 0 || taken >> seat != 0) return false;
    taken = static_cast<uint8_t>(taken | 1u << seat);
    return true;
  };
  std::vector<InputAck> acks;
  std::vector<InputRun const*> runs;
  uint8_t taken = 0;
  for (const InputAck& ack : inputs.Acks) {
    // fits() comes last because it marks the seat as taken: an entry dropped for its frame must
    // not block a later one of the same seat.
    if (ack.Frame <= kMaxFrame && fits(ack.Seat, taken)) acks.push_back(ack);
  }
  // Runs have a mask of their own, so a seat may have both an acknowledgement and a run.
  taken = 0;
  for (const InputRun& run : inputs.Runs) {
    // The margin of kMaxRunFrames keeps the last frame of a full run within kMaxFrame too. An
    // empty run is left out because the decoder requires at least one frame.
    if (!run.Frames.empty() && run.FirstFrame >= 1 && run.FirstFrame <= kMaxFrame - kMaxRunFrames &&
        fits(run.Seat, taken))
      runs.push_back(&run);
  }
  // Frames are 16-bit offsets from the oldest one kept: what lies more than 65,535 frames before
  // the newest goes. Only a settled past is that old (the acknowledgement of a seat that left long
  // ago; a peer that waited for a frame would not be that far on), while dropping the newest
  // instead would leave every later message empty and the game waiting for ever.
  uint32_t newest = 0;
  for (const InputAck& ack : acks) newest = std::max(newest, ack.Frame);
  // Only a run's first frame is sent as an offset, so its later frames do not count here.
  for (const InputRun* run : runs) newest = std::max(newest, run->FirstFrame);
  // With a newest frame of 70,000 the oldest kept is 4,465. The base below is then at least 4,465,
  // and no offset exceeds 65,535.
  const uint32_t oldest = newest > 0xFFFF ? newest - 0xFFFF : 0;
  std::erase_if(acks, [oldest](const InputAck& ack) { return ack.Frame < oldest; });
  std::erase_if(runs, [oldest](const InputRun* run) { return run->FirstFrame < oldest; });
  // With an acknowledgement of frame 100 and a run from 97 the base is 97 and the offsets are 3
  // and 0. With neither, the base stays kMaxFrame, which the decoder still accepts, so Controls
  // gets through alone.
  uint32_t base = kMaxFrame;
  for (const InputAck& ack : acks) base = std::min(base, ack.Frame);
  for (const InputRun* run : runs) base = std::min(base, run->FirstFrame);
  out.Number(inputs.Controls);
  out.Number(base);
  uint8_t mask = 0;
  for (const InputAck& ack : acks) mask = static_cast<uint8_t>(mask | 1u << ack.Seat);
  out.Number(mask);
  for (const InputAck& ack : acks) out.Number(static_cast<uint16_t>(ack.Frame - base));
  mask = 0;
  for (const InputRun* run : runs) mask = static_cast<uint8_t>(mask | 1u << run->Seat);
  out.Number(mask);
  for (const InputRun* run : runs) {
    // A run that is too long loses its newest frames, not its oldest: the receiver can only go on
    // from the frame it is due.
    const size_t count = std::min(run->Frames.size(), kMaxRunFrames);
    out.Number(static_cast<uint16_t>(run->FirstFrame - base));
    out.Number(static_cast<uint8_t>(count));
    EncodeRun(out, run->Frames, count);
  }
}
void Encode(Writer& out, const DelayMessage& delay) { out.Number(delay.InputDelay); }
void Encode(Writer& out, const HashMessage& hash) {
  out.Number(hash.Frame);
  out.Number(hash.Hash);
}
// The bytes are binary and merely use the text's length prefix. A chunk over kSaveChunkBytes would
// be cut, and the following offset would no longer fit what MessageOrder expects, so the sender
// has to split the save to that size.
void Encode(Writer& out, const SaveChunkMessage& chunk) {
  out.Number(chunk.Frame);
  out.Number(chunk.Total);
  out.Number(chunk.Offset);
  out.Text(chunk.Bytes, kSaveChunkBytes, true);
}
void Encode(Writer& out, const PauseMessage& pause) {
  out.Number(pause.Seat);
  out.Number(pause.Paused);
}
void Encode(Writer& out, const ResyncMessage& resync) {
  out.Number(resync.Seat);
  out.Number(resync.Frame);
}
void Encode(Writer& out, const ReturnMessage& back) {
  out.Number(back.Seat);
  out.Number(back.Frame);
}
void Encode(Writer& out, const LeaveMessage& leave) {
  out.Number(leave.Seat);
  out.Number(leave.Frame);
}

void Decode(Reader& in, HelloMessage& hello) {
  hello.Protocol = in.Number<uint16_t>();
  hello.Program = in.Text(kMaxVersionBytes, "a program version");
  // Checked before the protocol is compared, so the version of a peer with another protocol is
  // known to be printable as well.
  if (!in.Failed() && !IsPrintableText(hello.Program, kMaxVersionBytes)) in.Fail("a program version that is not printable text");
  // A peer of another protocol may say more after its version; the host only needs the versions
  // to refuse it by name.
  if (hello.Protocol != kProtocolVersion) return;
  hello.Name = in.Text(kMaxNameBytes, "a name");
  if (!in.Failed() && !IsPlayerName(hello.Name)) in.Fail("a name that is not 1..24 printable characters without blanks");
}
void Decode(Reader& in, WelcomeMessage& welcome) {
  welcome.Seat = in.Number<uint8_t>();
  if (!in.Failed() && !ValidSeat(welcome.Seat)) in.Fail("seat " + std::to_string(welcome.Seat) + " does not exist");
}
void Decode(Reader& in, RefusalMessage& refusal) {
  refusal.Reason = in.Text(kMaxReasonBytes, "a reason", true);
  if (!in.Failed() && !IsPrintableText(refusal.Reason, kMaxReasonBytes)) in.Fail("a reason that is not printable text");
}
void Decode(Reader& in, LobbyMessage& lobby) {
  const uint8_t count = in.Number<uint8_t>();
  // A failure here also ends the loop before its first turn, since the loop tests Failed().
  if (count > kLastSeat) in.Fail("a lobby of " + std::to_string(count) + " seats");
  uint8_t previous = 0;
  for (uint8_t index = 0; index < count && !in.Failed(); ++index) {
    LobbyEntry entry;
    entry.Seat = in.Number<uint8_t>();
    entry.Name = in.Text(kMaxNameBytes, "a name");
    entry.RoundTripMs = in.Number<uint16_t>();
    if (in.Failed()) return;
    // previous starts at 0, so the seats must rise strictly and none can come twice.
    if (!ValidSeat(entry.Seat) || entry.Seat <= previous) in.Fail("lobby seats out of order or out of range");
    if (!IsPlayerName(entry.Name)) in.Fail("a name that is not 1..24 printable characters without blanks");
    previous = entry.Seat;
    lobby.Entries.push_back(std::move(entry));
  }
}
void Decode(Reader& in, StartMessage& start) {
  start.Seed = in.Number<uint32_t>();
  start.HumanSeats = in.Number<uint8_t>();
  start.InputDelay = in.Number<uint8_t>();
  start.ClockMs = in.Number<uint32_t>();
  start.FirstFrame = in.Number<uint32_t>();
  start.SaveFollows = in.Number<uint8_t>();
  if (in.Failed()) return;
  // A bit mask, not a count: bit p stands for player p, and bits outside the existing seats are
  // refused.
  if (start.HumanSeats == 0 || (start.HumanSeats & ~kSeatBits) != 0) in.Fail("a start without a valid human seat");
  if (start.InputDelay < 1 || start.InputDelay > kMaxInputDelay) in.Fail("an input delay of " + std::to_string(start.InputDelay) + " frames");
  if (start.ClockMs >= kDayMs) in.Fail("a time of day past midnight");
  if (start.FirstFrame < 1 || start.FirstFrame > kMaxFrame) in.Fail("a first frame out of range");
  if (start.SaveFollows > 1) in.Fail("a save-follows flag that is neither 0 nor 1");
  // A returning player's start is followed by a save anyway; the flag is the first start's.
  if (start.SaveFollows != 0 && start.FirstFrame != 1) in.Fail("a save-follows flag on a returning player's start");
}
// The keys of a frame: at most kMaxKeysDown increasing codes, each key once, so that two peers
// cannot read one state two ways.
void DecodeKeys(Reader& in, std::vector<uint8_t>& keys) {
  const uint8_t count = in.Number<uint8_t>();
  if (in.Failed()) return;
  if (count > kMaxKeysDown) in.Fail(std::to_string(count) + " keys down (at most " + std::to_string(kMaxKeysDown) + ")");
  // The list replaces the previous frame's keys as a whole, so a count of 0 means that every key
  // is up.
  keys.clear();
  uint8_t previous = 0;
  for (uint8_t index = 0; index < count && !in.Failed(); ++index) {
    const uint8_t code = in.Number<uint8_t>();
    // As previous starts at 0, this refuses code 0 as well as repeated and falling codes.
    if (!in.Failed() && code <= previous) in.Fail("key codes not in increasing order");
    previous = code;
    keys.push_back(code);
  }
}

// The reverse of EncodeRun. Frame numbers are not sent but follow from the position: a run from
// frame 97 with count 4 and the bytes 01 01 11 81 01 00 gives frames 97 to 99 with key 17 down and
// frame 100 with none.
void DecodeRun(Reader& in, InputRun& run, size_t count) {
  InputMessage last{.Seat = run.Seat};
  // Each turn adds at least one frame or fails, so the loop ends.
  while (run.Frames.size() < count && !in.Failed()) {
    const uint8_t flags = in.Number<uint8_t>();
    if (in.Failed()) return;
    if ((flags & kRepeat) != 0) {
      const size_t repeats = (flags & ~kRepeat) + 1u;
      // Checked before any frame is added, so a repeat byte cannot make the run longer than its
      // announced count.
      if (run.Frames.size() + repeats > count) {
        in.Fail("a repeat past the run's " + std::to_string(count) + " frames");
        return;
      }
      // Built from the keys and buttons alone: copying the whole of last would repeat its motion,
      // wheel and requests in every frame.
      InputMessage same{.Seat = run.Seat, .KeysDown = last.KeysDown, .Buttons = last.Buttons};
      for (size_t index = 0; index < repeats; ++index) {
        same.Frame = run.FirstFrame + static_cast<uint32_t>(run.Frames.size());
        run.Frames.push_back(same);
      }
      continue;
    }
    // The length of an unknown field is not known either, so nothing after it could be read.
    if ((flags & ~kFrameFlags) != 0) {
      in.Fail("unknown input flags");
      return;
    }
    InputMessage input{.Seat = run.Seat,
                       .Frame = run.FirstFrame + static_cast<uint32_t>(run.Frames.size()),
                       .KeysDown = last.KeysDown,
                       .Buttons = last.Buttons};
    // The fields must be read in the order EncodeRun writes them: keys, motion, wheel, buttons,
    // requests.
    if ((flags & kChangedKeys) != 0) DecodeKeys(in, input.KeysDown);
    if ((flags & kMoved) != 0) {
      input.Dx = in.Number<int16_t>();
      input.Dy = in.Number<int16_t>();
    }
    if ((flags & kWheeled) != 0) input.Wheel = in.Number<int8_t>();
    if ((flags & kChangedButtons) != 0) input.Buttons = in.Number<uint8_t>();
    if ((flags & kRequested) != 0) input.Requests = in.Number<uint8_t>();
    if (in.Failed()) return;
    if ((input.Buttons & ~kMouseButtons) != 0) in.Fail("unknown mouse buttons");
    if ((input.Requests & ~kRequestQuickSave) != 0) in.Fail("unknown requests");
    // Copied before the move below, which may leave input without its keys.
    last = input;
    run.Frames.push_back(std::move(input));
  }
}

// Values come without their seat: each set bit of a mask, from the lowest seat up, takes the next
// one.
void Decode(Reader& in, InputsMessage& inputs) {
  inputs.Controls = in.Number<uint16_t>();
  const uint32_t base = in.Number<uint32_t>();
  const uint8_t acked = in.Number<uint8_t>();
  if (in.Failed()) return;
  if (base > kMaxFrame) in.Fail("inputs about frame " + std::to_string(base));
  if ((acked & ~kSeatBits) != 0) in.Fail("an acknowledgement of a seat that does not exist");
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat && !in.Failed(); ++seat) {
    if ((acked & (1u << seat)) == 0) continue;
    // Cannot wrap: base is at most 0x7FFFFFFF here and the offset at most 0xFFFF, so a sum out of
    // range is still seen by the check below.
    const uint32_t frame = base + in.Number<uint16_t>();
    if (!in.Failed() && frame > kMaxFrame) in.Fail("an acknowledgement of frame " + std::to_string(frame));
    inputs.Acks.push_back({seat, frame});
  }
  const uint8_t running = in.Number<uint8_t>();
  if (in.Failed()) return;
  if ((running & ~kSeatBits) != 0) in.Fail("input of a seat that does not exist");
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat && !in.Failed(); ++seat) {
    if ((running & (1u << seat)) == 0) continue;
    InputRun run{.Seat = seat, .FirstFrame = base + in.Number<uint16_t>()};
    const uint8_t count = in.Number<uint8_t>();
    if (in.Failed()) return;
    // Count and first frame are checked before DecodeRun, which trusts both when it numbers the
    // frames.
    if (count < 1 || count > kMaxRunFrames)
      in.Fail("a run of " + std::to_string(count) + " frames (1.." + std::to_string(kMaxRunFrames) + ")");
    if (run.FirstFrame < 1 || run.FirstFrame > kMaxFrame - kMaxRunFrames)
      in.Fail("input of frame " + std::to_string(run.FirstFrame));
    if (in.Failed()) return;
    DecodeRun(in, run, count);
    inputs.Runs.push_back(std::move(run));
  }
}
void Decode(Reader& in, DelayMessage& delay) {
  delay.InputDelay = in.Number<uint8_t>();
  if (!in.Failed() && (delay.InputDelay < 1 || delay.InputDelay > kMaxInputDelay)) {
    in.Fail("an input delay of " + std::to_string(delay.InputDelay) + " frames");
  }
}
void Decode(Reader& in, HashMessage& hash) {
  hash.Frame = in.Number<uint32_t>();
  hash.Hash = in.Number<uint64_t>();
  if (!in.Failed() && (hash.Frame < 1 || hash.Frame > kMaxFrame)) in.Fail("a hash of frame " + std::to_string(hash.Frame));
}
void Decode(Reader& in, SaveChunkMessage& chunk) {
  chunk.Frame = in.Number<uint32_t>();
  chunk.Total = in.Number<uint32_t>();
  chunk.Offset = in.Number<uint32_t>();
  chunk.Bytes = in.Text(kSaveChunkBytes, "a save chunk", true);
  if (in.Failed()) return;
  // Frame 0 passes here, while a hash, a leave or a resynchronisation must name frame 1 or later.
  if (chunk.Frame > kMaxFrame) in.Fail("a save of frame " + std::to_string(chunk.Frame));
  if (chunk.Total < 1 || chunk.Total > kMaxSaveBytes) in.Fail("a save of " + std::to_string(chunk.Total) + " bytes");
  if (chunk.Bytes.empty()) in.Fail("an empty save chunk");
  // Added in 64 bits because Offset may be any 32-bit value: 0xFFFFFFFF plus one byte would wrap
  // to 0 and pass.
  if (static_cast<uint64_t>(chunk.Offset) + chunk.Bytes.size() > chunk.Total) in.Fail("a save chunk past the save's end");
}
void Decode(Reader& in, PauseMessage& pause) {
  pause.Seat = in.Number<uint8_t>();
  pause.Paused = in.Number<uint8_t>();
  if (in.Failed()) return;
  if (!ValidSeat(pause.Seat)) in.Fail("a pause by seat " + std::to_string(pause.Seat));
  if (pause.Paused > 1) in.Fail("a pause that is neither on nor off");
}
void Decode(Reader& in, LeaveMessage& leave) {
  leave.Seat = in.Number<uint8_t>();
  leave.Frame = in.Number<uint32_t>();
  if (in.Failed()) return;
  if (!ValidSeat(leave.Seat)) in.Fail("seat " + std::to_string(leave.Seat) + " leaving");
  if (leave.Frame < 1 || leave.Frame > kMaxFrame) in.Fail("a leave at frame " + std::to_string(leave.Frame));
}

void Decode(Reader& in, ResyncMessage& resync) {
  resync.Seat = in.Number<uint8_t>();
  resync.Frame = in.Number<uint32_t>();
  if (!in.Failed() && !ValidSeat(resync.Seat)) in.Fail("a resynchronisation of seat " + std::to_string(resync.Seat));
  if (!in.Failed() && (resync.Frame < 1 || resync.Frame > kMaxFrame)) in.Fail("a resynchronisation at frame " + std::to_string(resync.Frame));
}

void Decode(Reader& in, ReturnMessage& back) {
  back.Seat = in.Number<uint8_t>();
  back.Frame = in.Number<uint32_t>();
  if (in.Failed()) return;
  if (!ValidSeat(back.Seat)) in.Fail("a return of seat " + std::to_string(back.Seat));
  // Frame 1 is the game's own start, so a seat can come back from frame 2 at the earliest.
  if (back.Frame < 2 || back.Frame > kMaxFrame) in.Fail("a return at frame " + std::to_string(back.Frame));
}

// Decodes into a local record, so the caller's message changes only when everything has passed.
// Bytes left over count as an error, as they mean the two peers disagree about the layout.
template <typename Record>
bool DecodeAs(std::span<const uint8_t> bytes, NetMessage& message, std::string& error) {
  Record record;
  Reader in(bytes);
  Decode(in, record);
  bool otherProtocolHello = false;
  // The exception for a hello of another protocol: its decoder stops after the version, so the
  // rest stays unread. The test is if constexpr because record.Protocol must compile only for the
  // hello.
  if constexpr (std::is_same_v<Record, HelloMessage>) otherProtocolHello = !in.Failed() && record.Protocol != kProtocolVersion;
  if (!in.Failed() && !in.AtEnd() && !otherProtocolHello) in.Fail("bytes left over after the message");
  if (in.Failed()) {
    error = std::string(KindName(static_cast<MessageKind>(bytes[0]))) + ": " + in.Error();
    return false;
  }
  message = std::move(record);
  return true;
}

}  // namespace

// The variant's alternatives must stand in the order of MessageKind, whose values count from 1.
// This number is the byte sent, so a new kind has to be added at the same place in both.
MessageKind KindOf(const NetMessage& message) { return static_cast<MessageKind>(message.index() + 1); }

const char* KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Hello: return "hello";
    case MessageKind::Welcome: return "welcome";
    case MessageKind::Refusal: return "refusal";
    case MessageKind::Lobby: return "lobby";
    case MessageKind::Start: return "start";
    case MessageKind::Inputs:
      return "inputs";
    case MessageKind::Hash: return "hash";
    case MessageKind::SaveChunk: return "save chunk";
    case MessageKind::Pause: return "pause";
    case MessageKind::Leave: return "leave";
    case MessageKind::Resync: return "resync";
    case MessageKind::Return: return "return";
    case MessageKind::Delay:
      return "delay";
  }
  return "unknown message";
}

// An empty text fails. Bytes above 0x7E fail whether char is signed or not: as negative numbers
// they are below 0x20, as positive ones above 0x7E.
bool IsPrintableText(std::string_view text, size_t limit) {
  if (text.empty() || text.size() > limit) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// A blank is printable, so it has to be excluded separately, together with '#'.
bool IsPlayerName(std::string_view text) {
  return IsPrintableText(text, kMaxNameBytes) && text.find_first_of(" #") == std::string_view::npos;
}

std::vector<uint8_t> EncodeMessage(const NetMessage& message) {
  Writer out(KindOf(message));
  std::visit([&out](const auto& record) { Encode(out, record); }, message);
  return out.Take();
}

// Where it returns false, error says why and message is as it was.
bool DecodeMessage(std::span<const uint8_t> bytes, NetMessage& message, std::string& error) {
  if (bytes.empty()) {
    error = "an empty message";
    return false;
  }
  if (bytes.size() > kMaxMessageBytes) {
    error = "a message of " + std::to_string(bytes.size()) + " bytes (at most " + std::to_string(kMaxMessageBytes) + ")";
    return false;
  }
  // A byte that is no known kind matches no case and reaches the error after the switch.
  switch (static_cast<MessageKind>(bytes[0])) {
    case MessageKind::Hello: return DecodeAs<HelloMessage>(bytes, message, error);
    case MessageKind::Welcome: return DecodeAs<WelcomeMessage>(bytes, message, error);
    case MessageKind::Refusal: return DecodeAs<RefusalMessage>(bytes, message, error);
    case MessageKind::Lobby: return DecodeAs<LobbyMessage>(bytes, message, error);
    case MessageKind::Start: return DecodeAs<StartMessage>(bytes, message, error);
    case MessageKind::Inputs:
      return DecodeAs<InputsMessage>(bytes, message, error);
    case MessageKind::Hash: return DecodeAs<HashMessage>(bytes, message, error);
    case MessageKind::SaveChunk: return DecodeAs<SaveChunkMessage>(bytes, message, error);
    case MessageKind::Pause: return DecodeAs<PauseMessage>(bytes, message, error);
    case MessageKind::Leave: return DecodeAs<LeaveMessage>(bytes, message, error);
    case MessageKind::Resync: return DecodeAs<ResyncMessage>(bytes, message, error);
    case MessageKind::Return: return DecodeAs<ReturnMessage>(bytes, message, error);
    case MessageKind::Delay:
      return DecodeAs<DelayMessage>(bytes, message, error);
  }
  error = "a message of unknown kind " + std::to_string(bytes[0]);
  return false;
}

// Sets the input frame due from every seat. A joiner's order gets here through the start message;
// the host's refuses a start as coming from the wrong side, so its owner has to call this itself,
// or all the joiner's input is refused as before the start.
void MessageOrder::Started(uint32_t firstFrame) {
  started_ = true;
  for (uint32_t& next : nextFrame_) next = firstFrame;
}

// Checks first what the sender's role may send, then how the message fits what has gone before.
// Accepting also moves the state on (frames due, seats that left, progress of a save), so pass
// each message once, in the order it arrived.
bool MessageOrder::Accept(const NetMessage& message, std::string& error) {
  const MessageKind kind = KindOf(message);
  auto refuse = [&error, kind](const std::string& why) {
    error = std::string(KindName(kind)) + " out of order: " + why;
    return false;
  };
  if (role_ == Role::HostHearsJoiner) {
    switch (kind) {
      case MessageKind::Hello:
        if (hello_) return refuse("a second hello");
        hello_ = true;
        return true;
      case MessageKind::Inputs:
      case MessageKind::Hash:
      case MessageKind::Pause:
      case MessageKind::Leave:
        if (!hello_ || seat_ == 0) return refuse("before the joiner had a seat");
        break;
      default:
        return refuse("only the host sends it");
    }
  } else {
    switch (kind) {
      case MessageKind::Hello:
        return refuse("only a joiner sends it");
      case MessageKind::Welcome:
        // In this role hello_ means that the welcome has come.
        if (hello_) return refuse("a second welcome");
        hello_ = true;
        seat_ = std::get<WelcomeMessage>(message).Seat;
        return true;
      case MessageKind::Refusal:
        // Accepted at any point, even before a welcome, since a host may refuse a joiner it never
        // seated.
        return true;
      case MessageKind::Inputs:
        // Unreliable: it may overtake a welcome that was lost and is sent again; the caller
        // leaves what comes before the start.
        if (!hello_) return true;
        break;
      case MessageKind::Lobby:
        if (!hello_) return refuse("before the welcome");
        return true;
      case MessageKind::Start: {
        if (!hello_) return refuse("before the welcome");
        const auto& start = std::get<StartMessage>(message);
        // A returning player is started again by the host after a save; otherwise only once.
        if (started_ && saveTotal_ != 0) return refuse("while a save is in transfer");
        // Each seat's first input is of the first frame after the input delay; a returning
        // player's game goes on, and the others' input with it.
        Started(start.FirstFrame > 1 ? start.FirstFrame : start.FirstFrame + start.InputDelay);
        delay_ = start.InputDelay;
        for (bool& left : left_) left = false;
        return true;
      }
      default:
        if (!hello_) return refuse("before the welcome");
        break;
    }
  }

  switch (kind) {
    case MessageKind::Inputs: {
      const auto& inputs = std::get<InputsMessage>(message);
      // The host sends a joiner input only after the start, but unreliably: it may come first.
      if (!started_) return role_ == Role::JoinerHearsHost ? true : refuse("before the start");
      for (const InputRun& run : inputs.Runs) {
        const uint8_t seat = run.Seat;
        if (role_ == Role::HostHearsJoiner && seat != seat_) {
          return refuse("seat " + std::to_string(seat_) + " sent input of seat " + std::to_string(seat));
        }
        if (role_ == Role::JoinerHearsHost && seat == seat_) return refuse("its own seat's input from the host");
        // One past the run's last frame: four frames from 97 end at 101.
        const uint32_t end = run.FirstFrame + static_cast<uint32_t>(run.Frames.size());
        if (run.FirstFrame > nextFrame_[seat]) {
          // A joiner repeats from what the host acknowledged, never past it; the host may pass on
          // the input of a seat that comes back before its return has come.
          if (role_ == Role::JoinerHearsHost) continue;
          return refuse("frames " + std::to_string(run.FirstFrame) + ".. of seat " + std::to_string(seat) +
                        " where frame " + std::to_string(nextFrame_[seat]) + " was due");
        }
        // Input is sent again until acknowledged, so overlap is normal. With frame 99 due, a run
        // of 97 and 98 is skipped here, while 97 to 100 goes on and makes 101 the frame due.
        if (end <= nextFrame_[seat]) continue;  // had already
        // The leave frame is the first one without the seat's input: for a leave at 100, an end of
        // 100 passes and 101 does not. Standing after the check above, it leaves alone old frames
        // that are merely repeated.
        if (left_[seat] && end > leaveFrame_[seat])
          return refuse("input of seat " + std::to_string(seat) + " after it left");
        nextFrame_[seat] = end;
      }
      return true;
    }
    case MessageKind::Delay:
      if (!started_) return refuse("before the start");
      return true;
    case MessageKind::Hash:
    case MessageKind::Resync:
      if (!started_) return refuse("before the start");
      return true;
    case MessageKind::Return: {
      const auto& back = std::get<ReturnMessage>(message);
      if (!started_) return refuse("before the start");
      if (!left_[back.Seat]) return refuse("of seat " + std::to_string(back.Seat) + ", which never left");
      // Its input begins after the delay, like every seat's at the start.
      left_[back.Seat] = false;
      // With a delay of 3, a return at frame 500 makes 503 the first input due. delay_ is the one
      // from the start message; a delay message does not change it here.
      nextFrame_[back.Seat] = back.Frame + delay_;
      return true;
    }
    case MessageKind::Pause: {
      if (!started_) return refuse("before the start");
      if (role_ == Role::HostHearsJoiner && std::get<PauseMessage>(message).Seat != seat_) return refuse("for another seat");
      return true;
    }
    case MessageKind::Leave: {
      const auto& leave = std::get<LeaveMessage>(message);
      if (role_ == Role::HostHearsJoiner && leave.Seat != seat_) return refuse("for another seat");
      // Before the start no frame is due yet, so the comparison would mean nothing. A leave at
      // exactly the frame due is accepted.
      if (started_ && leave.Frame < nextFrame_[leave.Seat]) {
        // Input already run for a frame cannot be taken back.
        return refuse("at frame " + std::to_string(leave.Frame) + ", before input already sent");
      }
      left_[leave.Seat] = true;
      leaveFrame_[leave.Seat] = leave.Frame;
      return true;
    }
    case MessageKind::SaveChunk: {
      const auto& chunk = std::get<SaveChunkMessage>(message);
      // The first chunk fixes the total and the frame that the rest must repeat. A save of 2,500
      // bytes in chunks of 1,000 comes at offsets 0, 1,000 and 2,000. No start is required, so a
      // save may come before it.
      if (saveTotal_ == 0) {
        if (chunk.Offset != 0) return refuse("a save that does not begin at its start");
        saveTotal_ = chunk.Total;
        saveFrame_ = chunk.Frame;
        saveNext_ = 0;
      }
      if (chunk.Total != saveTotal_ || chunk.Frame != saveFrame_ || chunk.Offset != saveNext_) {
        return refuse("a save chunk that does not follow the last one");
      }
      // Decoding has made sure that offset plus size stays within the total, and the offset equals
      // saveNext_ here, so the sum meets the total exactly and does not step over it.
      saveNext_ += static_cast<uint32_t>(chunk.Bytes.size());
      // 0 can stand for no transfer because the decoder refuses a save with a total of 0. The next
      // chunk must then begin a new save at offset 0.
      if (saveNext_ == saveTotal_) saveTotal_ = 0;  // complete
      return true;
    }
    default:
      return refuse("unexpected");
  }
}
