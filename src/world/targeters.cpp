// The targeters index: one list per target value, kept current by SetOrderTarget.
#include "world/targeters.h"

#include <algorithm>

#include "shell/game.h"
#include "world/tables.h"
#include "world/unit_grid.h"

namespace {

// Every value a unit index can take, so that a target chosen before the table grew is listed
// too.
constexpr size_t kSlots = static_cast<size_t>(kUnitTableLimit) + 1;

bool Listable(int16_t target) { return target >= 1 && target <= kUnitTableLimit; }

void Unlink(TargetersState& index, int16_t unit) {
  const auto at = static_cast<size_t>(unit);
  const int16_t key = index.TargeterKey[at];
  if (key < 0) return;
  const int16_t next = index.TargeterNext[at], prev = index.TargeterPrev[at];
  if (prev != 0) {
    index.TargeterNext[static_cast<size_t>(prev)] = next;
  } else {
    index.TargeterHead[static_cast<size_t>(key)] = next;
  }
  if (next != 0) index.TargeterPrev[static_cast<size_t>(next)] = prev;
  index.TargeterKey[at] = -1;
}

void Link(TargetersState& index, int16_t unit, int16_t key) {
  const auto at = static_cast<size_t>(unit);
  const int16_t head = index.TargeterHead[static_cast<size_t>(key)];
  index.TargeterNext[at] = head;
  index.TargeterPrev[at] = 0;
  if (head != 0) index.TargeterPrev[static_cast<size_t>(head)] = unit;
  index.TargeterHead[static_cast<size_t>(key)] = unit;
  index.TargeterKey[at] = key;
}

void Relink(TargetersState& index, int16_t unit, int16_t target) {
  const int16_t key = Listable(target) ? target : -1;
  if (index.TargeterKey[static_cast<size_t>(unit)] == key) return;
  Unlink(index, unit);
  if (key >= 0) Link(index, unit, key);
}

void Build(Game& game) {
  TargetersState& index = game;
  if (index.TargeterHead.empty()) {
    index.TargeterHead.assign(kSlots, 0);
    index.TargeterNext.assign(kSlots, 0);
    index.TargeterPrev.assign(kSlots, 0);
    index.TargeterKey.assign(kSlots, -1);
  }
  // Emptied through the units it lists, which costs less than clearing every list.
  for (size_t unit = 1; unit < kSlots; ++unit) {
    const int16_t key = index.TargeterKey[unit];
    if (key >= 0) {
      index.TargeterHead[static_cast<size_t>(key)] = 0;
      index.TargeterKey[unit] = -1;
    }
  }
  for (int unit = game.UnitUpperBound; unit >= 1; --unit) {
    const Unit& record = game.Units[static_cast<size_t>(unit)];
    if (record.InUse != 0 && Listable(record.OrderTarget)) Link(index, static_cast<int16_t>(unit), record.OrderTarget);
  }
  index.TargetersBuilt = true;
}

bool UseTargeters(const Game& game) { return game.TargetersInFrame && UseGrid(game); }

void WalkTable(Game& game, int16_t target, int first, const std::function<void(int16_t)>& visit) {
  for (int unit = first; unit <= game.UnitUpperBound; ++unit) {
    const Unit& record = game.Units[static_cast<size_t>(unit)];
    if (record.InUse != 0 && record.OrderTarget == target) visit(static_cast<int16_t>(unit));
  }
}

}  // namespace

void BeginTargetersFrame(Game& game) {
  game.TargetersInFrame = true;
  game.TargetersBuilt = false;
}

void EndTargetersFrame(Game& game) {
  game.TargetersInFrame = false;
  game.TargetersBuilt = false;
}

void SetOrderTarget(Game& game, int16_t unit, int16_t target) {
  game.Units[static_cast<size_t>(unit)].OrderTarget = target;
  for (auto& [watched, taken] : game.TargetersWatched) taken = taken || watched == target;
  if (game.TargetersBuilt) Relink(game, unit, target);
}

void TargeterReset(Game& game, int16_t unit) {
  if (game.TargetersBuilt) Relink(game, unit, game.Units[static_cast<size_t>(unit)].OrderTarget);
}

void ForEachTargeter(Game& game, int16_t target, const std::function<void(int16_t)>& visit) {
  if (!UseTargeters(game) || !Listable(target)) {
    WalkTable(game, target, 1, visit);
    return;
  }
  if (!game.TargetersBuilt) Build(game);
  // The list as it stands, in index order. A visit may retarget, kill or make units: those
  // listed are tested again when reached, and should any unit take `target` meanwhile, the rest
  // of the table is walked as the whole walk would.
  std::vector<int16_t> listed;
  for (int16_t unit = game.TargeterHead[static_cast<size_t>(target)]; unit != 0;
       unit = game.TargeterNext[static_cast<size_t>(unit)]) {
    listed.push_back(unit);
  }
  std::sort(listed.begin(), listed.end());
  game.TargetersWatched.emplace_back(target, false);
  const size_t watch = game.TargetersWatched.size() - 1;
  int rest = 0;
  for (const int16_t unit : listed) {
    if (unit > game.UnitUpperBound) break;
    const Unit& record = game.Units[static_cast<size_t>(unit)];
    if (record.InUse != 0 && record.OrderTarget == target) visit(unit);
    if (game.TargetersWatched[watch].second) {
      rest = unit + 1;
      break;
    }
  }
  game.TargetersWatched.pop_back();
  if (rest > 0) WalkTable(game, target, rest, visit);
}
