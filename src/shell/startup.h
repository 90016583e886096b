// Start-up: builds every table in a fixed order and places the initial scenario.
#pragma once
#include <cstdint>
#include <optional>

struct Game;

struct WorldConstants {
  uint32_t GroundColour = 0;
  uint32_t ShadowColour = 0;
  int16_t MapMaxX = 0;
  int16_t MapMaxY = 0;
  float Gravity = 0;
};

// The seed of a game not given one: whole tens of seconds since midnight, so it changes every
// ten seconds of the day.
uint32_t TimeOfDaySeed(double secondsSinceMidnight);
// Builds every table in its fixed order and places the scenario. `seed` replaces the
// time-of-day seed of the random generator when given.
void StartUp(Game& game, std::optional<uint32_t> seed);
// The three cores, the four quark fields and the minefield of player 2.
void CreateInitialScenario(Game& game);
// Credits that researching each tech level costs.
void FillResearchCosts(Game& game);
