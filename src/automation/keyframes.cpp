// Seeking in a recording: compressed keyframes and a replay that jumps to any frame.
#include "automation/keyframes.h"

#include <time.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "automation/save_game.h"
#include "automation/scripted_platform.h"
#include "automation/session.h"
#include "render/view.h"
#include "shell/frame.h"
#include "shell/game.h"
#include "shell/scenario.h"

namespace {

// Whole keyframes at the fastest level: they are taken while the game runs, and a save of
// thousands of units (mostly repeated bytes of unused fields) shrinks several times over even so.
constexpr int kWholeLevel = 1;
// Differences at level 3, whose match finder reaches back into the whole keyframe where level 1's
// does not: a difference of a few seconds of a big battle is a fifth of the whole, and level 3 is
// no slower on it than level 1 on the whole.
constexpr int kDifferenceLevel = 3;
// zstd's window sizes as powers of two: its least, and the most its decoder takes by default
// (128 MiB, twenty times the largest save).
constexpr int kSmallestWindowLog = 10;
constexpr int kLargestWindowLog = 27;

// The virtual tick at which the headless main loop starts frame `frame` (1 = the first): the
// start delay ends at 1000 ms and each frame waits its 25 ms first.
uint32_t FrameStartTick(int64_t frame) {
  return kStartDelayMilliseconds + static_cast<uint32_t>(frame) * kFrameMilliseconds;
}

// What a moment holds beside the game's save: plain values, copied as they stand in memory
// (a moment never leaves the running program).
struct MomentAids {
  InterfaceState Interface;
  PointerState Pointer;
  uint32_t Seed = 0;
};
static_assert(std::is_trivially_copyable_v<MomentAids>);

int64_t LastFrameOf(const Script& recording) {
  int64_t last = 0;
  for (const ScriptEvent& event : recording.Events) {
    if (event.Verb == ScriptVerb::Quit) return event.Frame;
    last = std::max(last, event.Frame);
  }
  return last;
}

// The CPU time this thread has used, in milliseconds: the work of a frame, whatever else the
// machine runs meanwhile. It only spaces keyframes; the game never reads it.
double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Frames run between keyframes take at least this many times as long as taking a keyframe.
constexpr double kFramesPerKeyframeWork = 2;

void Check(size_t result, const char* what) {
  if (ZSTD_isError(result) != 0) {
    throw std::runtime_error(std::string("keyframe: ") + what + ": " + ZSTD_getErrorName(result));
  }
}

}  // namespace

// ---- KeyframeStore ---------------------------------------------------------------------------

struct KeyframeStore::Contexts {
  ZSTD_CCtx* Compress = ZSTD_createCCtx();
  ZSTD_DCtx* Decompress = ZSTD_createDCtx();
  ~Contexts() {
    ZSTD_freeCCtx(Compress);
    ZSTD_freeDCtx(Decompress);
  }
};

KeyframeStore::KeyframeStore(size_t boundBytes, double budget)
    : bound_(boundBytes), budget_(budget), zstd_(std::make_unique<Contexts>()) {
  if (zstd_->Compress == nullptr || zstd_->Decompress == nullptr) throw std::bad_alloc();
}

KeyframeStore::~KeyframeStore() = default;

std::string KeyframeStore::Compress(std::string_view raw, const std::string* base) {
  ZSTD_CCtx* context = zstd_->Compress;
  Check(ZSTD_CCtx_reset(context, ZSTD_reset_session_and_parameters), "compress");
  Check(ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, base != nullptr ? kDifferenceLevel : kWholeLevel),
        "compress");
  if (base != nullptr) {
    // The window spans the base and the new save, so that every unit's record can be matched
    // against the same record in the base.
    int windowLog = kSmallestWindowLog;
    while (windowLog < kLargestWindowLog && (size_t{1} << windowLog) < base->size() + raw.size()) ++windowLog;
    Check(ZSTD_CCtx_setParameter(context, ZSTD_c_windowLog, windowLog), "compress");
    Check(ZSTD_CCtx_refPrefix(context, base->data(), base->size()), "compress");
  }
  std::string compressed(ZSTD_compressBound(raw.size()), '\0');
  const size_t size = ZSTD_compress2(context, compressed.data(), compressed.size(), raw.data(), raw.size());
  Check(size, "compress");
  compressed.resize(size);
  compressed.shrink_to_fit();
  return compressed;
}

