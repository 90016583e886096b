// The whole picture of chosen frames, pinned: seeded games are played headless as the program
// plays them and the framebuffer's hash after each listed frame is compared with the one stored
// here. Making the drawing faster must leave every picture as it was to the last pixel; a change
// that is meant to alter the picture records the hashes again, with its reason.
//
// The text in the pictures comes from the installed fonts (DejaVu through fontconfig and
// FreeType), so another version of those packages may change a hash without any fault here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "automation/session_helpers.h"
#include "pixels.h"
#include "shell/scenario.h"

namespace {

const std::filesystem::path kReplayFolder = std::filesystem::path(__FILE__).parent_path().parent_path() / "replays";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// FNV-1a over the pixels, as 16 hex digits.
std::string PictureHash(const Surface& screen) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const uint32_t pixel : screen.Pixels) {
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (pixel >> shift) & 0xFF;
      hash *= 0x100000001b3ull;
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

struct PictureCase {
  const char* Name;
  const char* Replay;         // a script of tests/replays, or nullptr for a seeded game without input
  bool Autoplay;
  int32_t StressUnits;        // 0: the normal start
  std::map<int64_t, std::string> Pictures;  // frame -> picture hash after it
};

void PrintTo(const PictureCase& pictureCase, std::ostream* out) { *out << pictureCase.Name; }

std::map<int64_t, std::string> PicturesOf(const PictureCase& pictureCase) {
  const std::string text = pictureCase.Replay != nullptr ? ReadFile(kReplayFolder / pictureCase.Replay) : "seed 7\n";
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, pictureCase.Name, script, error)) << error;
  HeadlessPlatform headless(std::optional<double>(0.0));
  ScriptedPlatform scripted(headless, script);
  auto game = std::make_unique<Game>();
  StartSession(*game, scripted, script.Seed, pictureCase.Autoplay);
  if (pictureCase.StressUnits > 0) CreateStressScenario(*game, pictureCase.StressUnits);
  std::map<int64_t, std::string> pictures;
  View view;
  AutomationObserver observer(script);
  observer.OnFrame = [&](Game& played, int64_t frame) {
    if (pictureCase.Pictures.count(frame) != 0) pictures[frame] = PictureHash(view.Screen);
    // Between the pinned frames, a drawing step that forgets to mark its pixels for the next
    // clear is caught where it draws, before a stale pixel shows in a later picture.
    if (frame % 7 == 0) {
      EXPECT_TRUE(AllDrawnPixelsMarked(view.Screen, played.GroundColour)) << "after frame " << frame;
    }
  };
  RunMainLoop(*game, &view, &observer, pictureCase.Pictures.rbegin()->first);
  return pictures;
}

// The pins are only as good as the hash: one pixel changed by one step in any channel, at either
// end of the surface, gives another hash.
TEST(PictureHash, OnePixelOneStepChangesIt) {
  Surface screen;
  screen.Clear(0x2A4011);
  const std::string before = PictureHash(screen);
  for (const size_t pixel : {size_t{0}, screen.Pixels.size() - 1}) {
    for (const uint32_t step : {0x000001u, 0x000100u, 0x010000u}) {
      Surface changed = screen;
      changed.Pixels[pixel] += step;
      EXPECT_NE(PictureHash(changed), before) << "pixel " << pixel << " step " << step;
    }
  }
}

class PictureHashTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureHashTest, EveryListedFrameLooksAsBefore) {
  const PictureCase& pictureCase = GetParam();
  const std::map<int64_t, std::string> pictures = PicturesOf(pictureCase);
  for (const auto& [frame, expected] : pictureCase.Pictures) {
    const auto found = pictures.find(frame);
    ASSERT_NE(found, pictures.end()) << "the game ended before frame " << frame;
    EXPECT_EQ(found->second, expected) << "frame " << frame << " draws another picture";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Games, PictureHashTest,
    testing::Values(
        // The early game as three computer players play it: bases, harvesters, the first fights.
        PictureCase{"autoplay", nullptr, true, 0, {{1000, "e6eb45c26ee72c5f"}, {4000, "aec3c833f0846bc7"}, {9000, "af6bacd51d8d7448"}}},
        // Crowds of units shooting, burning and breaking up, with trails, sparks and debris.
        PictureCase{"stress", nullptr, true, 2000, {{40, "70411e541fc16e93"}, {150, "507fc2e17dcb0415"}, {400, "b97c1989fec8dc6e"}}},
        // By hand: selections, drag circles, orders, scrolling, the pause text and the panels.
        PictureCase{"commands", "commands.script", false, 0, {{100, "9f2b0bc24beab8be"}, {400, "e41f6eba74fc2729"}, {800, "e602da66c76ec6a9"}}},
        PictureCase{"battle", "battle.script", false, 0, {{1200, "c2fe3464831978f1"}, {2400, "1f27d1f8d0d81edd"}, {3200, "731d0dcf72a89b6a"}}},
        PictureCase{"squads", "squads.script", false, 0, {{400, "7e938f7a1bbbd816"}, {1000, "a08e64af2e14c912"}, {1450, "7d900c66eeea3a66"}}},
        PictureCase{"weasel", "mission_weasel.script", false, 0, {{600, "f219577ec26ca3f6"}, {1400, "daaa5fae1f859dc6"}, {2200, "2191431144095563"}}}),
    [](const testing::TestParamInfo<PictureCase>& param) { return std::string(param.param.Name); });

}  // namespace
