// Network play in lockstep: every peer runs the same frames from the same seed, and a frame runs
// only when the input of every human seat for it has reached this peer. The host listens, seats
// the joiners, relays each seat's input to the others, judges the state hashes and hands a seat
// whose peer has gone to the computer. A peer is a platform decorator (it hands the game each
// seat's input of the running frame) and takes two hooks around each frame.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "net/messages.h"
#include "net/transport.h"
#include "platform/platform.h"
#include "shell/frame.h"

struct Game;

struct NetOptions {
  bool Host = false;
  uint16_t Port = kDefaultPort;
  uint8_t Seats = 2;              // host: the human seats, its own included (2 or 3)
  std::string Address;            // joiner: the host's name or address
  std::string Name;               // the player's name as the others see it
  std::optional<uint32_t> Seed;   // host: the game's seed; else the time of day's
  int64_t DivergeFrame = -1;      // tests: this peer changes its own state after that frame
  bool StartOnEnter = true;       // host in a window: Enter starts with the seats taken so far
  // Host: its game is not the seed's fresh start (--load, chosen opponents): its save before the
  // first frame goes to every joiner (ShareStartSave).
  bool SaveFollows = false;
  // Host of a loaded network game: the human seats it was saved with (bit p for player p; 0 for
  // a save of one human) and their names, by which the joiners take their seats again.
  uint8_t SavedSeats = 0;
  std::string SavedNames[kLastSeat + 1];
};

// The input delay for a measured round trip: an input read in frame F runs in frame F + delay. A
// joiner's input goes to the host and on to the other joiners, one round trip in all, so the delay
// covers the largest round trip of the game and a frame of margin, at least two frames. At the
// start the round trip is the lobby's; while playing, the host adds its variation (ENet's mean
// deviation) every two seconds, announces a longer delay at once and a shorter one when three
// reviews in a row found it enough. Each peer moves its own input there: a longer delay holds its
// last input (keys and buttons, no motion) through the frames it adds, a shorter one drops an idle
// reading (the same keys and buttons, no motion, no request) a frame at a time. Every frame still
// has exactly one input of every human seat, so the lockstep stays exact on every peer.
uint8_t InputDelayFor(uint32_t largestRoundTripMs);

class NetworkGame : public ForwardingPlatform {
 public:
  // Keeps references: `inner` and `log` must outlive it. `log` gets one line for each event a
  // player should know of (who joined, who left, a desync healed).
  NetworkGame(Platform& inner, std::ostream& log);
  ~NetworkGame() override;

  // Host: opens the port and waits until every seat is taken (or Enter starts it). Joiner:
  // connects, is seated and waits for the start. False with `error` (no answer, refused, closed).
  bool Open(const NetOptions& options, std::string& error);

  uint32_t Seed() const { return start_.Seed; }
  uint8_t LocalSeat() const { return localSeat_; }
  // A joiner coming back to a game under way (its first frame is not the game's first).
  bool Returning() const { return !host_ && start_.FirstFrame > 1; }
  // This peer's input delay now (the start's until the first frame; the host adjusts it in play).
  uint8_t InputDelay() const { return delay_ != 0 ? delay_ : start_.InputDelay; }
  // Seats and names of the start, made the game's own.
  void SetUpGame(Game& game) const;
  // Host whose game is not the seed's fresh start: sends its game as set up to every joiner,
  // which starts from it (ReturnSave). Nothing otherwise.
  void ShareStartSave(const Game& game);

  void BeginFrame(int64_t frame) override;
  void ReadKeyboard(uint8_t (&keys)[256]) override;
  void ReadMouse(MouseReading& mouse) override;
  void SelectInputSeat(uint8_t player) override;
  double SecondsSinceMidnight() override;
  void TakeProgramRequests(std::vector<ProgramRequest>& requests) override;
  // The frame clock. A window's is real; a headless game's is virtual (frames back to back) unless
  // VF_NET_REALTIME=1 is set, when it is the real clock as in a window, so that a test over a slow
  // link plays at the speed people do. Waiting for the next frame serves the network meanwhile, so
  // that input passed on through the host goes on at once.
  uint32_t Ticks() override;
  void WaitUntil(uint32_t tick) override;

