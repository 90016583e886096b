// Harvesting quarks, unloading them at the core, repairing and launching carried units.
#pragma once
#include <cstdint>

struct Game;

// A harvester at work on its quark blob.
void HarvestStep(Game& game, int16_t unit);
// A harvester bringing its load home.
void UnloadStep(Game& game, int16_t unit);
// A repairer at its patient.
void RepairStep(Game& game, int16_t unit);
// One repair application on OrderTarget.
void RepairPatient(Game& game, int16_t unit);
// A carrier launching its carried units.
void LaunchStep(Game& game, int16_t unit);
