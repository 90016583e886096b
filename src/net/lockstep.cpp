// Network play in lockstep: the lobby, the exchange of each frame's input, hashes and leaving.
#include "net/lockstep.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <string_view>
#include <thread>

#include "automation/save_game.h"
#include "automation/state_dump.h"
#include "control/input.h"
#include "control/seats.h"
#include "shell/game.h"

namespace {

constexpr uint32_t kHelloDeadlineMs = 5000;   // a connection that says nothing is dropped
constexpr uint32_t kDropAfterMs = 5000;       // a peer that stops answering is dropped
constexpr uint32_t kConnectWaitMs = 5000;
constexpr uint32_t kLobbyRefreshMs = 500;
constexpr uint32_t kWaitNoticeMs = 1000;      // after this long a wait for a peer is reported
constexpr uint32_t kLongWaitNoticeMs = 10000;  // and the log tells of it again this often
constexpr uint32_t kHashInterval = 40;        // frames between two state hashes
constexpr size_t kConnectionSlots = kLastSeat + 3;  // seats and a few more for refusals
constexpr uint32_t kDayMs = 86'400'000;
constexpr uint32_t kDelayReviewFrames = 80;  // two seconds between two reviews of the delay
constexpr int kLowerAfterReviews = 3;        // a shorter delay waits for this many reviews in a row
constexpr uint32_t kPingMs = 100;            // the host asks each joiner for a round trip this often
// A peer that has sent another nothing for this long sends what it lacks again (the host's own
// input mostly rides on the other joiner's, passed on as it comes).
constexpr uint32_t kSendAloneMs = 30;
// No peer's input runs further ahead of another's frame than this: both delays, a return's frame
// and some margin. Input beyond it is refused, so that no peer can make another hold more.
constexpr uint32_t kMaxInputLead = 4u * kMaxInputDelay + 8u;

uint32_t Bit(uint8_t seat) { return 1u << seat; }

// The network's deadlines are of real time, also in a headless game whose own clock is virtual.
uint32_t WallMs() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

uint8_t InputDelayFor(uint32_t largestRoundTripMs) {
  const uint32_t frames = (largestRoundTripMs + kFrameMilliseconds - 1) / kFrameMilliseconds + 1;
  return static_cast<uint8_t>(std::clamp<uint32_t>(frames, 2, kMaxInputDelay));
}

NetworkGame::NetworkGame(Platform& inner, std::ostream& log) : ForwardingPlatform(inner), log_(log) {}

NetworkGame::~NetworkGame() {
  if (transport_ && !left_) Leave();
}

bool NetworkGame::Open(const NetOptions& options, std::string& error) {
  host_ = options.Host;
  const char* realTime = std::getenv("VF_NET_REALTIME");
  realTime_ = realTime != nullptr && std::string_view(realTime) == "1";
  epochMs_ = WallMs() - inner_.Ticks();
  divergeFrame_ = options.DivergeFrame;
  return host_ ? HostLobby(options, error) : JoinLobby(options, error);
}

// ---- Lobby ---------------------------------------------------------------------------------

void NetworkGame::BroadcastLobby() {
  LobbyMessage lobby;
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    Seat& record = seats_[seat];
    if (!record.Taken) continue;
    if (record.Peer >= 0) record.RoundTripMs = static_cast<uint16_t>(std::min<uint32_t>(transport_->RoundTripMs(record.Peer), 65535));
    lobby.Entries.push_back({seat, record.Name, record.RoundTripMs});
  }
  SendToJoiners(lobby);
}

namespace {
// The frame a message is about, for those that have one; 0 for the others.
uint32_t FrameOf(const NetMessage& message) {
  if (const auto* leave = std::get_if<LeaveMessage>(&message)) return leave->Frame;
  if (const auto* resync = std::get_if<ResyncMessage>(&message)) return resync->Frame + 1;
  if (const auto* back = std::get_if<ReturnMessage>(&message)) return back->Frame;
  return 0;
}
}  // namespace

void NetworkGame::SendControl(const NetMessage& message, int except) {
  const uint32_t frame = FrameOf(message);
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    Seat& record = seats_[seat];
    if (record.Peer < 0 || record.Peer == except || frame < record.ActiveFrom) continue;
    transport_->Send(record.Peer, message);
    ++record.ControlsSent;
  }
}

uint32_t NetworkGame::Reach() const { return 2u * std::max(largestDelay_, start_.InputDelay) + 2u; }

void NetworkGame::SendToJoiners(const NetMessage& message, int except) {
  const uint32_t frame = FrameOf(message);
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    const Seat& record = seats_[seat];
    if (record.Peer < 0 || record.Peer == except) continue;
    // A returning joiner's game begins from the host's save: what came before is in it.
    if (frame != 0 && frame < record.ActiveFrom) continue;
    transport_->Send(record.Peer, message);
  }
}

bool NetworkGame::HostRejoin(int peer, Pending& pending, const HelloMessage& hello) {
  uint8_t seat = 0;
  for (uint8_t candidate = kFirstSeat; candidate <= kLastSeat && seat == 0; ++candidate) {
    const Seat& record = seats_[candidate];
    if (record.Taken && !record.Human && record.Peer < 0 && record.ReturnFrame == 0 && record.Name == hello.Name) seat = candidate;
  }
  if (seat == 0) return false;
  // Like a resync: the save after a frame no peer has run yet, and the side back from the next.
  const uint32_t saved = frame_ + Reach();
  Seat& record = seats_[seat];
  record.Peer = peer;
  // A new program: it has none of the input before its save, and has heard nothing yet.
  std::fill(std::begin(record.Acked), std::end(record.Acked), saved);
  record.ControlsSent = 0;
  record.ActiveFrom = saved + 1;
  record.ReturnFrame = saved + 1;
  record.ResyncFrame = saved;
  record.NextInput = saved + 1 + start_.InputDelay;
  record.Inputs.clear();
  pending.Seat = seat;
  pending.Order.AssignSeat(seat);
  pending.Order.Started(saved + 1 + start_.InputDelay);
  StartMessage start = start_;
  start.FirstFrame = saved + 1;
  start.HumanSeats = 0;
  for (uint8_t other = kFirstSeat; other <= kLastSeat; ++other) {
    if (seats_[other].Human) start.HumanSeats = static_cast<uint8_t>(start.HumanSeats | Bit(other));
  }
  transport_->Send(peer, WelcomeMessage{seat});
  transport_->Send(peer, start);
  transport_->Send(peer, DelayMessage{targetDelay_});
  SendControl(ReturnMessage{.Seat = seat, .Frame = saved + 1}, peer);
  log_ << "vectorfront: " << hello.Name << " comes back to seat " << int{seat} << " from frame " << saved + 1 << "\n";
  return true;
}

