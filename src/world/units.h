// The unit table and the unit record.
#pragma once
#include <cstdint>
#include <vector>

#include "world/types.h"

struct Game;

struct Unit {
  uint8_t InUse = 0;  // 255 while the slot holds a live unit
};

struct UnitState {
  std::vector<Unit> Units;  // indexed 1..UnitUpperBound; index 0 is never used
};
