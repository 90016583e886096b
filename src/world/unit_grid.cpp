// The unit grid: built from the unit table, kept current as units are placed and move.
#include "world/unit_grid.h"

#include <algorithm>
#include <cmath>

#include "shell/game.h"

namespace {

// Negative and NaN values give cell 0, and values past the last cell give cells - 1, so a unit
// outside the map is still listed in a border cell.
int CellCoordinate(float value, int cells) {
  // Written so that a NaN, which fails every comparison, ends in cell 0.
  if (!(value >= 0.0f)) return 0;
  const double cell = std::floor(static_cast<double>(value) / kGridCellSize);
  // The comparison is made while the value is still a double, so a huge or infinite coordinate is
  // clamped before a cast to int could overflow.
  return cell >= cells ? cells - 1 : static_cast<int>(cell);
}

int32_t ClassOf(const Game& game, const Unit& unit) { return game.UnitTypes[unit.UnitType].UnitClass; }

// Packs owner list and cell into one number: list 2, cell 7 gives 2 * kGridCells + 7. Dividing by
// kGridCells gives back the list, and the remainder gives the cell.
int32_t ListSlot(const Unit& unit) {
  const int cell = GridRow(unit.Position.y) * kGridColumns + GridColumn(unit.Position.x);
  return ListIndex(unit.Owner) * kGridCells + cell;
}

void Unlink(UnitGrid& grid, int16_t unit) {
  const auto at = static_cast<size_t>(unit);
  // The slot comes from ListOf, not from the unit's position, because the record may already hold
  // its new place.
  const int32_t slot = grid.ListOf[at];
  if (slot < 0) return;
  const int16_t next = grid.Next[at], prev = grid.Prev[at];
  // Index 0 ends a chain, since units start at 1; a prev of 0 therefore means the unit is the
  // head.
  if (prev != 0) {
    grid.Next[static_cast<size_t>(prev)] = next;
  } else {
    grid.Head[static_cast<size_t>(slot)] = next;
    if (next == 0) {
      const auto cell = static_cast<size_t>(slot % kGridCells);
      // This owner's last unit has left the cell, so only this owner's bit is cleared; other
      // owners may still be there.
      grid.Occupied[cell] &= static_cast<uint8_t>(~(1u << (slot / kGridCells)));
      // An empty cell forgets how high its units flew.
      if (grid.Occupied[cell] == 0) grid.CellTop[cell] = kAnyAltitude;
    }
  }
  if (next != 0) grid.Prev[static_cast<size_t>(next)] = prev;
  grid.Count[static_cast<size_t>(slot / kGridCells)] -= 1;
  grid.ListOf[at] = -1;
}

// A unit at a NaN altitude is in no altitude band, so whatever it leaves in the top is harmless.
void RaiseTop(UnitGrid& grid, int32_t slot, float altitude) {
  // One top serves all owner lists of the cell. A descending unit does not lower it.
  float& top = grid.CellTop[static_cast<size_t>(slot % kGridCells)];
  if (!(altitude <= top)) top = altitude;
}

// Pushes the unit in front of its list. It must be in no list beforehand, or its old neighbours
// would keep pointing at it.
void Link(UnitGrid& grid, int16_t unit, int32_t slot, int32_t unitClass, float altitude) {
  const auto at = static_cast<size_t>(unit);
  const int16_t head = grid.Head[static_cast<size_t>(slot)];
  grid.Next[at] = head;
  grid.Prev[at] = 0;
  if (head != 0) grid.Prev[static_cast<size_t>(head)] = unit;
  grid.Head[static_cast<size_t>(slot)] = unit;
  grid.Occupied[static_cast<size_t>(slot % kGridCells)] |= static_cast<uint8_t>(1u << (slot / kGridCells));
  // Unlink never clears a class bit, so until the next Build the mask may name classes that are no
  // longer present.
  grid.ClassesListed |= ClassBit(unitClass);
  RaiseTop(grid, slot, altitude);
  grid.Count[static_cast<size_t>(slot / kGridCells)] += 1;
  grid.ListOf[at] = slot;
}

void EnsureSlots(UnitGrid& grid, size_t units) {
  if (grid.Head.empty()) {
    grid.Head.assign(static_cast<size_t>(kGridOwnerLists) * kGridCells, 0);
    grid.Count.assign(kGridOwnerLists, 0);
    grid.Occupied.assign(kGridCells, 0);
    grid.CellTop.assign(kGridCells, kAnyAltitude);
  }
  // Growing keeps existing links, and the new units start at -1, in no list.
  if (grid.ListOf.size() < units) {
    grid.Next.resize(units, 0);
    grid.Prev.resize(units, 0);
    grid.ListOf.resize(units, -1);
  }
}

void Build(Game& game) {
  UnitGrid& grid = game.Grid;
  EnsureSlots(grid, game.Units.size());
  // Emptied through the units it lists, which costs less than clearing every cell.
  for (size_t unit = 1; unit < grid.ListOf.size(); ++unit) {
    if (grid.ListOf[unit] >= 0) {
      grid.Head[static_cast<size_t>(grid.ListOf[unit])] = 0;
      grid.Occupied[static_cast<size_t>(grid.ListOf[unit] % kGridCells)] = 0;
      grid.CellTop[static_cast<size_t>(grid.ListOf[unit] % kGridCells)] = kAnyAltitude;
    }
    // Next and Prev may stay stale, because Link writes both before they are read.
    grid.ListOf[unit] = -1;
  }
  grid.Count.assign(kGridOwnerLists, 0);
  grid.ClassesListed = 0;
  // Linked from the top down, so that each cell list runs in index order.
  for (int unit = game.UnitUpperBound; unit >= 1; --unit) {
    const Unit& record = game.Units[static_cast<size_t>(unit)];
    if (record.InUse != 0) Link(grid, static_cast<int16_t>(unit), ListSlot(record), ClassOf(game, record), record.Position.z);
  }
}

}  // namespace