void NetworkGame::ShowLobby() {
  if (!Show) return;
  std::vector<std::string> lines{host_ ? "Network game: waiting for players" : "Network game: waiting for the host to start", ""};
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    const Seat& record = seats_[seat];
    if (!record.Taken) continue;
    std::string line = "Player " + std::to_string(seat) + ": " + record.Name;
    if (seat == kFirstSeat) {
      line += " (host)";
    } else {
      const uint32_t roundTrip = host_ && record.Peer >= 0 ? transport_->RoundTripMs(record.Peer) : record.RoundTripMs;
      line += ", round trip " + std::to_string(roundTrip) + " ms";
    }
    if (seat == localSeat_) line += " - you";
    lines.push_back(std::move(line));
  }
  lines.emplace_back("");
  if (host_) lines.emplace_back("Enter starts the game with the players here; the computer plays the other sides");
  Show(lines, true);
}

bool NetworkGame::HostLobby(const NetOptions& options, std::string& error) {
  transport_ = NetTransport::Listen(options.Port, kConnectionSlots, error);
  if (!transport_) return false;
  wantedSeats_ = options.Seats;
  // A loaded network game is played by the seats it was saved with; else players 2.. as many as
  // there are seats.
  for (uint8_t seat = kFirstSeat + 1; seat <= kLastSeat; ++seat) {
    const bool offered = options.SavedSeats != 0 ? (options.SavedSeats & Bit(seat)) != 0 : seat <= wantedSeats_;
    if (offered) offeredSeats_ = static_cast<uint8_t>(offeredSeats_ | Bit(seat));
    savedNames_[seat] = options.SavedNames[seat];
  }
  localSeat_ = kFirstSeat;
  seats_[localSeat_] = Seat{.Taken = true, .Human = true, .Name = options.Name};
  log_ << "vectorfront: hosting on UDP port " << options.Port << ", waiting for " << (wantedSeats_ - 1)
       << (wantedSeats_ == 2 ? " player" : " players") << "\n";
  uint8_t keys[256]{};
  while (true) {
    int taken = 0;
    for (const Seat& seat : seats_) taken += seat.Taken ? 1 : 0;
    if (taken >= wantedSeats_) break;
    if (!inner_.PumpMessages()) {
      error = "the window was closed before the game began";
      return false;
    }
    // Enter starts the game with the seats taken so far; the computer plays the others.
    inner_.ReadKeyboard(keys);
    if (options.StartOnEnter && keys[Scan::Enter] != 0 && taken >= 2) break;
    Service(20);
    if (TickDifference(WallMs(), lastLobbyTick_) >= kLobbyRefreshMs) {
      lastLobbyTick_ = WallMs();
      BroadcastLobby();
      ShowLobby();
    }
  }

  uint32_t largestRoundTrip = 0;
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    if (seats_[seat].Peer >= 0) largestRoundTrip = std::max(largestRoundTrip, transport_->RoundTripMs(seats_[seat].Peer));
  }
  const double seconds = inner_.SecondsSinceMidnight();
  start_.Seed = options.Seed ? *options.Seed : static_cast<uint32_t>(std::floor(seconds / 10.0));
  start_.InputDelay = InputDelayFor(largestRoundTrip);
  start_.ClockMs = std::min<uint32_t>(static_cast<uint32_t>(seconds * 1000.0), kDayMs - 1);
  start_.FirstFrame = 1;
  start_.SaveFollows = options.SaveFollows ? 1 : 0;
  start_.HumanSeats = 0;
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    if (seats_[seat].Taken) start_.HumanSeats = static_cast<uint8_t>(start_.HumanSeats | Bit(seat));
  }
  BroadcastLobby();
  SendToJoiners(start_);
  transport_->Flush();
  // Each seat's first input is of the first frame after the delay.
  for (auto& [peer, pending] : peers_) pending.Order.Started(start_.FirstFrame + start_.InputDelay);
  for (Seat& seat : seats_) {
    seat.Human = seat.Taken;
    seat.NextInput = seat.FirstInput = start_.FirstFrame + start_.InputDelay;
  }
  targetDelay_ = start_.InputDelay;
  lastPingMs_ = WallMs();
  lobby_ = false;
  log_ << "vectorfront: the game begins (seed " << start_.Seed << ", input delay " << int{start_.InputDelay}
       << " frames)\n";
  return true;
}

bool NetworkGame::JoinLobby(const NetOptions& options, std::string& error) {
  transport_ = NetTransport::Connect(options.Address, options.Port, error);
  if (!transport_) return false;
  const std::string where = options.Address + ":" + std::to_string(options.Port);
  const uint32_t began = WallMs();
  NetTransport::Event event;
  bool connected = false;
  while (!connected) {
    if (TickDifference(WallMs(), began) >= kConnectWaitMs) {
      error = "no answer from " + where;
      return false;
    }
    if (!inner_.PumpMessages()) {
      error = "the window was closed before the game began";
      return false;
    }
    if (!transport_->Poll(event, 20)) continue;
    if (event.Type == NetTransport::Event::Kind::Connected) connected = true;
    if (event.Type == NetTransport::Event::Kind::Disconnected) {
      error = "no answer from " + where;
      return false;
    }
  }
  transport_->SetTimeout(0, kDropAfterMs);
  transport_->Send(0, HelloMessage{.Protocol = kProtocolVersion, .Program = VF_VERSION, .Name = options.Name});
  transport_->Flush();
  // A returning player waits for the host's save as well, and so does a joiner of a game the
  // host loaded.
  while (lobby_ || ((resyncFrame_ != 0 || startSaveDue_) && !saveComplete_)) {
    if (!inner_.PumpMessages()) {
      error = "the window was closed before the game began";
      return false;
    }
    if (TickDifference(WallMs(), lastLobbyTick_) >= kLobbyRefreshMs) {
      lastLobbyTick_ = WallMs();
      ShowLobby();
    }
    if (!transport_->Poll(event, 20)) continue;
    if (event.Type == NetTransport::Event::Kind::Disconnected) {
      error = failure_.empty() ? "the host at " + where + " closed the connection before the game began" : failure_;
      return false;
    }
    if (event.Type == NetTransport::Event::Kind::Received) JoinerReceive(event.Bytes);
    if (!failure_.empty()) {
      error = failure_;
      return false;
    }
  }
  if (startSaveDue_) {
    returnSave_ = std::move(save_);
    save_.clear();
    startSaveDue_ = false;
    saveComplete_ = false;
    log_ << "vectorfront: the game begins from the host's save\n";
  } else if (resyncFrame_ != 0) {
    returnSave_ = std::move(save_);
    save_.clear();
    resyncFrame_ = 0;
    saveComplete_ = false;
    log_ << "vectorfront: back in the game at frame " << start_.FirstFrame << "\n";
  }
  return true;
}

