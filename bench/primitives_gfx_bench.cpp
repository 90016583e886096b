// SDL2_gfx drawing the shapes of primitives_bench.cpp, as the yardstick for our primitives: the
// same shapes, colours and sizes on an SDL surface of the framebuffer's size and layout. Built only
// where SDL2_gfx is installed; the game never links it.
#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

#include "bench/primitive_shapes.h"

namespace {

using namespace vfbench;

// An SDL surface of the same size and layout (SDL_PIXELFORMAT_XBGR8888 is 0x00BBGGRR) with the
// software renderer that SDL2_gfx draws through.
struct Gfx {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Gfx() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_XBGR8888);
    if (surface != nullptr) renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) std::fprintf(stderr, "SDL2_gfx side: %s\n", SDL_GetError());
  }
  ~Gfx() {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  Gfx(const Gfx&) = delete;
  Gfx& operator=(const Gfx&) = delete;
  // Pixels are written before the next shape, as ours are.
  void Flush() const { SDL_RenderFlush(renderer); }
};

// One renderer for the whole run: SDL2_gfx keeps its glyph textures in a cache of its own, made
// with the first renderer that draws text, and a second renderer could not use them.
Gfx& SharedGfx() {
  static Gfx gfx;
  return gfx;
}

template <typename Draw>
void RunGfx(benchmark::State& state, Draw draw) {
  Gfx& gfx = SharedGfx();
  if (gfx.renderer == nullptr) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    draw(gfx.renderer, i++);
    gfx.Flush();
  }
  benchmark::DoNotOptimize(gfx.surface->pixels);
}

void BM_Line_Gfx(benchmark::State& state) {
  const auto width = static_cast<uint8_t>(state.range(0));
  RunGfx(state, [width](SDL_Renderer* renderer, int i) {
    const LineShape line = LineOf(i);
    if (width == 1) {
      lineRGBA(renderer, line.x1, line.y1, line.x2, line.y2, Red(kColour), Green(kColour), Blue(kColour), 255);
    } else {
      thickLineRGBA(renderer, line.x1, line.y1, line.x2, line.y2, width, Red(kColour), Green(kColour), Blue(kColour),
                    255);
    }
  });
}

BENCHMARK(BM_Line_Gfx)->Name("Line/sdl2_gfx")->ArgName("width")->Arg(1)->Arg(3);

void BM_FilledQuad_Gfx(benchmark::State& state) {
  const auto scale = static_cast<float>(state.range(0));
  RunGfx(state, [scale](SDL_Renderer* renderer, int i) {
    const std::array<Vec3, 4> points = QuadOf(i, scale);
    std::array<Sint16, 4> vx{}, vy{};
    for (size_t k = 0; k < 4; ++k) {
      vx[k] = RoundToInt16(points[k].x);
      vy[k] = RoundToInt16(points[k].y);
    }
    filledPolygonRGBA(renderer, vx.data(), vy.data(), 4, Red(kFillColour), Green(kFillColour), Blue(kFillColour), 255);
    polygonRGBA(renderer, vx.data(), vy.data(), 4, Red(kColour), Green(kColour), Blue(kColour), 255);
  });
}

BENCHMARK(BM_FilledQuad_Gfx)->Name("FilledQuad/sdl2_gfx")->ArgName("scale")->Arg(1)->Arg(8);

void BM_Ellipse_Gfx(benchmark::State& state) {
  const auto size = static_cast<int16_t>(state.range(0));
  RunGfx(state, [size](SDL_Renderer* renderer, int i) {
    ellipseRGBA(renderer, Column(i), Row(i), HalfWidth(size), HalfHeight(size), Red(kColour), Green(kColour),
                Blue(kColour), 255);
  });
}

BENCHMARK(BM_Ellipse_Gfx)->Name("Ellipse/sdl2_gfx")->ArgName("size")->Arg(12)->Arg(200);

void BM_FilledEllipse_Gfx(benchmark::State& state) {
  const auto size = static_cast<int16_t>(state.range(0));
  RunGfx(state, [size](SDL_Renderer* renderer, int i) {
    filledEllipseRGBA(renderer, Column(i), Row(i), HalfWidth(size), HalfHeight(size), Red(kFillColour),
                      Green(kFillColour), Blue(kFillColour), 255);
    ellipseRGBA(renderer, Column(i), Row(i), HalfWidth(size), HalfHeight(size), Red(kColour), Green(kColour),
                Blue(kColour), 255);
  });
}

BENCHMARK(BM_FilledEllipse_Gfx)->Name("FilledEllipse/sdl2_gfx")->ArgName("size")->Arg(12)->Arg(200);

void BM_Block_Gfx(benchmark::State& state) {
  RunGfx(state, [](SDL_Renderer* renderer, int i) {
    // DrawBlock of size 2 covers x..x+1 and y..y+1.
    boxRGBA(renderer, Column(i), Row(i), static_cast<Sint16>(Column(i) + 1), static_cast<Sint16>(Row(i) + 1),
            Red(kColour), Green(kColour), Blue(kColour), 255);
  });
}

BENCHMARK(BM_Block_Gfx)->Name("Block/sdl2_gfx");

void BM_Text_Gfx(benchmark::State& state) {
  Gfx& gfx = SharedGfx();
  if (gfx.renderer == nullptr) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  stringRGBA(gfx.renderer, 0, 0, kText.c_str(), Red(kColour), Green(kColour), Blue(kColour), 255);
  gfx.Flush();
  int i = 0;
  for (auto _ : state) {
    stringRGBA(gfx.renderer, Column(i), Row(i), kText.c_str(), Red(kColour), Green(kColour), Blue(kColour), 255);
    gfx.Flush();
    ++i;
  }
  benchmark::DoNotOptimize(gfx.surface->pixels);
}

BENCHMARK(BM_Text_Gfx)->Name("Text/sdl2_gfx");

}  // namespace