  // Around each frame, called by NetworkObserver: seats handed over at this frame; after it, the
  // state hash, this peer's own exit. AfterFrame returns false when this peer's game ends.
  void BeforeFrame(Game& game, int64_t frame);
  bool AfterFrame(Game& game, int64_t frame);
  // This peer leaves: the others go on, the computer playing its seat.
  void Leave();

  // A returning player: the host's save of the game it comes back to, loaded before the first
  // frame; a joiner of a game the host loaded or set up: the host's game. Empty otherwise.
  const std::string& ReturnSave() const { return returnSave_; }

  // Why the game ended for this peer without its own wish (the host left), or empty.
  const std::string& Failure() const { return failure_; }
  // Called with each line a recording of the game needs beyond the readings ("leave 2").
  std::function<void(const std::string&)> RecordLine;
  // Shows lines on the screen: the lobby (on a cleared picture) and a wait for a peer (over the
  // last picture). Unset in a headless game.
  std::function<void(const std::vector<std::string>&, bool clear)> Show;
  uint64_t BytesSent() const { return transport_ ? transport_->BytesSent() : 0; }
  uint64_t BytesReceived() const { return transport_ ? transport_->BytesReceived() : 0; }
  // Desyncs found (host: with any joiner; joiner: its own).
  int Desyncs() const { return desyncs_; }

 private:
  struct Seat {
    bool Taken = false;        // a human sat down here at the start
    bool Human = false;        // played by a human now
    std::string Name;
    int Peer = -1;             // host: the joiner's transport peer
    uint32_t LeaveFrame = 0;   // the first frame the computer plays it; 0 = not leaving
    uint32_t NextInput = 0;    // the next input frame expected of it
    std::map<uint32_t, InputMessage> Inputs;  // received, by frame, not yet run
    std::map<uint32_t, uint64_t> Hashes;      // host: the joiner's hashes not yet compared
    uint16_t RoundTripMs = 0;
    uint32_t ResyncFrame = 0;  // host: the frame after which its save goes to this joiner
    uint32_t FirstInput = 0;   // the first frame of its input (the start's, or its return's, plus the delay)
    uint32_t ReturnFrame = 0;  // its human plays it again from this frame; 0 = none due
    uint32_t ActiveFrom = 0;   // host: a returning joiner hears of no frame before this one
    // Its input not yet acknowledged by every peer that needs it (host: every seat's, to pass on;
    // joiner: its own), by frame. Sent again in every inputs message until acknowledged.
    std::map<uint32_t, InputMessage> Relay;
    uint32_t Acked[kLastSeat + 1]{};  // host: of each seat's input, the last frame this joiner has
    uint16_t ControlsSent = 0;        // host: frame-ruling messages sent to this joiner
    uint32_t LastSentMs = 0;          // host: when this joiner was last sent input
  };
  struct Pending {  // host: a connection not yet seated
    MessageOrder Order{MessageOrder::Role::HostHearsJoiner};
    uint32_t Deadline = 0;
    uint8_t Seat = 0;
  };

  bool HostLobby(const NetOptions& options, std::string& error);
  bool JoinLobby(const NetOptions& options, std::string& error);
  void HostReceive(int peer, const std::vector<uint8_t>& bytes);
  void JoinerReceive(const std::vector<uint8_t>& bytes);
  void HostLost(int peer, const std::string& why);
  void Service(uint32_t timeoutMs);
  bool Ready(uint32_t frame) const;
  bool HostRejoin(int peer, Pending& pending, const HelloMessage& hello);
  bool NeedsInput(uint8_t seat, uint32_t frame) const;
  void BroadcastLobby();
  void ShowLobby();
  void SendToJoiners(const NetMessage& message, int except = -1);
  void CompareHashes(uint8_t seat);
  const InputMessage* InputOf(uint8_t seat) const;
  void SendSave(const Game& game, uint8_t seat);
  void Resynchronise(Game& game);
  // The input path: stores the frames of a run that follow what has come of its seat (true if any
  // did); sends a peer every frame of input it has not acknowledged, with this peer's
  // acknowledgements; forgets what every peer has.
  bool TakeRun(Seat& record, const InputRun& run, bool relay);
  void SendInputs(uint8_t toSeat, bool reliably = false);
  void ForgetAcknowledged();
  // This peer's input of the frame: placed `delay` frames ahead, moving to the host's delay a frame
  // at a time.
  void PlaceOwnInput(const InputMessage& reading);
  // Host: resync and return messages, counted for the joiners' inputs to wait for.
  void SendControl(const NetMessage& message, int except = -1);
  // Host: every few seconds, the delay for the largest round trip and its variation now.
  void ReviewDelay();
  // How far ahead of the host's frame a joiner may have run: a frame announced past it is one no
  // joiner has reached.
  uint32_t Reach() const;
  // One line on the log: frames a second of real time, the delays used, the waits, the bytes.
  void Summarise();