void KeyframeStore::Decompress(const Keyframe& keyframe, const std::string* base, std::string& raw) const {
  ZSTD_DCtx* context = zstd_->Decompress;
  Check(ZSTD_DCtx_reset(context, ZSTD_reset_session_and_parameters), "decompress");
  if (base != nullptr) Check(ZSTD_DCtx_refPrefix(context, base->data(), base->size()), "decompress");
  raw.resize(keyframe.RawSize);
  const size_t size =
      ZSTD_decompressDCtx(context, raw.data(), raw.size(), keyframe.Compressed.data(), keyframe.Compressed.size());
  Check(size, "decompress");
  if (size != raw.size()) throw std::runtime_error("keyframe: damaged in memory");
}

size_t KeyframeStore::GroupStart(size_t index) const {
  while (!frames_[index].Whole) --index;  // frame 0's keyframe is whole, so this ends
  return index;
}

std::string KeyframeStore::Raw(size_t index) const {
  std::string raw;
  const Keyframe& keyframe = frames_[index];
  if (keyframe.Whole) {
    Decompress(keyframe, nullptr, raw);
    return raw;
  }
  const size_t start = GroupStart(index);
  if (frames_[start].Frame == baseFrame_) {
    Decompress(keyframe, &baseRaw_, raw);
    return raw;
  }
  std::string base;
  Decompress(frames_[start], nullptr, base);
  Decompress(keyframe, &base, raw);
  return raw;
}

void KeyframeStore::Recount() {
  storedBytes_ = baseRaw_.capacity();
  for (const Keyframe& keyframe : frames_) storedBytes_ += keyframe.Compressed.capacity();
}

void KeyframeStore::Add(int64_t frame, std::string_view saveBytes) {
  if (frame <= LastFrame()) throw std::logic_error("keyframes must come in rising order");
  Keyframe keyframe{.Frame = frame, .RawSize = saveBytes.size(), .Work = workSince_};
  const size_t groupSize = frames_.empty() ? kGroupSize : frames_.size() - GroupStart(frames_.size() - 1);
  keyframe.Whole = groupSize >= kGroupSize;
  if (keyframe.Whole) {
    keyframe.Compressed = Compress(saveBytes, nullptr);
    // Reassigned, not swapped for a new string: the base's storage is reused from group to group.
    baseRaw_.assign(saveBytes);
    baseFrame_ = frame;
  } else {
    const size_t start = GroupStart(frames_.size() - 1);
    if (frames_[start].Frame != baseFrame_) {
      baseRaw_ = Raw(start);
      baseFrame_ = frames_[start].Frame;
    }
    keyframe.Compressed = Compress(saveBytes, &baseRaw_);
  }
  frames_.push_back(std::move(keyframe));
  workSince_ = 0;
  Recount();
  if (storedBytes_ > bound_) Thin();
}

void KeyframeStore::Remove(size_t index) {
  Keyframe& next = frames_[index + 1];
  next.Work += frames_[index].Work;
  if (frames_[index].Whole && !next.Whole) {
    // The group's others were stored against this one: the next becomes whole and the rest are
    // stored against it instead.
    const std::string oldBase = Raw(index);
    std::string newBase;
    Decompress(next, &oldBase, newBase);
    next.Compressed = Compress(newBase, nullptr);
    next.Whole = true;
    for (size_t other = index + 2; other < frames_.size() && !frames_[other].Whole; ++other) {
      std::string raw;
      Decompress(frames_[other], &oldBase, raw);
      frames_[other].Compressed = Compress(raw, &newBase);
    }
    if (baseFrame_ == frames_[index].Frame) {
      baseRaw_.assign(newBase);
      baseFrame_ = next.Frame;
    }
  }
  frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(index));
}

