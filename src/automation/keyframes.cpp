// Seeking in a recording: compressed keyframes and a replay that jumps to any frame.
#include "automation/keyframes.h"

#include <zstd.h>

#include <algorithm>
#include <stdexcept>

#include "automation/save_game.h"
#include "automation/scripted_platform.h"
#include "automation/session.h"
#include "shell/frame.h"
#include "shell/game.h"
#include "shell/scenario.h"

namespace {

// The fastest level: a keyframe is taken while the game runs, and a save of thousands of units
// (mostly repeated bytes of unused fields) shrinks several times over even so.
constexpr int kCompressionLevel = 1;

// The virtual tick at which the headless main loop starts frame `frame` (1 = the first): the
// start delay ends at 1000 ms and each frame waits its 25 ms first.
uint32_t FrameStartTick(int64_t frame) {
  return kStartDelayMilliseconds + static_cast<uint32_t>(frame) * kFrameMilliseconds;
}

int64_t LastFrameOf(const Script& recording) {
  int64_t last = 0;
  for (const ScriptEvent& event : recording.Events) {
    if (event.Verb == ScriptVerb::Quit) return event.Frame;
    last = std::max(last, event.Frame);
  }
  return last;
}

}  // namespace

// ---- KeyframeStore ---------------------------------------------------------------------------

KeyframeStore::KeyframeStore(size_t boundBytes, int64_t intervalFrames)
    : bound_(boundBytes), interval_(std::max<int64_t>(1, intervalFrames)) {}

bool KeyframeStore::Due(int64_t frame) const { return frame % interval_ == 0 && frame > LastFrame(); }

void KeyframeStore::Add(int64_t frame, std::string_view saveBytes, const InterfacePlatform::State& aids) {
  Keyframe keyframe{.Frame = frame, .RawSize = saveBytes.size(), .Aids = std::make_shared<const InterfacePlatform::State>(aids)};
  keyframe.Compressed.resize(ZSTD_compressBound(saveBytes.size()));
  const size_t size = ZSTD_compress(keyframe.Compressed.data(), keyframe.Compressed.size(), saveBytes.data(),
                                    saveBytes.size(), kCompressionLevel);
  if (ZSTD_isError(size) != 0) throw std::runtime_error(std::string("keyframe: ") + ZSTD_getErrorName(size));
  keyframe.Compressed.resize(size);
  keyframe.Compressed.shrink_to_fit();
  storedBytes_ += keyframe.Compressed.size();
  frames_.push_back(std::move(keyframe));
  if (storedBytes_ > bound_) Thin();
}

void KeyframeStore::Thin() {
  // Halving keeps the keyframes evenly spaced, so no stretch of the game seeks slower than the
  // rest; frame 0 is a multiple of every interval and always stays.
  while (storedBytes_ > bound_ && frames_.size() > 1) {
    interval_ *= 2;
    std::erase_if(frames_, [this](const Keyframe& keyframe) { return keyframe.Frame % interval_ != 0; });
    storedBytes_ = 0;
    for (const Keyframe& keyframe : frames_) storedBytes_ += keyframe.Compressed.size();
  }
}

int64_t KeyframeStore::NearestAtOrBefore(int64_t frame) const {
  const auto after = std::upper_bound(frames_.begin(), frames_.end(), frame,
                                      [](int64_t value, const Keyframe& keyframe) { return value < keyframe.Frame; });
  return after == frames_.begin() ? -1 : std::prev(after)->Frame;
}

const InterfacePlatform::State& KeyframeStore::Aids(int64_t frame) const {
  const auto found = std::lower_bound(frames_.begin(), frames_.end(), frame,
                                      [](const Keyframe& keyframe, int64_t value) { return keyframe.Frame < value; });
  if (found == frames_.end() || found->Frame != frame) throw std::runtime_error("keyframe: none of that frame");
  return *found->Aids;
}

std::string KeyframeStore::Bytes(int64_t frame) const {
  const auto found = std::lower_bound(frames_.begin(), frames_.end(), frame,
                                      [](const Keyframe& keyframe, int64_t value) { return keyframe.Frame < value; });
  if (found == frames_.end() || found->Frame != frame) throw std::logic_error("no keyframe at that frame");
  std::string bytes(found->RawSize, '\0');
  const size_t size = ZSTD_decompress(bytes.data(), bytes.size(), found->Compressed.data(), found->Compressed.size());
  if (ZSTD_isError(size) != 0 || size != bytes.size()) throw std::runtime_error("keyframe: damaged in memory");
  return bytes;
}

