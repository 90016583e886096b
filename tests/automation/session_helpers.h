// Runs a headless game from script text the way the program does, for the tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "automation/interface_platform.h"
#include "automation/recorder.h"
#include "automation/script.h"
#include "automation/scripted_platform.h"
#include "automation/session.h"
#include "automation/state_dump.h"
#include "platform/headless_platform.h"
#include "render/view.h"
#include "shell/game.h"
#include "shell/scenario.h"

struct SessionResult {
  uint64_t Hash = 0;
  int64_t Frames = 0;
  std::string Recording;  // the session as a script, when recorded
};

// `frames` < 0: until the script quits. `onFrame` runs after every frame. Without `draw` the
// frames run the rules alone.
inline SessionResult RunScriptedSession(const std::string& text, int64_t frames, bool record = false,
                                        const std::function<void(Game&, int64_t)>& onFrame = {},
                                        bool draw = true) {
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, "session", script, error)) << error;
  HeadlessPlatform headless(script.Seed ? std::optional<double>(0.0) : std::nullopt);
  ScriptedPlatform scripted(headless, script);
  RecordingPlatform recorder(scripted);
  Platform& inner = record ? static_cast<Platform&>(recorder) : scripted;
  auto game = std::make_unique<Game>();
  View view;
  view.Interface = true;
  InterfacePlatform platform(inner, *game, &view, !script.MinimapOff);
  const uint32_t seed = StartSession(*game, platform, script.Seed, script.Autoplay || script.StressUnits > 0);
  if (script.Difficulties) game->Difficulties = *script.Difficulties;
  if (script.StressUnits > 0) CreateStressScenario(*game, script.StressUnits);
  SetUpRecordedSeats(*game, script);
  AutomationObserver observer(script);
  observer.ShowView(&view);
  observer.PlayingSeed(seed);
  observer.OnFrame = onFrame;
  RunMainLoop(*game, draw ? &view : nullptr, &observer, frames);
  SessionResult result;
  result.Hash = StateHash(*game);
  result.Frames = game->FramesRun;
  if (record) result.Recording = recorder.ScriptText(seed, game->FramesRun, "");
  return result;
}
