// The sound's cost: mixing one frame's worth of audio (25 ms) with every voice busy, placing a
// battle's worth of sound events, and rendering the whole bank once at start-up.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "audio/mixer.h"
#include "audio/sound.h"
#include "audio/synth.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {

constexpr size_t kFrameSamples = kSampleRate / 40;  // one 25 ms frame

void BM_MixOneFrame(benchmark::State& state) {
  // Static, so the bank is built once, before the timed loop, and shared by the runs for both
  // voice counts.
  static const SoundBank bank = BuildSoundBank();
  Mixer mixer(bank);
  // Two values per sample, one for each stereo side.
  std::vector<int16_t> out(kFrameSamples * 2);
  const int voices = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int voice = 0; voice < voices; ++voice) {
      // The mixer lives through the whole run, so sounds end between passes; this tops the voices
      // up to the number asked for, and starts nothing while enough still play.
      if (mixer.ActiveVoices() < voices) {
        mixer.Start({.Sound = static_cast<uint16_t>(voice % kSoundCount), .Gain = 0.8f, .Pan = 0.3f});
      }
    }
    mixer.Mix(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixOneFrame)->Arg(1)->Arg(kVoiceCount);

void BM_PlaceBattleSounds(benchmark::State& state) {
  auto game = std::make_unique<Game>();
  StartUp(*game, 1);
  game->SoundOn = true;
  const int events = static_cast<int>(state.range(0));
  std::vector<SoundCue> cues;
  for (auto _ : state) {
    // Without this the events of earlier passes would pile up; clearing and emitting are timed
    // along with the placing.
    ClearSoundEvents(*game);
    for (int i = 0; i < events; ++i) {
      // Spreads the events over a 1200 by 1200 square: event 40 lands at 2280, 2920.
      const Vec3 where{static_cast<float>(2000 + (i * 37) % 1200), static_cast<float>(2000 + (i * 53) % 1200), 0};
      EmitSoundAt(*game, i % 3 == 0 ? SoundKind::Blast : SoundKind::WeaponFired, where, static_cast<uint8_t>(i % 3));
    }
    PlaceSounds(*game, cues);
    benchmark::DoNotOptimize(cues.data());
  }
}
BENCHMARK(BM_PlaceBattleSounds)->Arg(10)->Arg(300);

void BM_BuildSoundBank(benchmark::State& state) {
  // The bank's destruction is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(BuildSoundBank());
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