// ---- Messages ------------------------------------------------------------------------------

void NetworkGame::Service(uint32_t timeoutMs) {
  NetTransport::Event event;
  uint32_t wait = timeoutMs;
  while (transport_->Poll(event, wait)) {
    wait = 0;  // after the first event only what has already come
    switch (event.Type) {
      case NetTransport::Event::Kind::Connected:
        if (host_) {
          peers_[event.Peer] = Pending{.Deadline = WallMs() + kHelloDeadlineMs};
          transport_->SetTimeout(event.Peer, kDropAfterMs);
        }
        break;
      case NetTransport::Event::Kind::Received:
        if (host_) {
          HostReceive(event.Peer, event.Bytes);
        } else {
          JoinerReceive(event.Bytes);
        }
        break;
      case NetTransport::Event::Kind::Disconnected:
        if (host_) {
          HostLost(event.Peer, "lost the connection");
        } else {
          // What the host sent before it went is still run; only a frame it left without
          // input ends the game here.
          hostGone_ = true;
        }
        break;
      case NetTransport::Event::Kind::None:
        break;
    }
  }
  // While a peer waits, what the others lack still goes out: a lost message is made good by the
  // next, and two peers each waiting for the other's lost input would otherwise wait for ever.
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat && !lobby_; ++seat) {
    const bool to = host_ ? seat != localSeat_ && seats_[seat].Peer >= 0 : seat == kFirstSeat;
    if (to && TickDifference(WallMs(), seats_[seat].LastSentMs) >= kSendAloneMs) SendInputs(seat);
  }
  if (host_) {
    // A connection that has not said hello in time holds a slot for nothing.
    std::vector<int> silent;
    for (const auto& [peer, pending] : peers_) {
      if (pending.Seat == 0 && static_cast<int32_t>(WallMs() - pending.Deadline) > 0) silent.push_back(peer);
    }
    for (int peer : silent) HostLost(peer, "said nothing");
  }
  transport_->Flush();
}

void NetworkGame::HostLost(int peer, const std::string& why) {
  auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  const uint8_t seat = found->second.Seat;
  peers_.erase(found);
  transport_->Drop(peer);
  if (seat == 0) {
    if (why != "lost the connection") log_ << "vectorfront: dropped a connection that " << why << "\n";
    return;
  }
  Seat& record = seats_[seat];
  record.Peer = -1;
  if (lobby_) {
    log_ << "vectorfront: " << record.Name << " left the lobby (" << why << ")\n";
    record = Seat{};
    BroadcastLobby();
    return;
  }
  // A player lost again before its return was due leaves at its first input frame.
  const bool returning = record.ReturnFrame != 0;
  record.ResyncFrame = 0;
  if (!returning && (!record.Human || record.LeaveFrame != 0)) return;
  // Every input of the seat that came was passed on: from the next one on the computer plays.
  record.LeaveFrame = record.NextInput;
  log_ << "vectorfront: " << record.Name << " " << why << "; the computer plays seat " << int{seat}
       << " from frame " << record.LeaveFrame << "\n";
  SendToJoiners(LeaveMessage{.Seat = seat, .Frame = record.LeaveFrame});
}

void NetworkGame::HostReceive(int peer, const std::vector<uint8_t>& bytes) {
  auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  Pending& pending = found->second;
  NetMessage message;
  std::string error;
  if (!DecodeMessage(bytes, message, error) || !pending.Order.Accept(message, error)) {
    HostLost(peer, "sent a bad message (" + error + ")");
    return;
  }
  if (const auto* hello = std::get_if<HelloMessage>(&message)) {
    if (hello->Protocol != kProtocolVersion || hello->Program != VF_VERSION) {
      const std::string reason = "this game is version " VF_VERSION " (protocol " + std::to_string(kProtocolVersion) +
                                 "), yours is " + hello->Program + " (protocol " + std::to_string(hello->Protocol) + ")";
      log_ << "vectorfront: refused a player: " << reason << "\n";
      transport_->Send(peer, RefusalMessage{reason});
      transport_->Disconnect(peer);
      peers_.erase(found);
      return;
    }
    // A player takes the seat saved under its name, else the first seat still free.
    uint8_t free = 0;
    for (uint8_t seat = kFirstSeat; seat <= kLastSeat && free == 0; ++seat) {
      if (!seats_[seat].Taken && (offeredSeats_ & Bit(seat)) != 0 && savedNames_[seat] == hello->Name) free = seat;
    }
    for (uint8_t seat = kFirstSeat; seat <= kLastSeat && free == 0; ++seat) {
      if (!seats_[seat].Taken && (offeredSeats_ & Bit(seat)) != 0) free = seat;
    }
    if (!lobby_ && HostRejoin(peer, pending, *hello)) return;
    if (!lobby_ || free == 0) {
      transport_->Send(peer, RefusalMessage{lobby_ ? "the game is full" : "the game has begun"});
      transport_->Disconnect(peer);
      peers_.erase(found);
      return;
    }
    pending.Seat = free;
    pending.Order.AssignSeat(free);
    seats_[free] = Seat{.Taken = true, .Human = true, .Name = hello->Name, .Peer = peer};
    transport_->Send(peer, WelcomeMessage{free});
    log_ << "vectorfront: " << hello->Name << " joined as player " << int{free} << "\n";
    BroadcastLobby();
    return;
  }
  Seat& record = seats_[pending.Seat];
  if (const auto* inputs = std::get_if<InputsMessage>(&message)) {
    for (const InputAck& ack : inputs->Acks) record.Acked[ack.Seat] = std::max(record.Acked[ack.Seat], ack.Frame);
    bool fresh = false;
    for (const InputRun& run : inputs->Runs) {
      if (run.FirstFrame + run.Frames.size() - 1 > std::max(frame_, start_.FirstFrame) + kMaxInputLead) {
        HostLost(peer, "sent input too far ahead");
        return;
      }
      // A returning joiner sends its first input before the host has reached its return.
      if ((!record.Human || record.LeaveFrame != 0) && record.ReturnFrame == 0) continue;
      fresh = TakeRun(record, run, true) || fresh;
    }
    ForgetAcknowledged();
    // Passed on at once, with the host's own input riding along.
    if (fresh) {
      for (uint8_t other = kFirstSeat; other <= kLastSeat; ++other) {
        if (other != pending.Seat) SendInputs(other);
      }
    }
  } else if (const auto* hash = std::get_if<HashMessage>(&message)) {
    record.Hashes[hash->Frame] = hash->Hash;
    CompareHashes(pending.Seat);
  } else if (std::holds_alternative<LeaveMessage>(message)) {
    HostLost(peer, "quit");
  }
}