int GridColumn(float x) { return CellCoordinate(x, kGridColumns); }
int GridRow(float y) { return CellCoordinate(y, kGridRows); }

void BeginGridFrame(Game& game) {
  game.GridInFrame = true;
  game.GridBuilt = false;
}

void EndGridFrame(Game& game) {
  game.GridInFrame = false;
  game.GridBuilt = false;
}

bool UseGrid(const Game& game) {
  switch (game.SearchMethod) {
    case UnitGridState::Method::WholeTable:
      return false;
    case UnitGridState::Method::Grid:
      return true;
    case UnitGridState::Method::Automatic:
      break;
  }
  return game.UnitUpperBound >= kGridMinimumTable;
}

const UnitGrid& CurrentGrid(Game& game) {
  if (!game.GridBuilt) {
    Build(game);
    // Outside a frame this stays false, so each call builds afresh from the unit table.
    game.GridBuilt = game.GridInFrame;
  }
  return game.Grid;
}

void UnitPlaced(Game& game, int16_t unit) {
  // Counted even when no grid is built.
  ++game.GridChanges;
  if (!game.GridBuilt) return;
  UnitGrid& grid = game.Grid;
  // The unit table may have grown since the grid was built.
  EnsureSlots(grid, game.Units.size());
  const Unit& record = game.Units[static_cast<size_t>(unit)];
  const int32_t slot = ListSlot(record);
  // Still in the same cell and owner list: the chain stays untouched and only the altitude can
  // matter.
  if (grid.ListOf[static_cast<size_t>(unit)] == slot) {
    RaiseTop(grid, slot, record.Position.z);
    return;
  }
  Unlink(grid, unit);
  Link(grid, unit, slot, ClassOf(game, record), record.Position.z);
}

void UnitLifted(Game& game, int16_t unit) {
  if (!game.GridBuilt) return;
  UnitGrid& grid = game.Grid;
  const auto at = static_cast<size_t>(unit);
  // A unit beyond the arrays or in no list is skipped; UnitPlaced will record its altitude when it
  // links it.
  const int32_t slot = at < grid.ListOf.size() ? grid.ListOf[at] : -1;
  if (slot >= 0) RaiseTop(grid, slot, game.Units[at].Position.z);
}

void UnitRetyped(Game& game, int16_t unit) {
  if (game.GridBuilt) game.Grid.ClassesListed |= ClassBit(ClassOf(game, game.Units[static_cast<size_t>(unit)]));
}

// Collects candidates by whole cells without testing their exact distance, so units beyond the
// radius can be included. Bit n of lists selects owner list n.
void GatherNear(Game& game, const Vec3& centre, double radius, uint32_t lists, std::vector<int16_t>& out) {
  out.clear();
  const UnitGrid& grid = CurrentGrid(game);
  for (int list = 0; list < kGridOwnerLists; ++list) {
    // Owner lists with no units are dropped, so that the rings need not look for them.
    if (grid.Count[static_cast<size_t>(list)] <= 0) lists &= ~(1u << list);
  }
  if (lists == 0) return;
  const int column = GridColumn(centre.x), row = GridRow(centre.y);
  for (int ring = 0; RingNearestDistance(ring) < radius + kGridDistanceSlack; ++ring) {
    if (!VisitRing(grid, column, row, ring, lists, kAnyAltitude, [&](int16_t unit) { out.push_back(unit); })) break;
  }
  // Rings visit cells outward and UnitPlaced links at the head, so index order has to be restored
  // here.
  std::sort(out.begin(), out.end());
}