  std::ostream& log_;
  std::unique_ptr<NetTransport> transport_;
  bool host_ = false;
  bool lobby_ = true;
  uint8_t wantedSeats_ = 2;
  uint8_t offeredSeats_ = 0;                 // host: bit p for every seat a joiner may take
  std::string savedNames_[kLastSeat + 1];    // host: the names of a loaded game's seats
  bool startSaveDue_ = false;                // joiner: the host's game comes as a save at the start
  uint8_t localSeat_ = 0;
  StartMessage start_;
  Seat seats_[kLastSeat + 1];
  std::map<int, Pending> peers_;  // host: every connection by transport peer
  MessageOrder hostOrder_{MessageOrder::Role::JoinerHearsHost};  // joiner: the host's messages
  uint32_t frame_ = 0;             // the running frame
  uint8_t readingSeat_ = 1;
  std::vector<ProgramRequest> localRequests_;
  std::map<uint32_t, uint64_t> ownHashes_;  // host: its hashes not yet compared
  int64_t divergeFrame_ = -1;
  std::string failure_;
  bool left_ = false;
  bool hostGone_ = false;  // joiner: the host's connection has ended
  int desyncs_ = 0;
  uint32_t lastLobbyTick_ = 0;
  uint32_t waitingSinceTick_ = 0;
  // Joiner: a resynchronisation the host announced, and its save as it comes.
  uint32_t resyncFrame_ = 0;
  std::string save_;
  bool saveComplete_ = false;
  // Every peer: the seats resynchronised after a frame, told on every screen at the next one.
  std::multimap<uint32_t, uint8_t> notices_;
  std::string returnSave_;
  uint8_t returnedNow_ = 0;  // seats whose human is back from this frame, for BeforeFrame
  uint32_t nextWaitNoticeMs_ = 0;  // how long the wait for a frame's input is when it is next told of
  // The real clock (VF_NET_REALTIME) and what the play looked like in real time, for the summary.
  bool realTime_ = false;
  uint32_t epochMs_ = 0;
  uint32_t firstFrameMs_ = 0;
  uint32_t lastFrameMs_ = 0;
  uint32_t framesPlayed_ = 0;
  uint32_t stalls_ = 0;        // frames that waited for input past their own 25 ms
  uint64_t stalledMs_ = 0;     // the time those waits took beyond the frame's 25 ms
  uint32_t longestStallMs_ = 0;
  bool summarised_ = false;
  uint8_t delay_ = 0;          // this peer's own input delay now
  uint8_t targetDelay_ = 0;    // the host's delay, which this peer's own moves to
  uint32_t nextOwnFrame_ = 0;  // the frame this peer's next reading is for
  InputMessage lastOwn_;       // its last input placed, held through frames a longer delay adds
  uint32_t hostHas_ = 0;       // joiner: the last frame of its own input the host acknowledged
  uint16_t controlsHeard_ = 0;  // joiner: resync and return messages come from the host
  uint32_t lastPingMs_ = 0;
  int lowerReviews_ = 0;  // host: reviews in a row that found a smaller delay enough
  uint8_t smallestDelay_ = 0;
  uint8_t largestDelay_ = 0;
};

// Hands the frame hooks to the network game, then to the observer of the automation.
class NetworkObserver : public FrameObserver {
 public:
  NetworkObserver(NetworkGame& network, FrameObserver& inner) : network_(network), inner_(inner) {}
  void BeforeFrame(Game& game, int64_t frame) override {
    network_.BeforeFrame(game, frame);
    inner_.BeforeFrame(game, frame);
  }
  bool AfterFrame(Game& game, int64_t frame) override {
    const bool innerGoesOn = inner_.AfterFrame(game, frame);
    return network_.AfterFrame(game, frame) && innerGoesOn;
  }
  void BeforeRender(Game& game) override { inner_.BeforeRender(game); }
  void AfterRender(Game& game) override { inner_.AfterRender(game); }

 private:
  NetworkGame& network_;
  FrameObserver& inner_;
};
