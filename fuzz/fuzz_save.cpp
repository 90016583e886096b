// Any bytes offered as a save file are either refused with a reason, leaving the running game as
// it was, or loaded into a game that plays on for kFrames frames without a fault and saves to a
// file that loads again. The first byte chooses whether the rest is sealed first (its size and
// checksum in the header made to fit), so that changed bytes reach the checks of the game state
// and not only the checksum. The corpus holds a flag byte and a save of an early game and of a
// battle, made by script `save` lines (`60 save early` with --seed 3 --autoplay, `300 save mid`
// with --seed 4 --scenario stress:20); they are made anew when the format changes. The entries
// named by their hash are small files a long run found that reach the checks of the header and of
// the first sections by other paths (only finds below 6 KB are kept: the large ones were changed
// copies of the two saves, which every run starts from anyway).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "automation/save_game.h"
#include "automation/session.h"
#include "automation/state_dump.h"
#include "platform/headless_platform.h"
#include "render/view.h"
#include "shell/frame.h"
#include "shell/game.h"

namespace {
constexpr int64_t kFrames = 20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool seal = (data[0] & 1) != 0;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  if (seal) SealSaveBytes(bytes);

  HeadlessPlatform platform(std::optional<double>(0.0));
  auto game = std::make_unique<Game>();
  StartSession(*game, platform, 7u, false);
  const uint64_t before = StateHash(*game);
  std::string reason;
  if (!LoadGameBytes(*game, bytes, reason)) {
    if (reason.empty() || StateHash(*game) != before || game->platform != &platform) std::abort();
    return 0;
  }
  View view;  // a loaded game must draw as safely as it plays
  RunMainLoop(*game, &view, nullptr, kFrames);
  auto again = std::make_unique<Game>();
  if (!LoadGameBytes(*again, SaveGameBytes(*game), reason)) std::abort();
  return 0;
}
