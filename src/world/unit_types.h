// The unit type catalog: one constant row per unit type, and the vector models.
#pragma once
#include <cstdint>

struct Game;

struct UnitTypeState {};
