// The hard computer player: it researches, builds from the whole catalog its tech level offers
// by a share of the army for each role (tanks, raiders, artillery, anti-air, bombers, support),
// harvests the whole map and fights with a home guard, a field army that leaves in waves (each
// a squad), artillery behind the front, anti-air beside it, repair drones and shields with it,
// cloaks in the attack and minefields on the enemies' way in. It plays by the human's rules: the
// same money, prices, tech levels and orders (it selects its units and gives them the commands a
// human gives), and it sees only what the human sees on the map.
#pragma once
#include <cstdint>

struct Game;

// The hard player thinks twice as often as the classic one; every other of its turns falls on a
// classic decision frame.
inline constexpr int16_t kHardDecisionInterval = 50;

// One decision of a hard computer player: research, production, harvesters, defence and attack.
// Its cost grows with the units on the map (one pass over the unit table, a few searches of the
// areas it sends groups into, and the orders it gives, at most 240 per group), never with the
// square of anything: inside a millisecond at 3,000 units a side (bench/opponents_bench.cpp).
void DecideForHardPlayer(Game& game, int16_t player);
// The core was hit: the units near it turn on the attackers; the army in the field stays out.
void DefendCoreWithHomeGuard(Game& game, int16_t player);