void NetworkGame::JoinerReceive(const std::vector<uint8_t>& bytes) {
  NetMessage message;
  std::string error;
  if (!DecodeMessage(bytes, message, error) || !hostOrder_.Accept(message, error)) {
    // The host is the game: a host that breaks the protocol ends it for this peer.
    failure_ = "the host sent a bad message (" + error + ")";
    return;
  }
  if (const auto* welcome = std::get_if<WelcomeMessage>(&message)) {
    localSeat_ = welcome->Seat;
    log_ << "vectorfront: joined as player " << int{localSeat_} << "\n";
  } else if (const auto* refusal = std::get_if<RefusalMessage>(&message)) {
    failure_ = "the host refused: " + refusal->Reason;
  } else if (const auto* lobby = std::get_if<LobbyMessage>(&message)) {
    for (Seat& seat : seats_) seat.Taken = false;
    for (const LobbyEntry& entry : lobby->Entries) {
      seats_[entry.Seat].Taken = true;
      seats_[entry.Seat].Name = entry.Name;
      seats_[entry.Seat].RoundTripMs = entry.RoundTripMs;
    }
  } else if (const auto* start = std::get_if<StartMessage>(&message)) {
    start_ = *start;
    // A returning player's game goes on: the others' input runs from its first frame, its own
    // from its return, and the host's save of the frame before comes first.
    const bool returning = start_.FirstFrame > 1;
    for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
      seats_[seat].Human = (start_.HumanSeats & Bit(seat)) != 0;
      seats_[seat].FirstInput = returning ? start_.FirstFrame : start_.FirstFrame + start_.InputDelay;
      seats_[seat].NextInput = seats_[seat].FirstInput;
    }
    if (start_.SaveFollows != 0) {
      // The host's game as it set it up: its save "after frame 0" comes next.
      startSaveDue_ = true;
      save_.clear();
      saveComplete_ = false;
    }
    targetDelay_ = start_.InputDelay;
    if (returning) {
      seats_[localSeat_].ReturnFrame = start_.FirstFrame;
      resyncFrame_ = start_.FirstFrame - 1;
      save_.clear();
      saveComplete_ = false;
    }
    lobby_ = false;
  } else if (const auto* back = std::get_if<ReturnMessage>(&message)) {
    ++controlsHeard_;
    seats_[back->Seat].ReturnFrame = back->Frame;
  } else if (const auto* inputs = std::get_if<InputsMessage>(&message)) {
    // Input that may depend on a resync or return not heard yet waits for it (it comes again).
    if (lobby_ || static_cast<int16_t>(inputs->Controls - controlsHeard_) > 0) return;
    for (const InputAck& ack : inputs->Acks) {
      if (ack.Seat == localSeat_) hostHas_ = std::max(hostHas_, ack.Frame);
    }
    for (const InputRun& run : inputs->Runs) {
      if (run.FirstFrame + run.Frames.size() - 1 > std::max(frame_, start_.FirstFrame) + kMaxInputLead) {
        failure_ = "the host sent input too far ahead";
        return;
      }
      Seat& record = seats_[run.Seat];
      // A seat coming back: its input begins after the delay from its return.
      const uint32_t comesBack = record.ReturnFrame != 0 ? record.ReturnFrame + start_.InputDelay : 0;
      if (comesBack != 0 && record.NextInput < comesBack && run.FirstFrame <= comesBack) record.NextInput = comesBack;
      TakeRun(record, run, false);
    }
    ForgetAcknowledged();
  } else if (const auto* delay = std::get_if<DelayMessage>(&message)) {
    targetDelay_ = delay->InputDelay;
  } else if (const auto* resync = std::get_if<ResyncMessage>(&message)) {
    ++controlsHeard_;
    notices_.emplace(resync->Frame + 1, resync->Seat);
    if (resync->Seat == localSeat_) {
      resyncFrame_ = resync->Frame;
      save_.clear();
      saveComplete_ = false;
    }
  } else if (const auto* chunk = std::get_if<SaveChunkMessage>(&message)) {
    // The order checker saw to it that chunks follow each other without a gap.
    if (chunk->Offset == 0) save_.clear();
    save_ += chunk->Bytes;
    saveComplete_ = save_.size() == chunk->Total && chunk->Frame == resyncFrame_;
  } else if (const auto* leave = std::get_if<LeaveMessage>(&message)) {
    if (leave->Seat != localSeat_ && seats_[leave->Seat].LeaveFrame == 0) seats_[leave->Seat].LeaveFrame = leave->Frame;
  }
}

// ---- Frames ----------------------------------------------------------------------------------

