// Seeking in a recording: keyframes (exact saves of the game, compressed) taken every few seconds
// of game time within a memory bound, and a replay that jumps to any frame by restoring the
// nearest keyframe before it and running the recorded input forward from there.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/interface_platform.h"
#include "automation/script.h"
#include "platform/headless_platform.h"

struct Game;
struct View;
class ScriptedPlatform;

// Compressed saves by frame, in frame order. When the bytes reach the bound the store drops every
// second keyframe and takes new ones half as often, so it covers any length of game within the
// bound and its keyframes stay evenly spread.
class KeyframeStore {
 public:
  static constexpr size_t kDefaultBoundBytes = size_t{256} << 20;
  static constexpr int64_t kDefaultIntervalFrames = 40;  // one second of game time

  explicit KeyframeStore(size_t boundBytes = kDefaultBoundBytes, int64_t intervalFrames = kDefaultIntervalFrames);

  // True when a keyframe is due at `frame` (frame 0, start-up, always is).
  bool Due(int64_t frame) const;
  // Keeps the save bytes of the game as it stood after `frame`, and the input aids' state then;
  // frames must come in rising order.
  void Add(int64_t frame, std::string_view saveBytes, const InterfacePlatform::State& aids = {});
  // The latest keyframe at or before `frame`; -1 when there is none.
  int64_t NearestAtOrBefore(int64_t frame) const;
  // The save bytes of the keyframe of `frame` (one that NearestAtOrBefore returned).
  std::string Bytes(int64_t frame) const;
  const InterfacePlatform::State& Aids(int64_t frame) const;

  size_t Count() const { return frames_.size(); }
  size_t StoredBytes() const { return storedBytes_; }
  int64_t IntervalFrames() const { return interval_; }
  int64_t LastFrame() const { return frames_.empty() ? -1 : frames_.back().Frame; }

 private:
  struct Keyframe {
    int64_t Frame = 0;
    size_t RawSize = 0;
    std::shared_ptr<const InterfacePlatform::State> Aids;
    std::string Compressed;
  };
  void Thin();

  std::vector<Keyframe> frames_;
  size_t bound_;
  int64_t interval_;
  size_t storedBytes_ = 0;
};

// One run of a recording, headless: the game, the recorded input as the game reads it, and the
// saves the recording made (kept in memory, so that watching never writes the player's files).
class ReplayRun {
 public:
  // Keeps a reference: `recording` must outlive the run. `loadBytes`: the save the recorded
  // session started from (--load), or empty.
  ReplayRun(const Script& recording, std::string_view loadBytes);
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
  void DrawInto(View* view) { view_ = view; }
  // The saves the recording made so far (a save line, F5), oldest first.
  struct KeptSave {
    int64_t Frame = 0;
    std::string File;  // empty for the quick save
    std::shared_ptr<const std::string> Bytes;
  };
  const std::vector<KeptSave>& Saves() const { return saves_; }
  // Goes on from a keyframe taken after `frame`, with the saves the recording had made by then
  // (of a run that has passed that frame; later ones are left out) and the input aids' state.
  void Restore(int64_t frame, std::string_view saveBytes, const InterfacePlatform::State& aids,
               const std::vector<KeptSave>& saves);
  // The input aids' state now (the minimap's key and clicks, the end screen's hold on the keys).
  InterfacePlatform::State AidsState() const { return aids_->SavedState(); }

 private:
  void Start();
  void RunNext(View* view);
  void RunRequests();

  const Script& recording_;
  std::string loadBytes_;
  int64_t lastFrame_ = 0;  // the recording's quit frame; 0: none
  std::unique_ptr<Game> game_;
  HeadlessPlatform clock_;
  std::unique_ptr<ScriptedPlatform> input_;
  // The player's aids as the recorded game had them, outside the recorded input (the recording
  // holds the keys and clicks themselves), so that a minimap click replays as one.
  std::unique_ptr<InterfacePlatform> aids_;
  View* view_ = nullptr;
  int64_t frame_ = 0;
  std::vector<KeptSave> saves_;
};

// A recording that can be watched from any frame. A scout run goes ahead through the recording
// taking keyframes; the shown run jumps back by restoring the scout's keyframe before the target.
class SeekableReplay {
 public:
  SeekableReplay(const Script& recording, std::string_view loadBytes,
                 size_t boundBytes = KeyframeStore::kDefaultBoundBytes,
                 int64_t intervalFrames = KeyframeStore::kDefaultIntervalFrames);

  Game& GameState() { return shown_.GameState(); }
  int64_t Frame() const { return shown_.Frame(); }
  bool Ended() const { return shown_.Ended(); }
  // The recording's length in frames: its quit line's frame, else its last line's.
  int64_t Length() const { return length_; }
  void Step();
  // The shown run's frames are drawn into `view` as they run (the scout's never are).
  void DrawShownInto(View* view) { shown_.DrawInto(view); }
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
  KeyframeStore keyframes_;
  int64_t length_ = 0;
  std::vector<int64_t> falls_;
};
