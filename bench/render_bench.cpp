// Frame rendering and effect stepping: the initial scenario, the stress starts of 1000, 3000 and
// 10000 units a player after a few seconds of play, and a busy late-game scene with a few
// hundred units of mixed types, a full spark table, rings, beams, arc sets and debris. Only the
// drawing is timed: the simulation of the stress games is timed by the simulation benchmarks.
#include <benchmark/benchmark.h>

#include <iterator>
#include <map>
#include <memory>

#include "control/data_feed.h"
#include "world/camera.h"
#include "render/effect_drawing.h"
#include "sim/effects.h"
#include "render/frame_renderer.h"
#include "render/info_panel.h"
#include "automation/session.h"
#include "platform/headless_platform.h"
#include "shell/frame.h"
#include "render/view.h"
#include "shell/game.h"
#include "shell/scenario.h"
#include "shell/startup.h"
#include "world/lifecycle.h"
#include "world/tables.h"

namespace {

constexpr uint32_t kSeed = 12345;

std::unique_ptr<Game> InitialScenario() {
  auto game = std::make_unique<Game>();
  StartUp(*game, kSeed);
  return game;
}

// A world point in view, spread over the screen by i.
Vec3 InViewPoint(const Game& game, int i, float altitude) {
  const float x = static_cast<float>(game.CameraX + 20 + (i * 37) % 760);
  const float y = static_cast<float>(game.CameraY + 40 + (i * 53) % 900);
  return Vec3{x, y, altitude};
}

// Every effect table full, everything in view and long-lived, so that a benchmark loop of a few
// hundred frames keeps the scene busy.
void FillEffects(Game& game) {
  while (game.ChunkUpperBound < kChunkTableLimit) RaiseChunkTable(game);
  game.ChunkTableFull = 0;
  for (size_t i = 0; i < game.Chunks.size(); ++i) {
    Spark& spark = game.Chunks[i];
    spark = Spark{};
    spark.Position = InViewPoint(game, static_cast<int>(i), 20.0f + static_cast<float>(i % 50));
    spark.Velocity = Vec3{0.1f, -0.1f, 0.0f};
    spark.Colour = 0xFFFFFF;
    spark.ColourStep = 0x000101;
    spark.Life = 255;
    spark.InUse = -1;
  }
  for (int i = 0; i <= kRingLastSlot; ++i) {
    SpawnRing(game, InViewPoint(game, i * 7, 10.0f), 0.05f, 0xFF4400, 255, 5.0f + static_cast<float>(i % 20));
  }
  for (int i = 0; i <= kBeamLastSlot; ++i) {
    SpawnBeam(game, InViewPoint(game, i * 11, 5.0f), InViewPoint(game, i * 11 + 3, 40.0f),
              {.Colour = 0xFFFFFF, .FadeStep = 0.001f, .Life = 255, .BeamStyle = 3, .Segments = 30,
               .EndColour = 0x903010, .Jitter = 5});
  }
  for (int i = 0; i <= kArcSetLastSlot; ++i) {
    SpawnArcs(game, InViewPoint(game, i * 13, 30.0f),
              {.Count = 6, .Size = 40.0f, .Width = 1.0f, .Colour = 0xFFFF00, .TipColour = 0x404000, .Life = 255.0f,
               .FadeStep = 0.001f});
  }
  for (int i = 0; i <= kDebrisLastSlot; ++i) {
    const int16_t k = SpawnDebris(game, InViewPoint(game, i * 17, 60.0f), 3.0f + static_cast<float>(i % 4), 4.0f, 0x96A6A6);
    game.Debris[static_cast<size_t>(k)].Life = 30000;
    StepDebris(game, k);
  }
}

std::unique_ptr<Game> BusyScene() {
  auto game = InitialScenario();
  View view;
  // Mixed unit types of all three players, in view; aircraft above the ground.
  const uint8_t types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
  for (int i = 0; i < 400; ++i) {
    const uint8_t type = types[i % std::size(types)];
    const auto owner = static_cast<uint8_t>(1 + i % 3);
    const int16_t unit = SpawnUnit(*game, type, InViewPoint(*game, i, 0.0f), owner);
    if (unit >= 1) game->Units[static_cast<size_t>(unit)].Heading = static_cast<int16_t>((i * 29) % 360);
  }
  FillEffects(*game);
  OpenDataFeed(*game, 1);
  return game;
}

void BM_RenderInitialScenario(benchmark::State& state) {
  auto game = InitialScenario();
  View view;
  for (auto _ : state) {
    RenderFrame(*game, view);
    benchmark::DoNotOptimize(view.Screen.Pixels.data());
  }
}
BENCHMARK(BM_RenderInitialScenario)->Unit(benchmark::kMicrosecond);

// A seeded stress game as `--headless --scenario stress:N` plays it, run for a few seconds of
// game time so that the crowds move, shoot and burn. Made once per size for the whole run.
struct StressGame {
  HeadlessPlatform platform{0.0};
  std::unique_ptr<Game> game = std::make_unique<Game>();
};
constexpr int64_t kStressWarmUpFrames = 100;

Game& StressScene(int32_t unitsPerPlayer) {
  static std::map<int32_t, std::unique_ptr<StressGame>> scenes;
  auto& scene = scenes[unitsPerPlayer];
  if (!scene) {
    scene = std::make_unique<StressGame>();
    StartSession(*scene->game, scene->platform, 7, true);
    CreateStressScenario(*scene->game, unitsPerPlayer);
    RunMainLoop(*scene->game, nullptr, nullptr, kStressWarmUpFrames);
  }
  return *scene->game;
}

void BM_RenderStress(benchmark::State& state) {
  Game& game = StressScene(static_cast<int32_t>(state.range(0)));
  View view;
  for (auto _ : state) {
    RenderFrame(game, view);
    benchmark::DoNotOptimize(view.Screen.Pixels.data());
  }
  int units = 0;
  int inView = 0;
  for (const Unit& unit : game.Units) {
    Vec3 screen;
    units += unit.InUse != 0 ? 1 : 0;
    inView += unit.InUse != 0 && ProjectPosition(game, unit.Position, screen) ? 1 : 0;
  }
  int projectiles = 0;
  for (const Projectile& projectile : game.Projectiles) projectiles += projectile.Active != 0 ? 1 : 0;
  state.counters["units"] = units;
  state.counters["in_view"] = inView;
  state.counters["projectiles"] = projectiles;
}
BENCHMARK(BM_RenderStress)->ArgName("units_per_player")->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RenderBusyScene(benchmark::State& state) {
  auto game = BusyScene();
  View view;
  for (auto _ : state) {
    RenderFrame(*game, view);
    benchmark::DoNotOptimize(view.Screen.Pixels.data());
  }
  int units = 0;
  for (const Unit& unit : game->Units) units += unit.InUse != 0 ? 1 : 0;
  state.counters["units"] = units;
  state.counters["sparks"] = static_cast<double>(game->Chunks.size());
}
BENCHMARK(BM_RenderBusyScene)->Unit(benchmark::kMicrosecond);

void BM_StepEffectsBusy(benchmark::State& state) {
  auto game = BusyScene();
  View view;
  int frames = 0;
  for (auto _ : state) {
    StepEffects(*game);
    if (++frames == 200) {  // refill before the effects run out
      state.PauseTiming();
      FillEffects(*game);
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_StepEffectsBusy)->Unit(benchmark::kMicrosecond);

// The information panel alone, on an aircraft that tracks a target in view.
void BM_DrawDataFeed(benchmark::State& state) {
  auto game = BusyScene();
  View view;
  const int16_t unit = game->DataFeedUnit;
  for (auto _ : state) {
    DrawDataFeed(*game, view, unit);
    benchmark::DoNotOptimize(view.Screen.Pixels.data());
  }
  state.counters["texts"] = view.DataFeedTextCount;
}
BENCHMARK(BM_DrawDataFeed)->Unit(benchmark::kMicrosecond);

// Drawing every effect of the full tables, as the renderer does: project, then draw.
void BM_DrawEffectsBusy(benchmark::State& state) {
  auto game = BusyScene();
  View view;
  for (auto _ : state) {
    for (size_t i = 0; i < game->Chunks.size(); ++i) {
      if (game->Chunks[i].InUse != 0 && ProjectPosition(*game, game->Chunks[i].Position, view.TempVec)) {
        DrawSpark(*game, view, static_cast<int16_t>(i));
      }
    }
    for (int i = 0; i <= kRingLastSlot; ++i) {
      if (ProjectPosition(*game, game->Rings[i].Centre, view.TempVec)) DrawRing(*game, view, static_cast<int16_t>(i));
    }
    for (int i = 0; i <= kBeamLastSlot; ++i) {
      if (ProjectPosition(*game, game->Beams[i].Start, view.TempVec)) DrawBeam(*game, view, static_cast<int16_t>(i));
    }
    for (int i = 0; i <= kArcSetLastSlot; ++i) {
      if (ProjectPosition(*game, game->Arcs[i].Centre, view.TempVec)) DrawArcs(*game, view, static_cast<int16_t>(i));
    }
    for (int i = 0; i <= kDebrisLastSlot; ++i) {
      if (ProjectPosition(*game, game->Debris[i].Position, view.TempVec)) DrawDebris(*game, view, static_cast<int16_t>(i));
    }
    benchmark::DoNotOptimize(view.Screen.Pixels.data());
  }
}
BENCHMARK(BM_DrawEffectsBusy)->Unit(benchmark::kMicrosecond);

// The worst case of the lowest-free-slot search: 300 trail sparks a frame into a spark table
// whose lowest free slot is at 900 of 1000.
void BM_TrailSparksNearlyFullTable(benchmark::State& state) {
  auto game = BusyScene();
  View view;
  for (size_t i = 900; i < game->Chunks.size(); ++i) game->Chunks[i].InUse = 0;
  const Vec3 origin = InViewPoint(*game, 5, 10.0f);
  for (auto _ : state) {
    for (int trail = 0; trail < 300; ++trail) {
      SpawnBurst(*game, origin, {.Speed = 0.2f, .Count = 3, .Colour = 0x00FFFF, .ColourStep = 0x000805, .Life = 30});
      game->Chunks[900].InUse = 0;
    }
  }
}
BENCHMARK(BM_TrailSparksNearlyFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace
