// The drawing primitives at the rate a late-game frame issues them. Every shape is named
// Shape/ours; where SDL2_gfx is installed, primitives_gfx_bench.cpp draws the same shapes as
// Shape/sdl2_gfx on an SDL surface of the same size and pixel format (SDL's software renderer
// writes the surface's pixels, as ours write the framebuffer's). The shapes wander over and a
// little beyond the surface, so both sides clip. Run with
// --benchmark_enable_random_interleaving=true and a few repetitions on a busy machine, and
// compare the medians.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/primitive_shapes.h"
#include "render/primitives.h"
#include "render/text.h"

namespace {

using namespace vfbench;

// Our framebuffer.
struct Ours {
  std::unique_ptr<Surface> surface = std::make_unique<Surface>();
};

template <typename Draw>
void RunOurs(benchmark::State& state, Draw draw) {
  Ours ours;
  int i = 0;
  for (auto _ : state) draw(*ours.surface, i++);
  benchmark::DoNotOptimize(ours.surface->Pixels.data());
}

// Lines of width 1 and 3.
void BM_Line_Ours(benchmark::State& state) {
  const auto width = static_cast<uint8_t>(state.range(0));
  RunOurs(state, [width](Surface& surface, int i) {
    const LineShape line = LineOf(i);
    DrawLine(surface, {.X1 = line.x1, .Y1 = line.y1, .X2 = line.x2, .Y2 = line.y2, .Colour = kColour,
        .Width = width});
  });
}

BENCHMARK(BM_Line_Ours)->Name("Line/ours")->ArgName("width")->Arg(1)->Arg(3);

// Filled quads with their outline: a unit's hull (scale 1) and a large shape (scale 8).
void BM_FilledQuad_Ours(benchmark::State& state) {
  const auto scale = static_cast<float>(state.range(0));
  RunOurs(state, [scale](Surface& surface, int i) {
    const std::array<Vec3, 4> points = QuadOf(i, scale);
    DrawPolygon(surface, 4, points.data(), 1, kColour, true, kFillColour);
  });
}

BENCHMARK(BM_FilledQuad_Ours)->Name("FilledQuad/ours")->ArgName("scale")->Arg(1)->Arg(8);

// Ellipse outlines (width 1), as rings and cursors draw them.
void BM_Ellipse_Ours(benchmark::State& state) {
  const auto size = static_cast<int16_t>(state.range(0));
  RunOurs(state, [size](Surface& surface, int i) {
    DrawEllipse(surface, {.X = Column(i), .Y = Row(i), .Size = size, .Width = 1, .Colour = kColour,
        .Aspect = kEllipseAspect});
  });
}

BENCHMARK(BM_Ellipse_Ours)->Name("Ellipse/ours")->ArgName("size")->Arg(12)->Arg(200);

// Filled ellipses with their outline, as discs and meteors draw them.
void BM_FilledEllipse_Ours(benchmark::State& state) {
  const auto size = static_cast<int16_t>(state.range(0));
  RunOurs(state, [size](Surface& surface, int i) {
    DrawEllipse(surface, {.X = Column(i), .Y = Row(i), .Size = size, .Width = 1, .Colour = kColour,
        .Aspect = kEllipseAspect, .Filled = true, .FillColour = kFillColour});
  });
}

BENCHMARK(BM_FilledEllipse_Ours)->Name("FilledEllipse/ours")->ArgName("size")->Arg(12)->Arg(200);

// 2 x 2 blocks: quark deposits, experience dots, projectiles.
void BM_Block_Ours(benchmark::State& state) {
  RunOurs(state, [](Surface& surface, int i) { DrawBlock(surface, Column(i), Row(i), 2, kColour); });
}

BENCHMARK(BM_Block_Ours)->Name("Block/ours");

// One line of text of 21 characters, 8 pixels high; glyphs are cached before timing on both sides.
void BM_Text_Ours(benchmark::State& state) {
  Ours ours;
  DrawText(*ours.surface, kText, 0, 0, kColour, kTextPoints, 0);
  int i = 0;
  for (auto _ : state) {
    DrawText(*ours.surface, kText, Column(i), Row(i), kColour, kTextPoints, 0);
    ++i;
  }
  benchmark::DoNotOptimize(ours.surface->Pixels.data());
}

BENCHMARK(BM_Text_Ours)->Name("Text/ours");

// The game's own compound shape, with no counterpart: a model polygon and its ground shadow.
void BM_ShadowedQuad(benchmark::State& state) {
  RunOurs(state, [](Surface& surface, int i) {
    const float x = Column(i);
    const float y = Row(i);
    const std::array<Vec3, 4> points{{{x, y, y + 12}, {x + 14, y + 3, y + 15}, {x + 12, y + 16, y + 28},
                                      {x - 2, y + 12, y + 24}}};
    DrawShadowedPolygon(surface, 0x0E1506, 4, points.data(), 1, 0xFFFFFF, true, 0x808080);
  });
}

BENCHMARK(BM_ShadowedQuad);

}  // namespace