bool NetworkGame::NeedsInput(uint8_t seat, uint32_t frame) const {
  const Seat& record = seats_[seat];
  if (!record.Human) return false;
  if (record.LeaveFrame != 0 && frame >= record.LeaveFrame) return false;
  // The first frames of the delay had no input read for them: every peer runs them without.
  return frame >= record.FirstInput;
}

bool NetworkGame::Ready(uint32_t frame) const {
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    if (NeedsInput(seat, frame) && !seats_[seat].Inputs.contains(frame)) return false;
  }
  return true;
}

void NetworkGame::BeginFrame(int64_t frame) {
  const uint32_t began = WallMs();
  inner_.BeginFrame(frame);
  if (delay_ == 0) delay_ = smallestDelay_ = largestDelay_ = start_.InputDelay;
  frame_ = static_cast<uint32_t>(frame) + start_.FirstFrame - 1;
  // A human back from this frame on sends its input again from now, like every seat at the start.
  returnedNow_ = 0;
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    Seat& record = seats_[seat];
    if (record.ReturnFrame == 0 || record.ReturnFrame != frame_) continue;
    record.ReturnFrame = 0;
    record.Human = true;
    if (record.LeaveFrame <= frame_) record.LeaveFrame = 0;  // else it was lost again before it came
    record.FirstInput = frame_ + start_.InputDelay;
    record.NextInput = std::max(record.NextInput, record.FirstInput);
    for (auto input = record.Inputs.begin(); input != record.Inputs.end();) {
      input = input->first < record.FirstInput ? record.Inputs.erase(input) : std::next(input);
    }
    returnedNow_ = static_cast<uint8_t>(returnedNow_ | Bit(seat));
  }
  // This peer's input of now runs `delay` frames later on every peer.
  uint8_t keys[256]{};
  MouseReading mouse;
  inner_.ReadKeyboard(keys);
  inner_.ReadMouse(mouse);
  std::vector<ProgramRequest> requests;
  inner_.TakeProgramRequests(requests);
  InputMessage reading{.Seat = localSeat_};
  for (int code = 1; code < 256 && reading.KeysDown.size() < kMaxKeysDown; ++code) {
    if (keys[code] != 0) reading.KeysDown.push_back(static_cast<uint8_t>(code));
  }
  reading.Dx = static_cast<int16_t>(std::clamp(mouse.Dx, -32768, 32767));
  reading.Dy = static_cast<int16_t>(std::clamp(mouse.Dy, -32768, 32767));
  reading.Wheel = static_cast<int8_t>(std::clamp(mouse.Wheel, -128, 127));
  for (int button = 0; button < 3; ++button) {
    if (mouse.Buttons[button] != 0) reading.Buttons = static_cast<uint8_t>(reading.Buttons | 1u << button);
  }
  localRequests_.clear();
  for (ProgramRequest& request : requests) {
    // F5 saves on every peer at once; F9 would load one peer's own file and part the game.
    if (request.Kind == ProgramRequestKind::QuickSave) {
      reading.Requests |= kRequestQuickSave;
    } else if (request.Kind != ProgramRequestKind::QuickLoad) {
      localRequests_.push_back(std::move(request));
    }
  }
  if (seats_[localSeat_].Human && !left_) PlaceOwnInput(reading);
  if (host_) {
    // The host's input rides on the other joiner's as the host passes it on, so that each joiner
    // gets one message a frame; alone where no other joiner plays, or none came for a while.
    for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
      if (seat == localSeat_ || seats_[seat].Peer < 0) continue;
      bool carried = false;
      for (uint8_t other = kFirstSeat; other <= kLastSeat; ++other) {
        const Seat& record = seats_[other];
        if (other != seat && other != localSeat_ && record.Peer >= 0 && record.Human && record.LeaveFrame == 0)
          carried = true;
      }
      if (!carried || TickDifference(WallMs(), seats_[seat].LastSentMs) >= kSendAloneMs) SendInputs(seat);
    }
  } else {
    SendInputs(kFirstSeat);
  }
  transport_->Flush();

  waitingSinceTick_ = WallMs();
  nextWaitNoticeMs_ = kWaitNoticeMs;
  while (!Ready(frame_) && failure_.empty()) {
    if (hostGone_) {
      failure_ = "the host left: the game is over";
      break;
    }
    Service(2);
    if (!inner_.PumpMessages()) {
      Leave();
      failure_ = "the window was closed";
      return;
    }
    const uint32_t waited = TickDifference(WallMs(), waitingSinceTick_);
    if (waited >= nextWaitNoticeMs_) {
      // Said on the screen once; the log says it again every ten seconds of a long wait, with how
      // far that seat's input has come, for a report of a game that stalls.
      std::vector<std::string> lines;
      for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
        if (NeedsInput(seat, frame_) && !seats_[seat].Inputs.contains(frame_)) {
          log_ << "vectorfront: " << (nextWaitNoticeMs_ > kWaitNoticeMs ? "still waiting for " : "waiting for ") << seats_[seat].Name
               << " (frame " << frame_ << ", " << waited / 1000 << " s; its input has come up to frame "
               << seats_[seat].NextInput - 1 << ")\n";
          lines.push_back("Waiting for " + seats_[seat].Name);
        }
      }
      if (Show && !lines.empty() && nextWaitNoticeMs_ == kWaitNoticeMs) Show(lines, false);
      nextWaitNoticeMs_ = (nextWaitNoticeMs_ / kLongWaitNoticeMs + 1) * kLongWaitNoticeMs;
    }
  }
  Service(0);
  // A wait within the frame's own 25 ms costs nothing: the next frame starts on time. Beyond it
  // the game runs late.
  const uint32_t now = WallMs();
  const uint32_t waited = TickDifference(now, began);
  if (framesPlayed_++ == 0) firstFrameMs_ = now;
  lastFrameMs_ = now;
  if (waited > kFrameMilliseconds) {
    ++stalls_;
    stalledMs_ += waited - kFrameMilliseconds;
    longestStallMs_ = std::max(longestStallMs_, waited - kFrameMilliseconds);
  }
}

void NetworkGame::PlaceOwnInput(const InputMessage& reading) {
  Seat& own = seats_[localSeat_];
  if (nextOwnFrame_ < own.FirstInput) nextOwnFrame_ = own.FirstInput;
  auto place = [this, &own](InputMessage input) {
    input.Seat = localSeat_;
    input.Frame = nextOwnFrame_++;
    own.Inputs[input.Frame] = input;
    own.Relay[input.Frame] = input;
    lastOwn_ = std::move(input);
  };
  const uint32_t wanted = frame_ + targetDelay_;
  // A longer delay: the frames it adds hold what was held.
  while (nextOwnFrame_ < wanted) place(InputMessage{.KeysDown = lastOwn_.KeysDown, .Buttons = lastOwn_.Buttons});
  // A shorter one: a reading that changes nothing is left out, and the next comes a frame sooner.
  const bool idle = reading.KeysDown == lastOwn_.KeysDown && reading.Buttons == lastOwn_.Buttons && reading.Dx == 0 &&
                    reading.Dy == 0 && reading.Wheel == 0 && reading.Requests == 0;
  if (nextOwnFrame_ <= wanted || !idle) place(reading);
  delay_ = static_cast<uint8_t>(std::min<uint32_t>(nextOwnFrame_ - 1 - frame_, 255));
  smallestDelay_ = std::min(smallestDelay_, delay_);
  largestDelay_ = std::max(largestDelay_, delay_);
}

bool NetworkGame::TakeRun(Seat& record, const InputRun& run, bool relay) {
  bool fresh = false;
  for (const InputMessage& input : run.Frames) {
    if (input.Frame < record.NextInput) continue;  // had it
    if (input.Frame > record.NextInput) break;     // a gap: what is missing comes again first
    record.Inputs[input.Frame] = input;
    if (relay) record.Relay[input.Frame] = input;
    ++record.NextInput;
    fresh = true;
  }
  return fresh;
}

void NetworkGame::SendInputs(uint8_t toSeat, bool reliably) {
  if (!transport_ || lobby_ || left_) return;
  InputsMessage message;
  int peer = 0;
  // Every frame of a seat the receiver lacks, as far as they follow each other, the oldest first.
  auto addRun = [&message](const Seat& from, uint8_t seat, uint32_t after) {
    auto input = from.Relay.upper_bound(after);
    if (input == from.Relay.end()) return;
    InputRun run{.Seat = seat, .FirstFrame = input->first};
    for (; input != from.Relay.end() && run.Frames.size() < kMaxRunFrames; ++input) {
      if (input->first != run.FirstFrame + run.Frames.size()) break;
      run.Frames.push_back(input->second);
    }
    message.Runs.push_back(std::move(run));
  };
  if (host_) {
    Seat& to = seats_[toSeat];
    if (to.Peer < 0) return;
    peer = to.Peer;
    message.Controls = to.ControlsSent;
    if (to.NextInput > 0) message.Acks.push_back({toSeat, to.NextInput - 1});
    for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
      if (seat != toSeat)
        addRun(seats_[seat], seat, std::max(to.Acked[seat], to.ActiveFrom > 0 ? to.ActiveFrom - 1 : 0));
    }
  } else {
    for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
      if (seat != localSeat_ && seats_[seat].NextInput > 0) message.Acks.push_back({seat, seats_[seat].NextInput - 1});
    }
    addRun(seats_[localSeat_], localSeat_, hostHas_);
  }
  seats_[toSeat].LastSentMs = WallMs();
  if (reliably) {
    transport_->Send(peer, message);
  } else {
    transport_->SendUnreliable(peer, message);
  }
}

void NetworkGame::ForgetAcknowledged() {
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    Seat& record = seats_[seat];
    if (record.Relay.empty()) continue;
    // What every joiner that needs it has (a joiner: what the host has).
    uint32_t everyone = host_ ? UINT32_MAX : (seat == localSeat_ ? hostHas_ : UINT32_MAX);
    if (host_) {
      for (uint8_t other = kFirstSeat; other <= kLastSeat; ++other) {
        if (other != seat && other != localSeat_ && seats_[other].Peer >= 0)
          everyone = std::min(everyone, seats_[other].Acked[seat]);
      }
    }
    record.Relay.erase(record.Relay.begin(), record.Relay.upper_bound(everyone));
  }
}

void NetworkGame::ReviewDelay() {
  uint32_t worst = 0;
  uint32_t roundTrip = 0;
  uint32_t variance = 0;
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    if (seat == localSeat_ || seats_[seat].Peer < 0) continue;
    const uint32_t mean = transport_->RoundTripMs(seats_[seat].Peer);
    const uint32_t deviation = transport_->RoundTripVarianceMs(seats_[seat].Peer);
    if (mean + deviation >= worst) {
      worst = mean + deviation;
      roundTrip = mean;
      variance = deviation;
    }
  }
  if (worst == 0) return;  // no joiner left to wait for
  const uint8_t wanted = InputDelayFor(worst);
  if (wanted == targetDelay_ || (wanted < targetDelay_ && ++lowerReviews_ < kLowerAfterReviews)) {
    if (wanted >= targetDelay_) lowerReviews_ = 0;
    return;
  }
  lowerReviews_ = 0;
  targetDelay_ = wanted;
  log_ << "vectorfront: input delay " << int{wanted} << " frames from frame " << frame_ + 1 << " (largest round trip "
       << roundTrip << " ms, varying by " << variance << ")\n";
  SendToJoiners(DelayMessage{wanted});
}

const InputMessage* NetworkGame::InputOf(uint8_t seat) const {
  if (seat < kFirstSeat || seat > kLastSeat || !NeedsInput(seat, frame_)) return nullptr;
  const auto found = seats_[seat].Inputs.find(frame_);
  return found != seats_[seat].Inputs.end() ? &found->second : nullptr;
}

void NetworkGame::SelectInputSeat(uint8_t player) { readingSeat_ = player; }

void NetworkGame::ReadKeyboard(uint8_t (&keys)[256]) {
  std::fill(std::begin(keys), std::end(keys), uint8_t{0});
  if (const InputMessage* input = InputOf(readingSeat_)) {
    for (uint8_t code : input->KeysDown) keys[code] = 0x80;
  }
}