// ---- ReplayRun -------------------------------------------------------------------------------

ReplayRun::ReplayRun(const Script& recording, std::string_view loadBytes)
    : recording_(recording), loadBytes_(loadBytes), lastFrame_(LastFrameOf(recording)) {
  Start();
}

ReplayRun::~ReplayRun() = default;

void ReplayRun::Start() {
  // What RunProgram and RunMainLoop do for `--headless --script`, step by step: the same
  // virtual clock, start-up, scenario, save, and the loop's own draw before the first frame.
  game_ = std::make_unique<Game>();
  clock_ = HeadlessPlatform(0.0);
  input_ = std::make_unique<ScriptedPlatform>(clock_, recording_);
  aids_ = std::make_unique<InterfacePlatform>(*input_, *game_, nullptr, !recording_.MinimapOff);
  const bool autoplay = recording_.Autoplay || recording_.StressUnits > 0;
  StartSession(*game_, *aids_, recording_.Seed, autoplay);
  if (recording_.Difficulties) game_->Difficulties = *recording_.Difficulties;
  if (recording_.StressUnits > 0) CreateStressScenario(*game_, recording_.StressUnits);
  if (!loadBytes_.empty()) {
    std::string reason;
    if (!LoadGameBytes(*game_, loadBytes_, reason)) throw std::runtime_error(reason);
    if (autoplay) game_->Autoplay = true;
    // As the program does: the recording's difficulty line wins over the save's opponents.
    if (recording_.Difficulties) game_->Difficulties = *recording_.Difficulties;
  }
  // A network game's recording: its seats and names, every seat's input played as recorded.
  SetUpRecordedSeats(*game_, recording_);
  game_->SoundOn = false;
  clock_.SetTicks(kStartDelayMilliseconds);
  game_->LastFrameTick = static_cast<int32_t>(kStartDelayMilliseconds);
  if (game_->FramesRun == 0) game_->CrewNameOffset = RoundToInt16(static_cast<double>(Rnd(*game_)) * 200.0);
  frame_ = 0;
}

bool ReplayRun::Ended() const { return game_->ExitRequested || (lastFrame_ > 0 && frame_ >= lastFrame_); }

void ReplayRun::Step() { RunNext(view_); }

void ReplayRun::StepRules() { RunNext(nullptr); }

void ReplayRun::RunNext(View* view) {
  if (Ended()) return;
  ++frame_;
  clock_.SetTicks(FrameStartTick(frame_));
  game_->LastFrameTick = static_cast<int32_t>(FrameStartTick(frame_));
  game_->FrameElapsed = 0;
  input_->BeginFrame(frame_);
  game_->FramesRun = game_->FramesRun + 1;
  ApplySeatEvents(*game_, recording_, frame_);
  if (view != nullptr) {
    RunFrame(*game_, *view);
  } else {
    RunFrame(*game_);
  }
  // A recording ends in the frame whose input ended the game; nothing after it was played.
  if (game_->ExitRequested) return;
  RunRequests();
}

void ReplayRun::RunRequests() {
  std::vector<ProgramRequest> requests;
  aids_->TakeProgramRequests(requests);
  Game& game = *game_;
  const auto kept = [this](const std::string& file) -> const KeptSave* {
    for (auto save = saves_.rbegin(); save != saves_.rend(); ++save) {
      if (save->File == file) return &*save;
    }
    return nullptr;
  };
  for (const ProgramRequest& request : requests) {
    std::string reason;
    switch (request.Kind) {
      case ProgramRequestKind::QuickSave:
        saves_.push_back({frame_, "", std::make_shared<const std::string>(SaveGameBytes(game))});
        ShowSaveOutcome(game, "Game Saved");
        break;
      case ProgramRequestKind::Save:
        saves_.push_back({frame_, request.File, std::make_shared<const std::string>(SaveGameBytes(game))});
        break;
      case ProgramRequestKind::QuickLoad:
        // A quick save made earlier in the recording is the one it loaded; one from before the
        // recording began can only come from the file, as it does in a replay by --script.
        if (const KeptSave* save = kept("")) {
          if (LoadGameBytes(game, *save->Bytes, reason)) ShowSaveOutcome(game, "Game Loaded");
        } else {
          QuickLoad(game, QuickSavePath());
        }
        break;
      case ProgramRequestKind::Load:
        if (const KeptSave* save = kept(request.File)) {
          LoadGameBytes(game, *save->Bytes, reason);
        } else {
          LoadGame(game, request.File, reason);
        }
        break;
      case ProgramRequestKind::ShowControls:
        break;  // the list of controls is the player's view: it leaves the game as it was
      case ProgramRequestKind::NewGame:
      case ProgramRequestKind::ShowReplay:
        break;  // made by the end screen's filter, which a replay's run does not have
    }
  }
}

