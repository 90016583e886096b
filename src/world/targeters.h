// Which units have a given unit as their OrderTarget: an index kept beside the unit table so
// that a unit's death reaches the units that were after it without reading every unit. Like the
// unit grid it holds nothing the table does not, and every change of an OrderTarget goes
// through SetOrderTarget so that the index can follow it.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct Game;

struct TargetersState {
  // Head[t]: the first unit whose OrderTarget is t; Next and Prev chain the others; Key[u] is
  // the value u is listed under, -1 when it is in no list.
  std::vector<int16_t> TargeterHead;
  std::vector<int16_t> TargeterNext;
  std::vector<int16_t> TargeterPrev;
  std::vector<int16_t> TargeterKey;
  // Built at the first use inside a frame and kept current by SetOrderTarget until the frame
  // ends; outside a frame every walk reads the whole table.
  bool TargetersInFrame = false;
  bool TargetersBuilt = false;
  // The targets whose targeters are being walked (a death inside a walk walks another list),
  // each with whether some unit took it as its target meanwhile.
  std::vector<std::pair<int16_t, bool>> TargetersWatched;
};

void BeginTargetersFrame(Game& game);
void EndTargetersFrame(Game& game);

// Every write of a unit's OrderTarget goes through here.
void SetOrderTarget(Game& game, int16_t unit, int16_t target);
// After SpawnUnit cleared a record, its OrderTarget included.
void TargeterReset(Game& game, int16_t unit);

// Calls visit(u) in index order for every live unit u whose OrderTarget is `target` when the
// walk reaches it: the same calls as a walk of the whole table that tests each unit as it comes,
// also when a visit changes other units' targets, kills them or makes new ones.
void ForEachTargeter(Game& game, int16_t target, const std::function<void(int16_t)>& visit);