void NetworkGame::ReadMouse(MouseReading& mouse) {
  mouse = MouseReading{};
  if (const InputMessage* input = InputOf(readingSeat_)) {
    mouse.Dx = input->Dx;
    mouse.Dy = input->Dy;
    mouse.Wheel = input->Wheel;
    for (int button = 0; button < 3; ++button) mouse.Buttons[button] = (input->Buttons >> button & 1) != 0 ? 0x80 : 0;
  }
}

double NetworkGame::SecondsSinceMidnight() {
  // The same time of day on every peer: the host's at the start, then 25 ms a frame.
  const uint64_t ms = (static_cast<uint64_t>(start_.ClockMs) + static_cast<uint64_t>(frame_) * kFrameMilliseconds) % kDayMs;
  return static_cast<double>(ms) / 1000.0;
}

uint32_t NetworkGame::Ticks() { return realTime_ ? WallMs() - epochMs_ : inner_.Ticks(); }

void NetworkGame::WaitUntil(uint32_t tick) {
  // A virtual clock only jumps to the tick; a real one (a window's, Show being set, or
  // VF_NET_REALTIME's) is waited out in the network library, which sleeps until a packet comes or
  // the time is up.
  if (!realTime_ && !Show) {
    inner_.WaitUntil(tick);
    return;
  }
  while (transport_ && !lobby_) {
    const int32_t remaining = static_cast<int32_t>(tick - Ticks());
    if (remaining <= 0) break;
    if (remaining > 2) {
      Service(static_cast<uint32_t>(std::min(remaining - 2, 5)));
      continue;
    }
    // The last two milliseconds in short naps: the network library waits whole milliseconds and
    // may wake one late, and the next frame is due 25 ms after this one begins, late or not.
    Service(0);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!realTime_) inner_.WaitUntil(tick);
}

void NetworkGame::TakeProgramRequests(std::vector<ProgramRequest>& requests) {
  requests.insert(requests.end(), localRequests_.begin(), localRequests_.end());
  localRequests_.clear();
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    const InputMessage* input = InputOf(seat);
    if (input != nullptr && (input->Requests & kRequestQuickSave) != 0) {
      requests.push_back({ProgramRequestKind::QuickSave, {}});
      break;
    }
  }
}

void NetworkGame::SendSave(const Game& game, uint8_t seat) {
  const std::string bytes = SaveGameBytes(game);
  if (bytes.size() > kMaxSaveBytes || seats_[seat].Peer < 0) return;
  for (size_t offset = 0; offset < bytes.size(); offset += kSaveChunkBytes) {
    transport_->Send(seats_[seat].Peer, SaveChunkMessage{.Frame = frame_,
                                                         .Total = static_cast<uint32_t>(bytes.size()),
                                                         .Offset = static_cast<uint32_t>(offset),
                                                         .Bytes = bytes.substr(offset, kSaveChunkBytes)});
  }
}

namespace {

// The first top-level part of two dumps that differs ("players", "units"...), or empty.
std::string FirstDifference(const nlohmann::json& local, const nlohmann::json& host) {
  for (const auto& [key, value] : local.items()) {
    if (key == "stateHash") continue;
    if (!host.contains(key) || host[key] != value) return key;
  }
  return {};
}

}  // namespace

void NetworkGame::Resynchronise(Game& game) {
  while (!saveComplete_ && failure_.empty()) {
    if (hostGone_) {
      failure_ = "the host left: the game is over";
      return;
    }
    Service(2);
  }
  if (!failure_.empty()) return;
  const nlohmann::json local = DumpState(game);
  // The end screen's record is this peer's own (its player's result) and no part of the state
  // that parted: it stays.
  GameStatistics own = game.Statistics;
  std::string reason;
  if (!LoadGameBytes(game, save_, reason)) {
    failure_ = "the host's save could not be loaded: " + reason;
    return;
  }
  game.Statistics = std::move(own);
  const nlohmann::json host = DumpState(game);
  // Both sides as they stood after the frame, for a bug report: the first differing part names
  // where to look.
  const std::string report = DesyncReportName(resyncFrame_, localSeat_);
  std::ofstream file(report, std::ios::binary | std::ios::trunc);
  file << nlohmann::json{{"frame", resyncFrame_}, {"firstDifference", FirstDifference(local, host)}, {"local", local}, {"host", host}}.dump(1)
       << "\n";
  ++desyncs_;
  log_ << "vectorfront: this game had parted from the host's and goes on from its save; "
       << (file ? "the report is " + report : "the report " + report + " could not be written") << ", first difference: "
       << FirstDifference(local, host) << "\n";
  resyncFrame_ = 0;
  save_.clear();
  saveComplete_ = false;
}

void NetworkGame::BeforeFrame(Game& game, int64_t frame) {
  (void)frame;
  // The host's save of the frame before this one replaces this peer's parted game. (The report is
  // written in the folder the program runs in.)
  if (!host_ && resyncFrame_ != 0 && frame_ == resyncFrame_ + 1) Resynchronise(game);
  // The notice is the same on every peer (the game state, messages included, stays one), and
  // names the report the parted peer wrote.
  for (auto notice = notices_.find(frame_); notice != notices_.end() && notice->first == frame_; notice = notices_.erase(notice)) {
    const uint8_t seat = notice->second;
    log_ << "vectorfront: " << SeatResynchronised(game, seat, frame_ - 1) << "\n";
    // The notice is game state: a replay of this peer's recording adds it at the same frame.
    if (RecordLine) RecordLine("resync " + std::to_string(seat) + " " + std::to_string(frame_ - 1));
  }
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    if ((returnedNow_ & Bit(seat)) == 0) continue;
    SeatReturns(game, seat);
    // The returning peer itself knows its seat's name only from the host's game it just took.
    const std::string& name = seats_[seat].Name.empty() ? game.Players[seat].Name : seats_[seat].Name;
    log_ << "vectorfront: " << name << " is back and plays player " << int{seat} << " again\n";
    if (RecordLine) RecordLine("return " + std::to_string(seat));
  }
  returnedNow_ = 0;
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    Seat& record = seats_[seat];
    if (!record.Human || record.LeaveFrame == 0 || frame_ < record.LeaveFrame) continue;
    record.Human = false;
    record.Inputs.clear();
    SeatLeaves(game, seat);
    log_ << "vectorfront: " << record.Name << " left the game, the computer takes over\n";
    if (RecordLine) RecordLine("leave " + std::to_string(seat));
  }
}

void NetworkGame::CompareHashes(uint8_t seat) {
  Seat& record = seats_[seat];
  while (!record.Hashes.empty()) {
    const auto [frame, hash] = *record.Hashes.begin();
    const auto own = ownHashes_.find(frame);
    if (own == ownHashes_.end()) {
      // The host has not finished that frame yet: a joiner's hash often comes while the host is
      // still in the same frame, waiting for input, before its own hash of it is taken.
      if (frame >= frame_) return;
      record.Hashes.erase(record.Hashes.begin());  // too old to judge
      continue;
    }
    if (own->second != hash && record.ResyncFrame == 0) {
      ++desyncs_;
      // Far enough ahead that the joiner has not run it yet: it is at most the delay ahead of the
      // host, and the announcement goes before any input of a later frame.
      record.ResyncFrame = frame_ + Reach();
      log_ << "vectorfront: " << record.Name << " parted from the game at frame " << frame << " (state hash "
           << HashText(hash) << ", the host's " << HashText(own->second) << "); it goes on from the host's save after frame "
           << record.ResyncFrame << "\n";
      // Every joiner hears of it, so that every game shows the same notice at the same frame.
      SendControl(ResyncMessage{.Seat = seat, .Frame = record.ResyncFrame});
      notices_.emplace(record.ResyncFrame + 1, seat);
    }
    record.Hashes.erase(record.Hashes.begin());
  }
}

bool NetworkGame::AfterFrame(Game& game, int64_t frame) {
  (void)frame;
  for (Seat& seat : seats_) seat.Inputs.erase(frame_);
  if (static_cast<int64_t>(frame_) == divergeFrame_) {
    // A test's deliberate divergence: a little money that no other peer has.
    game.Players[localSeat_].Money += 1000.0f;
  }
  if (frame_ % kHashInterval == 0) {
    const uint64_t hash = StateHash(game);
    if (host_) {
      ownHashes_[frame_] = hash;
      // Only the last few are kept: a joiner's hash older than that is never compared.
      while (ownHashes_.size() > 8) ownHashes_.erase(ownHashes_.begin());
      for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) CompareHashes(seat);
    } else {
      transport_->Send(0, HashMessage{.Frame = frame_, .Hash = hash});
    }
  }
  if (host_ && TickDifference(WallMs(), lastPingMs_) >= kPingMs) {
    lastPingMs_ = WallMs();
    for (const Seat& seat : seats_) {
      if (seat.Peer >= 0) transport_->Ping(seat.Peer);
    }
  }
  if (host_ && frame_ % kDelayReviewFrames == 0) ReviewDelay();
  if (host_) {
    for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
      if (seats_[seat].ResyncFrame != 0 && seats_[seat].ResyncFrame == frame_) {
        SendSave(game, seat);
        seats_[seat].ResyncFrame = 0;
      }
    }
  }
  if ((game.LeavingSeats & Bit(localSeat_)) != 0) {
    Leave();
    return false;
  }
  transport_->Flush();
  return failure_.empty();
}

void NetworkGame::Summarise() {
  if (summarised_ || framesPlayed_ == 0) return;
  summarised_ = true;
  const double seconds = static_cast<double>(TickDifference(lastFrameMs_, firstFrameMs_)) / 1000.0;
  log_ << "vectorfront: network: " << framesPlayed_ << " frames in " << std::fixed << std::setprecision(2) << seconds
       << " s of real time";
  if (seconds > 0) log_ << " (" << static_cast<double>(framesPlayed_ - 1) / seconds << " frames a second)";
  log_ << "; input delay " << int{smallestDelay_} << ".." << int{largestDelay_} << " frames, " << int{delay_}
       << " at the end; " << stalls_ << " waits past the frame (" << stalledMs_ << " ms in all, the longest "
       << longestStallMs_ << " ms); " << BytesSent() << " bytes sent, " << BytesReceived() << " received";
  if (seconds > 0) {
    log_ << " (" << static_cast<uint64_t>(static_cast<double>(BytesSent()) / seconds) << " B/s sent, "
         << static_cast<uint64_t>(static_cast<double>(BytesReceived()) / seconds) << " B/s received)";
  }
  log_ << std::defaultfloat << "\n";
}

void NetworkGame::Leave() {
  if (left_ || !transport_) return;
  Summarise();
  // The last input this peer placed, which the others may still need to reach its last frame, goes
  // once more, reliably, ahead of the disconnection.
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat && !lobby_; ++seat) {
    if (host_ ? seat != localSeat_ && seats_[seat].Peer >= 0 : seat == kFirstSeat) SendInputs(seat, true);
  }
  left_ = true;
  if (host_) {
    for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
      if (seats_[seat].Peer >= 0) transport_->Disconnect(seats_[seat].Peer);
    }
  } else {
    // Said before going, so that the host can tell a player who quit from a lost connection.
    const uint32_t next = std::max(nextOwnFrame_, seats_[localSeat_].FirstInput);
    if (!lobby_ && seats_[localSeat_].Human && next != 0) transport_->Send(0, LeaveMessage{.Seat = localSeat_, .Frame = next});
    transport_->Disconnect(0);
  }
  // What is queued (the last inputs, the disconnect) goes out before this peer is gone.
  NetTransport::Event event;
  const uint32_t began = WallMs();
  while (TickDifference(WallMs(), began) < 500 && transport_->Poll(event, 50)) {
  }
}

void NetworkGame::SetUpGame(Game& game) const {
  SetUpSeats(game, start_.HumanSeats);
  for (uint8_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    if ((start_.HumanSeats & Bit(seat)) != 0 && !seats_[seat].Name.empty()) game.Players[seat].Name = seats_[seat].Name;
  }
}

void NetworkGame::ShareStartSave(const Game& game) {
  if (!host_ || start_.SaveFollows == 0) return;
  for (uint8_t seat = kFirstSeat + 1; seat <= kLastSeat; ++seat) SendSave(game, seat);
  transport_->Flush();
}
