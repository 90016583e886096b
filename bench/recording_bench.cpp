// What the recording that every game keeps in memory costs (the end screen's R replays it): one
// frame of a busy player's input through the recorder, against the same input read without it,
// over a 30-minute game (72,000 frames). The player moves the mouse in every frame, turns the
// wheel every 16th, changes a key every 6th and a button every 20th, and the time of day is read
// in every frame (the information panel open all game long). Counters: the recording's bytes per
// frame and for the whole game. And what R costs before the viewer's first frame: the whole
// game's recording written out as a script and read back.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>

#include "automation/recorder.h"
#include "automation/script.h"
#include "platform/platform.h"

namespace {

constexpr int64_t kGameFrames = 72'000;

// The busy player, as a platform: a fixed pattern of input, frame by frame.
class BusyPlayer : public Platform {
 public:
  bool PumpMessages() override { return true; }
  void Present(std::span<const uint32_t>) override {}
  uint32_t Ticks() override { return static_cast<uint32_t>(frame_ * 25); }
  void WaitUntil(uint32_t) override {}
  void BeginFrame(int64_t frame) override { frame_ = frame; }
  void ReadKeyboard(uint8_t (&keys)[256]) override {
    for (uint8_t& key : keys) key = 0;
    // Six keys in turn, each held for six frames.
    keys[30 + (frame_ / 6) % 6] = 0x80;
  }
  void ReadMouse(MouseReading& mouse) override {
    mouse = MouseReading{};
    mouse.Dx = static_cast<int32_t>(frame_ % 23) - 11;
    mouse.Dy = static_cast<int32_t>(frame_ % 17) - 8;
    mouse.Wheel = frame_ % 16 == 0 ? 1 : 0;
    mouse.Buttons[0] = (frame_ / 20) % 2 != 0 ? 0x80 : 0;
  }
  void ParkSystemCursor() override {}
  void ReleaseKeyboard() override {}
  double SecondsSinceMidnight() override { return 43'200.0 + static_cast<double>(frame_) * 0.025; }

 private:
  int64_t frame_ = 0;
};

// One frame's reading, as the game makes it.
void ReadFrame(Platform& platform, int64_t frame) {
  platform.BeginFrame(frame);
  uint8_t keys[256];
  platform.ReadKeyboard(keys);
  MouseReading mouse;
  platform.ReadMouse(mouse);
  benchmark::DoNotOptimize(platform.SecondsSinceMidnight());
  benchmark::DoNotOptimize(keys);
  benchmark::DoNotOptimize(mouse);
}

void BM_InputWithoutRecording(benchmark::State& state) {
  BusyPlayer player;
  int64_t frame = 0;
  for (auto _ : state) ReadFrame(player, ++frame);
}
BENCHMARK(BM_InputWithoutRecording)->Iterations(kGameFrames);

void BM_InputRecorded(benchmark::State& state) {
  BusyPlayer player;
  RecordingPlatform recorder(player);
  int64_t frame = 0;
  for (auto _ : state) ReadFrame(recorder, ++frame);
  const auto bytes = static_cast<double>(recorder.Events().size());
  state.counters["bytes_per_frame"] = bytes / static_cast<double>(frame);
  state.counters["MiB_30_minutes"] = bytes * static_cast<double>(kGameFrames) / static_cast<double>(frame) / (1 << 20);
}
BENCHMARK(BM_InputRecorded)->Iterations(kGameFrames);

void BM_RecordingHandedToViewer(benchmark::State& state) {
  BusyPlayer player;
  RecordingPlatform recorder(player);
  for (int64_t frame = 1; frame <= kGameFrames; ++frame) ReadFrame(recorder, frame);
  size_t events = 0;
  for (auto _ : state) {
    Script recording;
    std::string error;
    if (!ParseScript(recorder.ScriptText(7, kGameFrames, ""), "bench", recording, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(recording.Events.data());
    events = recording.Events.size();
  }
  // The lines as the viewer holds them while it is open.
  state.counters["parsed_MiB"] = static_cast<double>(events * sizeof(ScriptEvent)) / (1 << 20);
}
BENCHMARK(BM_RecordingHandedToViewer)->Unit(benchmark::kMillisecond);

}  // namespace
