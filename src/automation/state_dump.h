// The game state as JSON, and the state hash over its simulation part.
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

struct Game;

// Everything that decides how the game goes on: clocks, tables, every record, the game's random
// generator and the input snapshot. Not the cosmetic generator, the effects or the framebuffer.
nlohmann::json SimulationState(const Game& game);
// 64-bit FNV-1a over the canonical text of SimulationState (keys sorted, no blanks).
uint64_t StateHash(const Game& game);
// Sixteen lower-case hex digits.
std::string HashText(uint64_t hash);
// The dump written at exit and by script dump lines: SimulationState plus "stateHash".
nlohmann::json DumpState(const Game& game);
// Writes DumpState to a file as a save is written (ReplaceFile, automation/files.h); false with
// a reason when the file cannot be written.
bool WriteDump(const Game& game, const std::string& path, std::string& error);
