// Seeking in a recording: keyframes (exact saves of the game, compressed) taken as often as the
// work of running the game asks for, within a memory bound, and a replay that jumps to any frame
// by restoring the nearest keyframe before it and running the recorded input forward from there.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/interface_platform.h"
#include "automation/pointer.h"
#include "automation/script.h"
#include "platform/headless_platform.h"

struct Game;
struct View;
class ScriptedPlatform;

// How a replay spaces its keyframes.
struct KeyframeSpacing {
  // The keyframes' memory (compressed saves and the one raw save kept to compress against).
  size_t BoundBytes = size_t{256'000'000};
  // The work of running frames that makes a keyframe due, in milliseconds of the reading run's
  // CPU time, until the bound raises it. A jump runs forward from the keyframe before it, so this
  // is about the longest run of a jump. With measured work a keyframe also waits until the frames
  // since the last took twice as long as taking a keyframe does (the save and its compression),
  // so that reading ahead spends at most a third of its time on keyframes.
  double BudgetMs = 2;
  // When above 0, every frame counts as this much work instead of the time it took: the
  // keyframes then fall on known frames whatever the machine's speed (tests).
  double FixedFrameWorkMs = 0;
};

// Compressed saves by frame, in frame order, spaced by the work of running the frames between
// them rather than by game time: in a big battle a second of game time costs a hundred times as
// much to run again as in a quiet game, and a jump's time is the restore and the run forward.
// Most keyframes are stored as the difference from a whole one before them (the unit table
// hardly changes in a few seconds), so several times as many fit within the bound. When the
// bytes reach the bound the store removes, one by one, the keyframe whose neighbours' gaps
// together are the smallest, and new keyframes are taken that far apart: the memory stays in use
// and the longest run forward grows as little as the bound allows.
class KeyframeStore {
 public:
  // A group: one whole keyframe and up to seven after it stored as differences from it.
  static constexpr size_t kGroupSize = 8;

  explicit KeyframeStore(size_t boundBytes = KeyframeSpacing{}.BoundBytes, double budget = KeyframeSpacing{}.BudgetMs);
  ~KeyframeStore();
  KeyframeStore(const KeyframeStore&) = delete;
  KeyframeStore& operator=(const KeyframeStore&) = delete;

  // Counts the work of one more frame run since the last keyframe (in the budget's unit).
  void CountWork(double work) { workSince_ += work; }
  // True when the work counted since the last keyframe has reached the budget, or there is none.
  // `atLeast`: more work than the budget that the caller waits for.
  bool Due(double atLeast = 0) const { return frames_.empty() || workSince_ >= std::max(budget_, atLeast); }
  // Keeps the bytes of the moment after `frame` (a replay's Moment), with the work counted since the
  // keyframe before; frames must come in rising order.
  void Add(int64_t frame, std::string_view saveBytes);
  // The latest keyframe at or before `frame`; -1 when there is none.
  int64_t NearestAtOrBefore(int64_t frame) const;
  // The bytes of the keyframe of `frame` (one that NearestAtOrBefore returned).
  std::string Bytes(int64_t frame) const;

  size_t Count() const { return frames_.size(); }
  size_t StoredBytes() const { return storedBytes_; }
  // The work after which a keyframe is due now.
  double Budget() const { return budget_; }
  int64_t LastFrame() const { return frames_.empty() ? -1 : frames_.back().Frame; }
  struct Entry {
    int64_t Frame = 0;
    double Work = 0;  // of the frames run from the keyframe before up to this one
    bool Whole = false;  // else stored as the difference from the whole keyframe before it
    size_t Bytes = 0;
  };
  std::vector<Entry> Entries() const;

 private:
  struct Keyframe {
    int64_t Frame = 0;
    size_t RawSize = 0;
    double Work = 0;
    bool Whole = false;
    std::string Compressed;
  };
  std::string Compress(std::string_view raw, const std::string* base);
  void Decompress(const Keyframe& keyframe, const std::string* base, std::string& raw) const;
  std::string Raw(size_t index) const;
  size_t GroupStart(size_t index) const;
  void Remove(size_t index);
  void Thin();
  void Recount();

  std::vector<Keyframe> frames_;
  size_t bound_;
  double budget_;
  double workSince_ = 0;
  size_t storedBytes_ = 0;
  // The raw save of the last group's whole keyframe, which the next keyframes are compressed
  // against (counted in the bound).
  std::string baseRaw_;
  int64_t baseFrame_ = -1;
  struct Contexts;
  std::unique_ptr<Contexts> zstd_;
};

// One run of a recording, headless: the game, the recorded input as the game reads it through
// the same player's aids as in play (the minimap's clicks and F2, the end screen's keys), and
// the saves the recording made (kept in memory, so that watching never writes the player's files).
class ReplayRun {
 public:
  // Keeps a reference: `recording` must outlive the run. `loadBytes`: the save the recorded
  // session started from (--load), or empty. `loadIsNewGame`: that save is of a new game from
  // the end screen, taken as it began: its start-up draws are made, the first frame's are not.
  ReplayRun(const Script& recording, std::string_view loadBytes, bool loadIsNewGame = false);
  ~ReplayRun();

  Game& GameState() { return *game_; }
  const Game& GameState() const { return *game_; }
  // Frames of the recording run so far; 0 right after start-up.
  int64_t Frame() const { return frame_; }
  // True once the recording's last frame has run (its quit line, or the game's own exit).
  bool Ended() const;
  // Runs the next recorded frame, exactly as `--headless --script` runs it, drawn into the view
  // given to DrawInto (if any). The game runs the same drawn or not.
  void Step();
  // The same, never drawn (a seek passing over frames nobody sees).
  void StepRules();
  // Every later Step draws its picture into `view` (null: none is drawn). The view must outlive
  // the run or be taken away first.
  void DrawInto(View* view);
  // The saves the recording made so far (a save line, F5), oldest first.
  struct KeptSave {
    int64_t Frame = 0;
    std::string File;  // empty for the quick save
    std::shared_ptr<const std::string> Bytes;
  };
  const std::vector<KeptSave>& Saves() const { return saves_; }
  // The moment between two frames as bytes: the game's exact save and what the input's aids
  // carry over (the minimap shown, keys held back, a drag on the minimap, the absolute pointer)
  // and the seed a new game from the end screen must not repeat. In memory only.
  std::string Moment() const;
  // Goes on from a moment taken after `frame`, with the saves the recording had made by then
  // (of a run that has passed that frame; later ones are left out).
  void Restore(int64_t frame, std::string_view moment, const std::vector<KeptSave>& saves);
  // True when the minimap shows at this moment (F2 in the recording, or its `minimap off`).
  bool MinimapShown() const { return interface_->MinimapShown(); }

 private:
  void Start();
  void MakeInput();
  void RunNext(View* view);
  void RunRequests();

  const Script& recording_;
  std::string loadBytes_;
  bool loadIsNewGame_ = false;
  int64_t lastFrame_ = 0;  // the recording's quit frame; 0: none
  std::unique_ptr<Game> game_;
  HeadlessPlatform clock_;
  // The input as the program stacks it: the recording, absolute pointers, the player's aids.
  std::unique_ptr<ScriptedPlatform> input_;
  std::unique_ptr<AbsolutePointerPlatform> pointer_;
  std::unique_ptr<InterfacePlatform> interface_;
  uint32_t seed_ = 0;  // of the game being played (start-up's, or a new game's from the end screen)
  View* view_ = nullptr;
  int64_t frame_ = 0;
  std::vector<KeptSave> saves_;
};

// A recording that can be watched from any frame. A scout run goes ahead through the recording
// taking keyframes, timing its own frames (CPU time of its thread) to space them; the shown run
// jumps back by restoring the scout's keyframe before the target.
class SeekableReplay {
 public:
  SeekableReplay(const Script& recording, std::string_view loadBytes, const KeyframeSpacing& spacing = {},
                 bool loadIsNewGame = false);

  Game& GameState() { return shown_.GameState(); }
  int64_t Frame() const { return shown_.Frame(); }
  bool Ended() const { return shown_.Ended(); }
  // The recording's length in frames: its quit line's frame, else its last line's.
  int64_t Length() const { return length_; }
  void Step();
  // The shown run's frames are drawn into `view` as they run (the scout's never are).
  void DrawShownInto(View* view) { shown_.DrawInto(view); }
  bool MinimapShown() const { return shown_.MinimapShown(); }
  // Shows frame `frame` (clamped to 0..Length()): the game as it stands after that frame ran.
  void SeekTo(int64_t frame);
  // Lets the scout run on for about `frames` frames; false once it has reached the end.
  bool Scout(int64_t frames);
  int64_t ScoutedTo() const { return scout_.Frame(); }
  // The frame at which each player 1..5 left the game, found by the scout (0: not seen yet; -1:
  // the seat was empty from the start).
  const std::vector<int64_t>& Falls() const { return falls_; }
  const KeyframeStore& Keyframes() const { return keyframes_; }

 private:
  void ScoutStep();

  ReplayRun shown_;
  ReplayRun scout_;
  double fixedFrameWork_ = 0;
  double keyframeCost_ = 0;  // what taking a keyframe takes of the reading run's time, smoothed
  KeyframeStore keyframes_;
  int64_t length_ = 0;
  std::vector<int64_t> falls_;
};
