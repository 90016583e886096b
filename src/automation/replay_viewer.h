// The replay viewer: a recording shown in the window with a timeline, speed control, jumps to
// any frame, a view that can follow any side, and a key that takes the game over from the frame
// shown. Also the export of a recording's pictures as numbered PNGs.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "automation/script.h"

class Platform;

struct ReplayViewerOptions {
  const Script* Recording = nullptr;  // what --record wrote; must outlive the viewer
  std::string LoadBytes;              // the save the recorded session started from, or empty
  bool LoadIsNewGame = false;         // that save is of a new game from the end screen as it began
  // The viewer's own script: its key, mouse and button lines act through `platform` as the
  // viewer's input (its frames are the viewer's frames); its dump, screenshot and quit lines are
  // done after that frame of the viewer (a screenshot shows the viewer's picture, timeline and all).
  const Script* Controls = nullptr;
  // The viewer's frame F is the Controls' frame F + ControlsFrameOffset (opened from the end
  // screen, the script's frames count on from the game's and the viewer's before).
  int64_t ControlsFrameOffset = 0;
  int64_t MaxFrames = -1;      // the viewer's frames to run; -1: until closed
  bool TakeOverAllowed = true;  // T plays on from the frame shown (not from the end screen's viewer)
  bool ReadAheadFirst = false;  // read the whole recording before the first frame (headless)
  std::string DumpFile, ScreenshotFile;  // written at exit, as in play
};

// How the viewer was left.
enum class ViewerEnd : uint8_t {
  Escape,    // the player left it
  Closed,    // the window's close button
  Quit,      // the script's quit line
  Frames,    // MaxFrames ran
  TakeOver,  // T: the game goes on from TakeOverSave
};

struct ReplayViewerOutcome {
  int Status = 0;              // 1 when a dump or screenshot could not be written
  ViewerEnd End = ViewerEnd::Escape;
  bool TakeOver = false;       // T was pressed: the game goes on from TakeOverSave
  std::string TakeOverSave;    // the game at the frame shown, as save bytes
  int64_t ViewerFrames = 0;    // frames the viewer ran
  int64_t Frame = 0;           // the recording's frame shown at exit
};

// Runs the viewer on `platform` (the window, or headless with a script) until Escape, the
// window's close button, the script's quit, MaxFrames, or T. The ways in: the command line's
// --replay, and R on the end screen with the recording of the game just played.
ReplayViewerOutcome RunReplayViewer(Platform& platform, const ReplayViewerOptions& options);

// Writes the pictures of frames `from`..`to` of the recording to FOLDER/NNNNNN.png (the frame
// number in six digits), headless. Frames past the recording's end are not written; says so on
// `err`. Returns the exit status: 0, or 1 when a picture could not be written.
int ExportReplayFrames(const Script& recording, std::string_view loadBytes, const std::string& folder, int64_t from,
                       int64_t to, std::ostream& err);
