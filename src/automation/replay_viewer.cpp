// The replay viewer and the export of a recording's pictures.
#include "automation/replay_viewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "automation/keyframes.h"
#include "automation/save_game.h"
#include "automation/session.h"
#include "automation/spectator.h"
#include "automation/state_dump.h"
#include "control/buttons.h"
#include "control/data_feed.h"
#include "control/input.h"
#include "control/mouse.h"
#include "platform/headless_platform.h"
#include "platform/platform.h"
#include "render/frame_renderer.h"
#include "render/overview.h"
#include "render/timeline.h"
#include "render/view.h"
#include "shell/frame.h"
#include "shell/game.h"

namespace {

// The viewer's keys besides the watching keys (scan codes).
constexpr int kHome = 199;
constexpr int kFollowFirst = Scan::Digit1;  // 1, 2, 3: follow that side
constexpr int kMinimapKey = 60;             // F2, as in play: the viewer's own minimap on or off
constexpr int kSides = 3;
constexpr int64_t kShortJump = 10 * 40;  // frames: 10 s of game time
constexpr int64_t kLongJump = 60 * 40;
// With the mouse still this long, the viewer's cursor gives way to the recorded one again.
constexpr int64_t kCursorRestFrames = 80;
// In a window, the reading ahead gets what is left of each 25 ms frame, up to this much.
constexpr uint32_t kReadAheadMs = 12;
constexpr uint32_t kTickMs = 25;
// The status line and the minimap stand this much higher than in play, clear of the timeline.
constexpr int kAidsLift = kMinimap.PanelBottom + 2 - kTimelineTop;
constexpr MinimapPlace kViewerMinimap = LiftedMinimap(kAidsLift);

// What the viewer shows differently from the recorded game.
struct ViewOverrides {
  bool Follow = false;
  Vec3 Centre;
  bool Cursor = false;  // the viewer's cursor instead of the recorded one
  float CursorX = 0, CursorY = 0;
  bool Statistics = false;  // Tab held
  int16_t PanelUnit = 0;    // the information panel of this unit, 0: as recorded
};

// Draws the game's picture of the frame as it stands, seen as the viewer wishes, into `picture`,
// and leaves the game exactly as it was: the view's changes (camera, cursor, panel) go to a copy
// of the moment, on which the frame's hover tests and the panel's reseed run again before it is
// drawn, as they would at the picture's place in a frame; the panel reads its clock from a still
// clock instead of the recording. Returns the unit under the viewer's cursor, 0 if none.
int16_t DrawView(const Game& game, const ViewOverrides& view, View& picture) {
  const auto moment = std::make_unique<Game>(game);
  Game& copy = *moment;
  HeadlessPlatform stillClock(0.0);
  copy.platform = &stillClock;
  copy.Observer = nullptr;
  if (view.Follow) CentreCamera(copy, view.Centre);
  if (view.Cursor) {
    copy.CursorX = view.CursorX;
    copy.CursorY = view.CursorY;
  }
  if (view.Statistics) copy.KeyDown[Scan::Tab] = -1;
  if (view.PanelUnit != 0) {
    copy.DataFeedOpen = -1;
    copy.DataFeedUnit = view.PanelUnit;
    if (!view.Follow) CentreCamera(copy, copy.Units[static_cast<size_t>(view.PanelUnit)].Position);
  }
  UnitHoverStep(copy);
  DataFeedReseedStep(copy);
  ButtonHoverStep(copy);
  RenderFrame(copy, picture);
  return copy.UnitHovered != 0 ? copy.HoverUnit : 0;
}

// The middle of a side's forces: its units but the core, else the core itself.
bool SideCentre(const Game& game, int side, Vec3& centre) {
  double x = 0, y = 0;
  int count = 0;
  const int16_t core = game.Players[static_cast<size_t>(side)].CoreUnit;
  for (int index = 1; index <= game.UnitUpperBound; ++index) {
    const Unit& unit = game.Units[static_cast<size_t>(index)];
    if (unit.InUse == 0 || unit.Owner != side || index == core) continue;
    x += unit.Position.x;
    y += unit.Position.y;
    ++count;
  }
  if (count > 0) {
    centre = {static_cast<float>(x / count), static_cast<float>(y / count), 0};
    return true;
  }
  if (core >= 1 && core <= game.UnitUpperBound && game.Units[static_cast<size_t>(core)].InUse != 0) {
    centre = game.Units[static_cast<size_t>(core)].Position;
    centre.z = 0;
    return true;
  }
  return false;
}

class Viewer {
 public:
  Viewer(Platform& platform, const ReplayViewerOptions& options)
      : platform_(platform),
        options_(options),
        replay_(*options.Recording, options.LoadBytes, KeyframeSpacing{},
                options.LoadIsNewGame),
        picture_(std::make_unique<View>()) {
    // The picture with the player's aids, as play showed them (the minimap as the recording's F2
    // left it), above the timeline.
    picture_->Interface = true;
    picture_->AidsLift = kAidsLift;
    replay_.DrawShownInto(picture_.get());
    firstGameFrame_ = replay_.GameState().FramesRun;
  }

