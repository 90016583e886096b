// The drawing primitives at the rate a late-game frame issues them, each side by side with
// SDL2_gfx drawing the same shape on an SDL surface of the same size and pixel format (SDL's
// software renderer writes the surface's pixels, as ours write the framebuffer's). Every pair is
// named Shape/ours and Shape/sdl2_gfx; the shapes wander over and a little beyond the surface, so
// both sides clip. Run with --benchmark_enable_random_interleaving=true and a few repetitions on
// a busy machine, and compare the medians.
#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "render/primitives.h"
#include "render/text.h"
#include "world/math.h"

namespace {

constexpr uint32_t kColour = 0xE0C0A0;  // 0x00BBGGRR
constexpr uint32_t kFillColour = 0x406080;
constexpr uint8_t Red(uint32_t colour) { return static_cast<uint8_t>(colour & 0xFF); }
constexpr uint8_t Green(uint32_t colour) { return static_cast<uint8_t>((colour >> 8) & 0xFF); }
constexpr uint8_t Blue(uint32_t colour) { return static_cast<uint8_t>((colour >> 16) & 0xFF); }

// A point that wanders over and a little beyond the surface as i grows.
int16_t Column(int i) { return static_cast<int16_t>((i * 37) % 900 - 50); }
int16_t Row(int i) { return static_cast<int16_t>((i * 53) % 700 - 50); }

// The shape of iteration i, the same for both sides.
struct LineShape {
  int16_t x1, y1, x2, y2;
};
LineShape LineOf(int i) {
  return {Column(i), Row(i), static_cast<int16_t>(Column(i + 1) / 8 + Column(i)),
          static_cast<int16_t>(Row(i + 3) / 8 + Row(i))};
}

// A quad like a unit model's hull, scaled: size 1 is about 15 pixels across.
std::array<Vec3, 4> QuadOf(int i, float scale) {
  const float x = Column(i);
  const float y = Row(i);
  return {{{x, y, 0}, {x + 14 * scale, y + 3 * scale, 0}, {x + 12 * scale, y + 16 * scale, 0},
           {x - 2 * scale, y + 12 * scale, 0}}};
}

// The box of DrawEllipse with aspect 0.5: half-width size / 2, half-height round(floor(size / 2) / 2).
int16_t HalfWidth(int16_t size) { return static_cast<int16_t>(size / 2); }
int16_t HalfHeight(int16_t size) { return RoundToInt16(Floor(size * 0.5) / 2.0); }
constexpr float kEllipseAspect = 0.5f;

const std::string kText = "Construction Complete";
constexpr uint8_t kTextPoints = 6;  // 8 pixels at 96 dots per inch, the size of SDL2_gfx's font

// Our framebuffer.
struct Ours {
  std::unique_ptr<Surface> surface = std::make_unique<Surface>();
};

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
void RunOurs(benchmark::State& state, Draw draw) {
  Ours ours;
  int i = 0;
  for (auto _ : state) draw(*ours.surface, i++);
  benchmark::DoNotOptimize(ours.surface->Pixels.data());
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

// Lines of width 1 and 3.
void BM_Line_Ours(benchmark::State& state) {
  const auto width = static_cast<uint8_t>(state.range(0));
  RunOurs(state, [width](Surface& surface, int i) {
    const LineShape line = LineOf(i);
    DrawLine(surface, line.x1, line.x2, line.y1, line.y2, kColour, width);
  });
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
BENCHMARK(BM_Line_Ours)->Name("Line/ours")->ArgName("width")->Arg(1)->Arg(3);
BENCHMARK(BM_Line_Gfx)->Name("Line/sdl2_gfx")->ArgName("width")->Arg(1)->Arg(3);

// Filled quads with their outline: a unit's hull (scale 1) and a large shape (scale 8).
void BM_FilledQuad_Ours(benchmark::State& state) {
  const auto scale = static_cast<float>(state.range(0));
  RunOurs(state, [scale](Surface& surface, int i) {
    const std::array<Vec3, 4> points = QuadOf(i, scale);
    DrawPolygon(surface, 4, points.data(), 1, kColour, -1, kFillColour);
  });
}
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
BENCHMARK(BM_FilledQuad_Ours)->Name("FilledQuad/ours")->ArgName("scale")->Arg(1)->Arg(8);
BENCHMARK(BM_FilledQuad_Gfx)->Name("FilledQuad/sdl2_gfx")->ArgName("scale")->Arg(1)->Arg(8);

// Ellipse outlines (width 1), as rings and cursors draw them.
void BM_Ellipse_Ours(benchmark::State& state) {
  const auto size = static_cast<int16_t>(state.range(0));
  RunOurs(state, [size](Surface& surface, int i) {
    DrawEllipse(surface, Column(i), Row(i), size, 1, kColour, kEllipseAspect, 0, 0);
  });
}
void BM_Ellipse_Gfx(benchmark::State& state) {
  const auto size = static_cast<int16_t>(state.range(0));
  RunGfx(state, [size](SDL_Renderer* renderer, int i) {
    ellipseRGBA(renderer, Column(i), Row(i), HalfWidth(size), HalfHeight(size), Red(kColour), Green(kColour),
                Blue(kColour), 255);
  });
}
BENCHMARK(BM_Ellipse_Ours)->Name("Ellipse/ours")->ArgName("size")->Arg(12)->Arg(200);
BENCHMARK(BM_Ellipse_Gfx)->Name("Ellipse/sdl2_gfx")->ArgName("size")->Arg(12)->Arg(200);

// Filled ellipses with their outline, as discs and meteors draw them.
void BM_FilledEllipse_Ours(benchmark::State& state) {
  const auto size = static_cast<int16_t>(state.range(0));
  RunOurs(state, [size](Surface& surface, int i) {
    DrawEllipse(surface, Column(i), Row(i), size, 1, kColour, kEllipseAspect, -1, kFillColour);
  });
}
void BM_FilledEllipse_Gfx(benchmark::State& state) {
  const auto size = static_cast<int16_t>(state.range(0));
  RunGfx(state, [size](SDL_Renderer* renderer, int i) {
    filledEllipseRGBA(renderer, Column(i), Row(i), HalfWidth(size), HalfHeight(size), Red(kFillColour),
                      Green(kFillColour), Blue(kFillColour), 255);
    ellipseRGBA(renderer, Column(i), Row(i), HalfWidth(size), HalfHeight(size), Red(kColour), Green(kColour),
                Blue(kColour), 255);
  });
}
BENCHMARK(BM_FilledEllipse_Ours)->Name("FilledEllipse/ours")->ArgName("size")->Arg(12)->Arg(200);
BENCHMARK(BM_FilledEllipse_Gfx)->Name("FilledEllipse/sdl2_gfx")->ArgName("size")->Arg(12)->Arg(200);

// 2 x 2 blocks: quark deposits, experience dots, projectiles.
void BM_Block_Ours(benchmark::State& state) {
  RunOurs(state, [](Surface& surface, int i) { DrawBlock(surface, Column(i), Row(i), 2, kColour); });
}
void BM_Block_Gfx(benchmark::State& state) {
  RunGfx(state, [](SDL_Renderer* renderer, int i) {
    // DrawBlock of size 2 covers x..x+1 and y..y+1.
    boxRGBA(renderer, Column(i), Row(i), static_cast<Sint16>(Column(i) + 1), static_cast<Sint16>(Row(i) + 1),
            Red(kColour), Green(kColour), Blue(kColour), 255);
  });
}
BENCHMARK(BM_Block_Ours)->Name("Block/ours");
BENCHMARK(BM_Block_Gfx)->Name("Block/sdl2_gfx");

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
BENCHMARK(BM_Text_Ours)->Name("Text/ours");
BENCHMARK(BM_Text_Gfx)->Name("Text/sdl2_gfx");

// The game's own compound shape, with no counterpart: a model polygon and its ground shadow.
void BM_ShadowedQuad(benchmark::State& state) {
  RunOurs(state, [](Surface& surface, int i) {
    const float x = Column(i);
    const float y = Row(i);
    const std::array<Vec3, 4> points{{{x, y, y + 12}, {x + 14, y + 3, y + 15}, {x + 12, y + 16, y + 28},
                                      {x - 2, y + 12, y + 24}}};
    DrawShadowedPolygon(surface, 0x0E1506, 4, points.data(), 1, 0xFFFFFF, -1, 0x808080);
  });
}
BENCHMARK(BM_ShadowedQuad);

}  // namespace
