// The drawing primitives at the rate a late-game frame issues them: lines, filled polygons with
// shadows, ellipses, blocks and text, spread over the surface and partly off it.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "render/primitives.h"
#include "render/text.h"
#include "world/math.h"

namespace {

// A point that wanders over and a little beyond the surface as i grows.
int16_t Column(int i) { return static_cast<int16_t>((i * 37) % 900 - 50); }
int16_t Row(int i) { return static_cast<int16_t>((i * 53) % 700 - 50); }

void BM_Line(benchmark::State& state) {
  auto surface = std::make_unique<Surface>();
  const auto width = static_cast<uint8_t>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    DrawLine(*surface, Column(i), Column(i + 1) / 8 + Column(i), Row(i), Row(i + 3) / 8 + Row(i), 0xFFFFFF, width);
    ++i;
  }
  benchmark::DoNotOptimize(surface->Pixels.data());
}
BENCHMARK(BM_Line)->Arg(1)->Arg(3);

void BM_ShadowedQuad(benchmark::State& state) {
  auto surface = std::make_unique<Surface>();
  int i = 0;
  for (auto _ : state) {
    const float x = Column(i);
    const float y = Row(i);
    const std::array<Vec3, 4> points{{{x, y, y + 12}, {x + 14, y + 3, y + 15}, {x + 12, y + 16, y + 28},
                                      {x - 2, y + 12, y + 24}}};
    DrawShadowedPolygon(*surface, 0x0E1506, 4, points.data(), 1, 0xFFFFFF, -1, 0x808080);
    ++i;
  }
  benchmark::DoNotOptimize(surface->Pixels.data());
}
BENCHMARK(BM_ShadowedQuad);

void BM_Ellipse(benchmark::State& state) {
  auto surface = std::make_unique<Surface>();
  const auto size = static_cast<int16_t>(state.range(0));
  int i = 0;
  for (auto _ : state) {
    DrawEllipse(*surface, Column(i), Row(i), size, 1, 0xFFFFFF, 0.5f, i & 1, 0x404040);
    ++i;
  }
  benchmark::DoNotOptimize(surface->Pixels.data());
}
BENCHMARK(BM_Ellipse)->Arg(12)->Arg(200);

void BM_Block(benchmark::State& state) {
  auto surface = std::make_unique<Surface>();
  int i = 0;
  for (auto _ : state) {
    DrawBlock(*surface, Column(i), Row(i), 2, 0xFFFFFF);
    ++i;
  }
  benchmark::DoNotOptimize(surface->Pixels.data());
}
BENCHMARK(BM_Block);

void BM_Text(benchmark::State& state) {
  auto surface = std::make_unique<Surface>();
  const std::string text = "Construction Complete";
  DrawText(*surface, text, 0, 0, 0xFFFFFF, 8, 16);  // the glyphs are cached before timing
  int i = 0;
  for (auto _ : state) {
    DrawText(*surface, text, Column(i), Row(i), 0x00FFFF, 8, 16);
    ++i;
  }
  benchmark::DoNotOptimize(surface->Pixels.data());
}
BENCHMARK(BM_Text);

}  // namespace