  ReplayViewerOutcome Run();

 private:
  void ReadInput();
  void Play();
  void ReadAhead();
  void Compose();
  bool RunScriptLines(int64_t frame);  // false on a quit line
  bool Pressed(int code) const { return keys_[code] != 0 && lastKeys_[code] == 0; }
  bool Held(int code) const { return keys_[code] != 0; }
  bool MinimapShown() const { return minimap_.value_or(replay_.MinimapShown()); }
  void Seek(int64_t frame) {
    replay_.SeekTo(frame);
    pictureIsGame_ = false;
  }

  Platform& platform_;
  const ReplayViewerOptions& options_;
  SeekableReplay replay_;
  std::unique_ptr<View> picture_;  // what the window shows: the shown run's frames, or the viewer's
  PlaybackSpeed speed_;
  bool paused_ = false;
  double owed_ = 0;  // frames due at slow speeds
  uint8_t keys_[256]{}, lastKeys_[256]{};
  bool left_ = false, lastLeft_ = false, right_ = false, lastRight_ = false;
  float cursorX_ = 400, cursorY_ = 300;
  int64_t cursorMoved_ = -kCursorRestFrames - 1;
  int64_t frame_ = 0;  // the viewer's own frames
  int follow_ = 0;
  Vec3 followCentre_;
  bool placed_ = false;         // the view stays where a click on the minimap put it
  bool draggingOnMap_ = false;  // the left button went down on the minimap and is held
  Vec3 placedCentre_;
  int64_t firstGameFrame_ = 0;      // the game's own frame count at the recording's start (a load)
  std::optional<bool> minimap_;  // F2 in the viewer: its own choice over the recorded one
  int16_t panelUnit_ = 0;
  int16_t hovered_ = 0;
  bool pictureIsGame_ = false;  // the framebuffer holds the game's own picture of the frame shown
  bool quit_ = false;
  bool takeOver_ = false;
  size_t nextLine_ = 0;
  int writeFailures_ = 0;
};

void Viewer::ReadInput() {
  std::copy(std::begin(keys_), std::end(keys_), std::begin(lastKeys_));
  platform_.ReadKeyboard(keys_);
  MouseReading mouse;
  platform_.ReadMouse(mouse);
  lastLeft_ = left_;
  lastRight_ = right_;
  left_ = mouse.Buttons[0] != 0;
  right_ = mouse.Buttons[1] != 0;
  if (mouse.HasPosition) {
    // An absolute pointer (a tablet, a remote desktop) puts the cursor where it points.
    cursorX_ = static_cast<float>(std::clamp(mouse.X, 0, kScreenWidth - 1));
    cursorY_ = static_cast<float>(std::clamp(mouse.Y, 0, kScreenHeight - 1));
    cursorMoved_ = frame_;
  }
  if (mouse.Dx != 0 || mouse.Dy != 0) {
    cursorX_ = std::clamp(cursorX_ + static_cast<float>(mouse.Dx), 0.0f, static_cast<float>(kScreenWidth - 1));
    cursorY_ = std::clamp(cursorY_ + static_cast<float>(mouse.Dy), 0.0f, static_cast<float>(kScreenHeight - 1));
    cursorMoved_ = frame_;
  }
  // F5 and F9 are the game's; the viewer shows a recording and saves nothing.
  std::vector<ProgramRequest> requests;
  platform_.TakeProgramRequests(requests);

  if (Held(Scan::Escape)) quit_ = true;
  if (Pressed(WatchKey::Space)) paused_ = !paused_;
  if (Pressed(WatchKey::Equals) || Pressed(WatchKey::PadPlus)) speed_.Faster();
  if (Pressed(WatchKey::Minus) || Pressed(WatchKey::PadMinus)) speed_.Slower();
  const bool shift = Held(Scan::LeftShift) || Held(Scan::RightShift);
  const int64_t jump = shift ? kLongJump : kShortJump;
  if (Pressed(Scan::Left)) Seek(replay_.Frame() - jump);
  if (Pressed(Scan::Right)) Seek(replay_.Frame() + jump);
  if (Pressed(kHome)) Seek(0);
  if (Pressed(WatchKey::Period)) {
    // One frame on, and the replay holds there.
    paused_ = true;
    replay_.Step();
    pictureIsGame_ = true;
  }
  for (int side = 1; side <= kSides; ++side) {
    if (!Pressed(kFollowFirst + side - 1)) continue;
    // The same key again gives the recorded view back.
    follow_ = follow_ == side ? 0 : side;
    if (follow_ != 0) SideCentre(replay_.GameState(), follow_, followCentre_);
    placed_ = false;
  }
  // The status line tells of the side the view follows, else of the human's.
  picture_->AidsSide = static_cast<uint8_t>(follow_);
  if (Pressed(kMinimapKey)) minimap_ = !MinimapShown();
  if (Pressed(Scan::T) && options_.TakeOverAllowed) takeOver_ = true;
  if (left_ && !lastLeft_) {
    if (cursorY_ >= kTimelineTop) {
      Seek(TimelineFrameAt(static_cast<int>(cursorX_), replay_.Length()));
    } else if (MinimapShown() && OnMinimap(cursorX_, cursorY_, kViewerMinimap)) {
      draggingOnMap_ = true;
    } else if (hovered_ != 0) {
      panelUnit_ = hovered_;  // the unit's information panel, in the view only
    }
  }
  if (!left_) draggingOnMap_ = false;
  if (draggingOnMap_ && OnMinimap(cursorX_, cursorY_, kViewerMinimap)) {
    // The viewer's view goes there and stays; the recorded game's camera is left as it was.
    placed_ = true;
    follow_ = 0;
    picture_->AidsSide = 0;
    placedCentre_ = MinimapToWorld(replay_.GameState(), cursorX_, cursorY_, kViewerMinimap);
  }
  if (right_ && !lastRight_) {
    // The panel closes first; with none open the recorded view comes back.
    if (panelUnit_ == 0) placed_ = false;
    panelUnit_ = 0;
  }
}

void Viewer::Play() {
  if (paused_ || replay_.Ended()) return;
  int64_t frames = 0;
  if (speed_.Unbounded()) {
    // As many as fit into the frame; in a headless run (no wall clock) a fixed number.
    const uint32_t start = platform_.Ticks();
    for (int count = 0; count < 400 && !replay_.Ended(); ++count) {
      replay_.Step();
      ++frames;
      if (platform_.Ticks() - start >= 20) break;
    }
  } else {
    owed_ += speed_.FramesPerTick();
    for (; owed_ >= 1 && !replay_.Ended(); owed_ -= 1) {
      replay_.Step();
      ++frames;
    }
    if (replay_.Ended()) owed_ = 0;
  }
  if (frames > 0) pictureIsGame_ = true;
}

void Viewer::ReadAhead() {
  const uint32_t start = platform_.Ticks();
  while (platform_.Ticks() - start < kReadAheadMs && replay_.Scout(5)) {
  }
}

void Viewer::Compose() {
  Game& game = replay_.GameState();
  if (panelUnit_ != 0 && game.Units[static_cast<size_t>(panelUnit_)].InUse == 0) panelUnit_ = 0;
  if (follow_ != 0) {
    Vec3 target;
    if (SideCentre(game, follow_, target)) {
      // Eased, so that the view glides after the forces instead of jumping with every loss.
      followCentre_.x += (target.x - followCentre_.x) / 8;
      followCentre_.y += (target.y - followCentre_.y) / 8;
    }
  }
  ViewOverrides view{.Follow = follow_ != 0 || placed_,
                     .Centre = placed_ ? placedCentre_ : followCentre_,
                     .Cursor = frame_ - cursorMoved_ <= kCursorRestFrames || panelUnit_ != 0,
                     .CursorX = cursorX_,
                     .CursorY = cursorY_,
                     .Statistics = Held(Scan::Tab),
                     .PanelUnit = panelUnit_};
  // The viewer's F2 over the recorded minimap: the picture is drawn again with its own.
  const bool minimapChosen = minimap_.has_value() && *minimap_ != replay_.MinimapShown();
  const bool overridden = view.Follow || view.Cursor || view.Statistics || view.PanelUnit != 0 || minimapChosen;
  picture_->MinimapShown = MinimapShown();
  if (overridden || !pictureIsGame_) {
    hovered_ = DrawView(game, view, *picture_);
    pictureIsGame_ = !overridden;
  } else {
    hovered_ = 0;
  }
  TimelineView timeline{.Frame = replay_.Frame(),
                        .Length = replay_.Length(),
                        .FirstGameFrame = firstGameFrame_,
                        .Read = replay_.ScoutedTo(),
                        .Speed = speed_.Label(),
                        .Paused = paused_ && !replay_.Ended(),
                        .Following = follow_};
  if (replay_.Ended()) timeline.Speed = "End";
  for (int player = 1; player <= kLastPlayer; ++player) {
    const int64_t fall = replay_.Falls()[static_cast<size_t>(player)];
    if (fall > 0) timeline.Falls.push_back({fall, game.Players[static_cast<size_t>(player)].MainColour});
  }
  // Opaque and marked on the surface: the next frame's clear takes it away with the rest.
  DrawTimeline(picture_->Screen, timeline);
}

bool Viewer::RunScriptLines(int64_t viewerFrame) {
  if (options_.Controls == nullptr) return true;
  const int64_t frame = viewerFrame + options_.ControlsFrameOffset;
  const auto& events = options_.Controls->Events;
  bool goOn = true;
  while (nextLine_ < events.size() && events[nextLine_].Frame <= frame) {
    const ScriptEvent& event = events[nextLine_++];
    if (event.Frame != frame) continue;
    std::string error;
    bool written = true;
    if (event.Verb == ScriptVerb::Dump) written = WriteDump(replay_.GameState(), event.File, error);
    if (event.Verb == ScriptVerb::Screenshot) written = WriteScreenshot(*picture_, event.File, error);
    if (event.Verb == ScriptVerb::Quit) goOn = false;
    if (!written) {
      std::cerr << "vectorfront: " << error << "\n";
      ++writeFailures_;
    }
  }
  return goOn;
}

ReplayViewerOutcome Viewer::Run() {
  if (options_.ReadAheadFirst) {
    while (replay_.Scout(1000)) {
    }
  }
  Compose();
  platform_.Present(picture_->Screen.Pixels);
  uint32_t lastTick = platform_.Ticks();
  ViewerEnd end = ViewerEnd::Frames;
  while (options_.MaxFrames < 0 || frame_ < options_.MaxFrames) {
    if (!platform_.PumpMessages()) {
      end = ViewerEnd::Closed;
      break;
    }
    const uint32_t now = platform_.Ticks();
    if (now - lastTick < kTickMs) {
      platform_.WaitUntil(lastTick + kTickMs);
      continue;
    }
    lastTick = now;
    ++frame_;
    platform_.BeginFrame(frame_);
    ReadInput();
    if (quit_) {
      end = ViewerEnd::Escape;
      break;
    }
    if (takeOver_) {
      end = ViewerEnd::TakeOver;
      break;
    }
    Play();
    Compose();
    platform_.Present(picture_->Screen.Pixels);
    if (!RunScriptLines(frame_)) {
      end = ViewerEnd::Quit;
      break;
    }
    if (!options_.ReadAheadFirst) ReadAhead();
  }
  ReplayViewerOutcome outcome;
  outcome.End = end;
  outcome.ViewerFrames = frame_;
  outcome.Frame = replay_.Frame();
  Game& game = replay_.GameState();
  if (takeOver_) {
    outcome.TakeOver = true;
    outcome.TakeOverSave = SaveGameBytes(game);
  }
  std::string error;
  if (!options_.DumpFile.empty() && !WriteDump(game, options_.DumpFile, error)) {
    std::cerr << "vectorfront: " << error << "\n";
    ++writeFailures_;
  }
  if (!options_.ScreenshotFile.empty() && !WriteScreenshot(*picture_, options_.ScreenshotFile, error)) {
    std::cerr << "vectorfront: " << error << "\n";
    ++writeFailures_;
  }
  outcome.Status = writeFailures_ > 0 ? 1 : 0;
  return outcome;
}

}  // namespace

ReplayViewerOutcome RunReplayViewer(Platform& platform, const ReplayViewerOptions& options) {
  Viewer viewer(platform, options);
  return viewer.Run();
}

int ExportReplayFrames(const Script& recording, std::string_view loadBytes, const std::string& folder, int64_t from,
                       int64_t to, std::ostream& err) {
  ReplayRun run(recording, loadBytes);
  const auto picture = std::make_unique<View>();
  // The pictures as play showed them, the player's aids over the game included.
  picture->Interface = true;
  run.DrawInto(picture.get());  // the minimap shown as the recording's F2 left it
  int status = 0;
  while (!run.Ended() && run.Frame() < to) {
    run.Step();
    if (run.Frame() < from) continue;
    char name[32];
    std::snprintf(name, sizeof name, "/%06lld.png", static_cast<long long>(run.Frame()));
    std::string error;
    if (!WriteScreenshot(*picture, folder + name, error)) {
      err << "vectorfront: " << error << "\n";
      return 1;
    }
  }
  if (run.Frame() < to) {
    err << "vectorfront: --frames-out: the recording ends at frame " << run.Frame() << "; frames "
        << std::max(from, run.Frame() + 1) << ".." << to << " were not written\n";
  }
  return status;
}