void KeyframeStore::Thin() {
  // Frame 0 always stays (a jump before any other keyframe restores it), and so does the latest,
  // whose gap after it is still growing.
  while (storedBytes_ > bound_ && frames_.size() > 2) {
    size_t cheapest = 1;
    for (size_t index = 2; index + 1 < frames_.size(); ++index) {
      if (frames_[index].Work + frames_[index + 1].Work < frames_[cheapest].Work + frames_[cheapest + 1].Work) {
        cheapest = index;
      }
    }
    // New keyframes as far apart as the gap just made, so that the keyframes stay evenly spread
    // by work instead of crowding the latest stretch of the game.
    budget_ = std::max(budget_, frames_[cheapest].Work + frames_[cheapest + 1].Work);
    Remove(cheapest);
    Recount();
  }
}

int64_t KeyframeStore::NearestAtOrBefore(int64_t frame) const {
  const auto after = std::upper_bound(frames_.begin(), frames_.end(), frame,
                                      [](int64_t value, const Keyframe& keyframe) { return value < keyframe.Frame; });
  return after == frames_.begin() ? -1 : std::prev(after)->Frame;
}

std::string KeyframeStore::Bytes(int64_t frame) const {
  const auto found = std::lower_bound(frames_.begin(), frames_.end(), frame,
                                      [](const Keyframe& keyframe, int64_t value) { return keyframe.Frame < value; });
  if (found == frames_.end() || found->Frame != frame) throw std::logic_error("no keyframe at that frame");
  return Raw(static_cast<size_t>(found - frames_.begin()));
}

std::vector<KeyframeStore::Entry> KeyframeStore::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(frames_.size());
  for (const Keyframe& keyframe : frames_) {
    entries.push_back({.Frame = keyframe.Frame,
                       .Work = keyframe.Work,
                       .Whole = keyframe.Whole,
                       .Bytes = keyframe.Compressed.capacity()});
  }
  return entries;
}

// ---- ReplayRun -------------------------------------------------------------------------------

ReplayRun::ReplayRun(const Script& recording, std::string_view loadBytes, bool loadIsNewGame)
    : recording_(recording), loadBytes_(loadBytes), loadIsNewGame_(loadIsNewGame), lastFrame_(LastFrameOf(recording)) {
  Start();
}

ReplayRun::~ReplayRun() = default;

void ReplayRun::Start() {
  // What RunProgram and RunMainLoop do for `--headless --script`, step by step: the same
  // virtual clock, start-up, scenario, save, and the loop's own draw before the first frame.
  game_ = std::make_unique<Game>();
  clock_ = HeadlessPlatform(0.0);
  MakeInput();
  const bool autoplay = recording_.Autoplay || recording_.StressUnits > 0;
  seed_ = StartSession(*game_, *interface_, recording_.Seed, autoplay);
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
  if (game_->FramesRun == 0 && !loadIsNewGame_) game_->CrewNameOffset = RoundToInt16(static_cast<double>(Rnd(*game_)) * 200.0);
  frame_ = 0;
}

void ReplayRun::MakeInput() {
  input_ = std::make_unique<ScriptedPlatform>(clock_, recording_);
  pointer_ = std::make_unique<AbsolutePointerPlatform>(*input_, *game_);
  interface_ = std::make_unique<InterfacePlatform>(*pointer_, *game_, view_, !recording_.MinimapOff);
}

void ReplayRun::DrawInto(View* view) {
  view_ = view;
  interface_->SetView(view);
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
  // The aids show and hide the minimap of the picture this frame is drawn into, if any.
  interface_->SetView(view);
  interface_->BeginFrame(frame_);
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
  interface_->TakeProgramRequests(requests);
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
        // As the program does it, the clock read through the recorded input.
        seed_ = NewGameSeed(*interface_, seed_);
        StartNewGame(game, seed_);
        break;
      case ProgramRequestKind::ShowReplay:
        break;  // the viewer is the program's, beside the game: a recording holds no visit to it
    }
  }
}

std::string ReplayRun::Moment() const {
  std::string bytes = SaveGameBytes(*game_);
  const MomentAids aids{.Interface = interface_->State(), .Pointer = pointer_->State(), .Seed = seed_};
  bytes.append(reinterpret_cast<const char*>(&aids), sizeof aids);
  return bytes;
}

void ReplayRun::Restore(int64_t frame, std::string_view moment, const std::vector<KeptSave>& saves) {
  if (moment.size() < sizeof(MomentAids)) throw std::logic_error("keyframe: not a moment of a replay");
  MomentAids aids;
  std::memcpy(&aids, moment.data() + moment.size() - sizeof aids, sizeof aids);
  std::string reason;
  if (!LoadGameBytes(*game_, moment.substr(0, moment.size() - sizeof aids), reason)) {
    throw std::runtime_error("keyframe: " + reason);
  }
  // The recorded input as it stood after `frame`: keys held, the clock lines handed out. Lines
  // act only through BeginFrame, so running it over the frames gone by restores it exactly.
  clock_ = HeadlessPlatform(0.0);
  MakeInput();
  for (int64_t gone = 1; gone <= frame; ++gone) {
    clock_.SetTicks(FrameStartTick(gone));
    input_->BeginFrame(gone);
  }
  std::vector<ProgramRequest> done;  // the keyframe holds their outcome
  input_->TakeProgramRequests(done);
  pointer_->Restore(aids.Pointer);
  interface_->Restore(aids.Interface);
  seed_ = aids.Seed;
  game_->platform = interface_.get();
  game_->SoundOn = false;
  frame_ = frame;
  saves_.clear();
  for (const KeptSave& save : saves) {
    if (save.Frame <= frame) saves_.push_back(save);
  }
}

// ---- SeekableReplay --------------------------------------------------------------------------

SeekableReplay::SeekableReplay(const Script& recording, std::string_view loadBytes, const KeyframeSpacing& spacing,
                               bool loadIsNewGame)
    : shown_(recording, loadBytes, loadIsNewGame),
      scout_(recording, loadBytes, loadIsNewGame),
      fixedFrameWork_(spacing.FixedFrameWorkMs),
      keyframes_(spacing.BoundBytes, spacing.BudgetMs),
      length_(LastFrameOf(recording)),
      falls_(kLastPlayer + 1, 0) {
  keyframes_.Add(0, scout_.Moment());
  // -1 for a seat empty from the start: it has no fall to show.
  for (int player = 1; player <= kLastPlayer; ++player) {
    if (scout_.GameState().Players[static_cast<size_t>(player)].InGame == 0) falls_[static_cast<size_t>(player)] = -1;
  }
}

void SeekableReplay::Step() { shown_.Step(); }

void SeekableReplay::ScoutStep() {
  const double begun = fixedFrameWork_ > 0 ? 0 : ThreadCpuMilliseconds();
  scout_.Step();
  keyframes_.CountWork(fixedFrameWork_ > 0 ? fixedFrameWork_ : ThreadCpuMilliseconds() - begun);
  const Game& game = scout_.GameState();
  const int64_t frame = scout_.Frame();
  for (int player = 1; player <= kLastPlayer; ++player) {
    // A player that began the game and has left it: its core fell in this frame.
    int64_t& fall = falls_[static_cast<size_t>(player)];
    if (fall == 0 && game.Players[static_cast<size_t>(player)].InGame == 0) fall = frame;
  }
  if (fixedFrameWork_ > 0) {
    if (keyframes_.Due()) keyframes_.Add(frame, scout_.Moment());
  } else if (keyframes_.Due(kFramesPerKeyframeWork * keyframeCost_)) {
    const double taking = ThreadCpuMilliseconds();
    keyframes_.Add(frame, scout_.Moment());
    // Smoothed: a keyframe that thinned the store out costs more than the others.
    keyframeCost_ += (ThreadCpuMilliseconds() - taking - keyframeCost_) / 4;
  }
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
  if (frame < shown_.Frame() || keyframe > shown_.Frame()) shown_.Restore(keyframe, keyframes_.Bytes(keyframe), scout_.Saves());
  // Not drawn on the way: the viewer draws the frame it lands on.
  while (shown_.Frame() < frame && !shown_.Ended()) shown_.StepRules();
}
