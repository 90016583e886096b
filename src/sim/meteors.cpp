// Meteors falling onto the battlefield and the map markers that announce them.
#include "sim/meteors.h"

#include "shell/game.h"

void UpdateMeteors(Game& game) { (void)game; }

void UpdateMarkers(Game& game) { (void)game; }

int16_t SpawnMeteor(Game& game, const Vec3& point) {
  // Waits for the meteors and markers.
  (void)game;
  (void)point;
  return 0;
}

void MeteorImpact(Game& game, int16_t index) {
  // Waits for the meteors and markers.
  (void)game;
  (void)index;
}

void AddMarker(Game& game, const Vec3& position, std::string_view text, int16_t countdown, int16_t unit) {
  // Waits for the meteors and markers.
  (void)game;
  (void)position;
  (void)text;
  (void)countdown;
  (void)unit;
}
