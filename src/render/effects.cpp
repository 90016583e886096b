// Visual effects: sparks, bursts, rings, beams, electric arcs and tumbling debris.
#include "render/effects.h"

#include "shell/game.h"

// Defines the entry points for spawning, stepping and drawing effects as bodies that discard their
// arguments: no call here reads or changes the game. Callers can therefore make these calls in any
// order and any number without altering the simulation. The two functions with a result return a
// fixed value. The casts to void mark parameters as used, which keeps compilers from warning about
// them.
void SpawnSpark(Game& game, Vec3 position, Vec3 velocity, uint32_t colour, uint32_t colourStep, uint8_t life,
                int16_t falls) {
  (void)game; (void)position; (void)velocity; (void)colour; (void)colourStep; (void)life; (void)falls;
}
void SpawnBurst(Game& game, Vec3 position, float speed, int16_t count, uint32_t colour, uint32_t colourStep,
                uint8_t life, int16_t falls, float scatter) {
  (void)game; (void)position; (void)speed; (void)count; (void)colour; (void)colourStep; (void)life; (void)falls;
  (void)scatter;
}
void SpawnTypedBurst(Game& game, Vec3 position, int16_t burstType) { (void)game; (void)position; (void)burstType; }
void SpawnDirectedBurst(Game& game, Vec3 position, int16_t yaw, int16_t pitch, float speed, uint8_t life,
                        uint32_t colour, uint32_t colourStep, int16_t count, float scatter) {
  (void)game; (void)position; (void)yaw; (void)pitch; (void)speed; (void)life; (void)colour; (void)colourStep;
  (void)count; (void)scatter;
}
void SpawnSphereBurst(Game& game, Vec3 position, float speed, int16_t count, uint32_t colour, uint32_t colourStep,
                      uint8_t life, int16_t falls) {
  (void)game; (void)position; (void)speed; (void)count; (void)colour; (void)colourStep; (void)life; (void)falls;
}
void SpawnHelix(Game& game, Vec3 from, Vec3 to, float density, float radius, uint32_t colour, uint32_t colourStep,
                uint8_t life) {
  (void)game; (void)from; (void)to; (void)density; (void)radius; (void)colour; (void)colourStep; (void)life;
}
void SpawnRing(Game& game, Vec3 centre, float growth, uint32_t colour, uint8_t life, float startRadius) {
  (void)game; (void)centre; (void)growth; (void)colour; (void)life; (void)startRadius;
}
void SpawnBeam(Game& game, Vec3 start, Vec3 end, uint32_t colour, float fadeStep, uint8_t life, int32_t beamStyle,
               int16_t segments, uint32_t endColour, int16_t jitter) {
  (void)game; (void)start; (void)end; (void)colour; (void)fadeStep; (void)life; (void)beamStyle; (void)segments;
  (void)endColour; (void)jitter;
}
void SpawnArcs(Game& game, Vec3 centre, int16_t count, float size, float width, uint32_t colour, uint32_t tipColour,
               float life, float fadeStep, int16_t projectile) {
  (void)game; (void)centre; (void)count; (void)size; (void)width; (void)colour; (void)tipColour; (void)life;
  (void)fadeStep; (void)projectile;
}
// The result is the same for every call, so it does not tell one piece from another, and a caller
// must not take it as proof that a piece was stored.
int16_t SpawnDebris(Game& game, Vec3 position, float size, float spread, uint32_t colour) {
  (void)game; (void)position; (void)size; (void)spread; (void)colour;
  return 0;
}
void SpawnWreck(Game& game, int16_t unit) { (void)game; (void)unit; }
void SpawnGroundDebris(Game& game, Vec3 position, float size) { (void)game; (void)position; (void)size; }
void SpawnShellCasing(Game& game, int16_t unit) { (void)game; (void)unit; }
void SpawnTeleportEffect(Game& game, Vec3 position, int16_t kind, float size, float strength, uint32_t colour,
                         uint32_t secondColour, int16_t life) {
  (void)game; (void)position; (void)kind; (void)size; (void)strength; (void)colour; (void)secondColour; (void)life;
}

// Leaves the spark list in EffectState as it was: no entry is added, aged or removed by this step.
void StepEffects(Game& game) { (void)game; }
void StepDebris(Game& game, int16_t index) { (void)game; (void)index; }
// Neither the position nor the offset influences the result, which is a value-initialised Vec3
// each time.
Vec3 ProjectDebrisPoint(Game& game, Vec3 position, Vec3 offset) {
  (void)game; (void)position; (void)offset;
  return {};
}

// These five share their names with the routines in effect_drawing.cpp but are separate overloads:
// those take a const Game and a View, these a mutable Game and an index alone. The argument list
// decides which one a call reaches, so dropping the View from a call still compiles where both are
// declared, but then nothing is drawn.
void DrawSpark(Game& game, int16_t index) { (void)game; (void)index; }
void DrawRing(Game& game, int16_t index) { (void)game; (void)index; }
void DrawBeam(Game& game, int16_t index) { (void)game; (void)index; }
void DrawArcs(Game& game, int16_t index) { (void)game; (void)index; }
void DrawDebris(Game& game, int16_t index) { (void)game; (void)index; }