void ReplayRun::Restore(int64_t frame, std::string_view saveBytes, const InterfacePlatform::State& aids,
                        const std::vector<KeptSave>& saves) {
  std::string reason;
  if (!LoadGameBytes(*game_, saveBytes, reason)) throw std::runtime_error("keyframe: " + reason);
  // The recorded input as it stood after `frame`: keys held, the clock lines handed out. Lines
  // act only through BeginFrame, so running it over the frames gone by restores it exactly.
  clock_ = HeadlessPlatform(0.0);
  input_ = std::make_unique<ScriptedPlatform>(clock_, recording_);
  for (int64_t gone = 1; gone <= frame; ++gone) {
    clock_.SetTicks(FrameStartTick(gone));
    input_->BeginFrame(gone);
  }
  std::vector<ProgramRequest> done;  // the keyframe holds their outcome
  input_->TakeProgramRequests(done);
  aids_ = std::make_unique<InterfacePlatform>(*input_, *game_, nullptr, !recording_.MinimapOff);
  aids_->RestoreState(aids);
  game_->platform = aids_.get();
  game_->SoundOn = false;
  frame_ = frame;
  saves_.clear();
  for (const KeptSave& save : saves) {
    if (save.Frame <= frame) saves_.push_back(save);
  }
}

// ---- SeekableReplay --------------------------------------------------------------------------

SeekableReplay::SeekableReplay(const Script& recording, std::string_view loadBytes, size_t boundBytes,
                               int64_t intervalFrames)
    : shown_(recording, loadBytes),
      scout_(recording, loadBytes),
      keyframes_(boundBytes, intervalFrames),
      length_(LastFrameOf(recording)),
      falls_(kLastPlayer + 1, 0) {
  keyframes_.Add(0, SaveGameBytes(scout_.GameState()), scout_.AidsState());
  // -1 for a seat empty from the start: it has no fall to show.
  for (int player = 1; player <= kLastPlayer; ++player) {
    if (scout_.GameState().Players[static_cast<size_t>(player)].InGame == 0) falls_[static_cast<size_t>(player)] = -1;
  }
}

void SeekableReplay::Step() { shown_.Step(); }

void SeekableReplay::ScoutStep() {
  scout_.Step();
  const Game& game = scout_.GameState();
  const int64_t frame = scout_.Frame();
  for (int player = 1; player <= kLastPlayer; ++player) {
    // A player that began the game and has left it: its core fell in this frame.
    int64_t& fall = falls_[static_cast<size_t>(player)];
    if (fall == 0 && game.Players[static_cast<size_t>(player)].InGame == 0) fall = frame;
  }
  if (keyframes_.Due(frame)) keyframes_.Add(frame, SaveGameBytes(game), scout_.AidsState());
  if (scout_.Ended()) length_ = frame;
}

bool SeekableReplay::Scout(int64_t frames) {
  for (int64_t count = 0; count < frames && !scout_.Ended(); ++count) ScoutStep();
  return !scout_.Ended();
}

void SeekableReplay::SeekTo(int64_t frame) {
  frame = std::clamp<int64_t>(frame, 0, length_);
  while (scout_.Frame() < frame && !scout_.Ended()) ScoutStep();
  frame = std::min(frame, scout_.Frame());
  if (frame == shown_.Frame()) return;
  const int64_t keyframe = keyframes_.NearestAtOrBefore(frame);
  // Forward from where the shown game stands, unless a keyframe lies closer to the target.
  if (frame < shown_.Frame() || keyframe > shown_.Frame()) shown_.Restore(keyframe, keyframes_.Bytes(keyframe), keyframes_.Aids(keyframe), scout_.Saves());
  // Not drawn on the way: the viewer draws the frame it lands on.
  while (shown_.Frame() < frame && !shown_.Ended()) shown_.StepRules();
}
