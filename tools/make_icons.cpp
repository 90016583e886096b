// Draws the program's icon with the game's own primitives: a Plasma Tank in the human's colours,
// seen as on a production button, on a square of the battlefield's ground, and writes it as PNG
// files at the sizes a desktop's icon theme asks for.
//   vf_make_icons OUTPUT-FOLDER
// writes OUTPUT-FOLDER/hicolor/SIZExSIZE/apps/org.vectorfront.Vectorfront.png for every size.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "automation/png.h"
#include "control/players.h"
#include "world/camera.h"
#include "render/primitives.h"
#include "render/unit_drawing.h"
#include "render/view.h"
#include "shell/game.h"
#include "world/math.h"
#include "world/tables.h"
#include "world/unit_types.h"

namespace {

constexpr std::array<int, 7> kSizes{16, 24, 32, 48, 64, 128, 256};
constexpr uint32_t kGround = 0x2A4011;   // the battlefield's ground, 0x00BBGGRR
constexpr uint32_t kBorder = 0x0E1506;   // a dark frame, so the icon reads on light panels too
constexpr uint32_t kRing = 0xC8C8C8;     // the ring the game draws around a selection
constexpr int kSupersample = 2;          // drawn at twice the size, then averaged down

// Averages each kSupersample x kSupersample block of the drawn square into one pixel.
std::vector<uint32_t> Downscale(const Surface& surface, int size) {
  std::vector<uint32_t> icon(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<uint32_t, 3> sum{};
      for (int dy = 0; dy < kSupersample; ++dy) {
        for (int dx = 0; dx < kSupersample; ++dx) {
          const uint32_t pixel = surface.Pixels[static_cast<size_t>((y * kSupersample + dy) * kScreenWidth +
                                                                    x * kSupersample + dx)];
          for (int channel = 0; channel < 3; ++channel) sum[channel] += (pixel >> (8 * channel)) & 0xFF;
        }
      }
      uint32_t out = 0;
      constexpr uint32_t kSamples = kSupersample * kSupersample;
      for (int channel = 0; channel < 3; ++channel) {
        out |= ((sum[channel] + kSamples / 2) / kSamples) << (8 * channel);
      }
      icon[static_cast<size_t>(y * size + x)] = out;
    }
  }
  return icon;
}

struct Box {
  int Left = kScreenWidth, Top = kScreenHeight, Right = -1, Bottom = -1;
};

// The box of the pixels that differ from `background`.
Box DrawnBox(const Surface& surface, uint32_t background) {
  Box box;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (surface.Pixels[static_cast<size_t>(y * kScreenWidth + x)] == background) continue;
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x), std::max(box.Bottom, y)};
    }
  }
  return box;
}

void DrawTank(const Game& game, View& view, Vec3 centre, float scale) {
  Unit& tank = view.IconUnit;
  tank.UnitType = PlasmaTankType;
  tank.Owner = 1;
  tank.Heading = 315;  // nose up and to the right, as if leaving the core
  tank.InUse = 255;
  DrawUnitIcon(game, view, centre, scale);
}

void DrawIcon(const Game& game, View& view, int size) {
  const int side = size * kSupersample;
  Surface& surface = view.Screen;
  // The model's points are not centred on its position: draw it once to find its box, then again
  // scaled and moved so that the box fills most of the square.
  constexpr float kTrialScale = 4.0f;
  const Vec3 trialCentre{400, 300, 0};
  surface.Clear(0);
  DrawTank(game, view, trialCentre, kTrialScale);
  const Box box = DrawnBox(surface, 0);
  const float fit = 0.78f * static_cast<float>(side) /
                    static_cast<float>(std::max(box.Right - box.Left + 1, box.Bottom - box.Top + 1));
  const float middleX = static_cast<float>(box.Left + box.Right) / 2 - trialCentre.x;
  const float middleY = static_cast<float>(box.Top + box.Bottom) / 2 - trialCentre.y;
  const Vec3 centre{static_cast<float>(side) / 2 - middleX * fit, static_cast<float>(side) / 2 - middleY * fit, 0};

  surface.Clear(0);
  const int last = side - 1;
  // A frame of a few pixels, then the ground inside it.
  const int frame = std::max(1, side / 24);
  surface.FillRect(0, 0, last, last, kBorder);
  surface.FillRect(frame, frame, last - frame, last - frame, kGround);
  // The selection ring under the tank, in the view's oblique squash.
  const auto ringSize = static_cast<int16_t>(side * 3 / 4);
  DrawEllipse(surface, {.X = static_cast<int16_t>(side / 2), .Y = static_cast<int16_t>(side / 2), .Size = ringSize,
                        .Width = static_cast<uint8_t>(std::max(1, side / 96)), .Colour = kRing, .Aspect = 0.6f});
  DrawTank(game, view, centre, kTrialScale * fit);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vf_make_icons OUTPUT-FOLDER\n");
    return 2;
  }
  auto game = std::make_unique<Game>();
  CreateTables(*game);
  BuildTrigTables(*game);
  FillUnitTypes(*game);
  SetUpPlayers(*game);
  SetUpCamera(*game);  // the oblique view's scale; there is no core to look at
  auto view = std::make_unique<View>();
  for (const int size : kSizes) {
    DrawIcon(*game, *view, size);
    const std::vector<uint32_t> icon = Downscale(view->Screen, size);
    const std::string dimension = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "hicolor" / dimension / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string message;
    if (error || !WritePng((folder / "org.vectorfront.Vectorfront.png").string(), icon, size, size, message)) {
      std::fprintf(stderr, "vf_make_icons: cannot write %s: %s\n", folder.string().c_str(),
                   error ? error.message().c_str() : message.c_str());
      return 1;
    }
  }
  return 0;
}
