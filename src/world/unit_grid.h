// A uniform grid over the battlefield that lists the live units by the cell under them, one list
// per owner, so that a search for the units near a point looks at a few cells instead of the
// whole unit table. It is an index, not game state: it holds nothing the table does not, and a
// search through it returns exactly what the scan of the whole table returns.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "world/types.h"

struct Game;

inline constexpr int kGridCellSize = 100;  // world units per cell side
// Enough cells to cover the 10000 x 10000 map; a position outside it is listed in the nearest
// edge cell.
inline constexpr int kGridColumns = 100;
inline constexpr int kGridRows = 100;
inline constexpr int kGridCells = kGridColumns * kGridRows;
// Owners 0..5 have a list each; a unit of any other owner goes into the last one.
inline constexpr int kGridOwnerLists = 7;
// Below this many table slots a search reads the whole table: walking empty cells would cost
// more than looking at every unit.
inline constexpr int16_t kGridMinimumTable = 256;

struct UnitGrid {
  // Head[list * kGridCells + cell]: the first unit of that owner list in the cell; 0 = none.
  std::vector<int16_t> Head;
  std::vector<int16_t> Next;    // per unit index: the next unit in its cell list; 0 = end
  std::vector<int16_t> Prev;    // per unit index: the previous one; 0 = it is the head
  std::vector<int32_t> ListOf;  // per unit index: Head slot of the list it is in; -1 = none
  std::vector<int32_t> Count;   // per owner list: units listed
  std::vector<uint8_t> Occupied;  // per cell: bit n set while owner list n has a unit there
  // Per cell: the highest altitude a unit listed there has had since the cell was last empty
  // (-infinity while it is empty), never below the altitude of any unit there now; a search for
  // targets above some height passes over the cells of units on the ground.
  std::vector<float> CellTop;
  // Bit c for every UnitClass c (0..62) a listed unit has had since the grid was built, bit 63
  // for any other class: what a search may meet, never less.
  uint64_t ClassesListed = 0;
};

struct UnitGridState {
  UnitGrid Grid;
  // Inside a frame the grid is built at the first search and then kept up to date by the few
  // places that place or move a unit; outside a frame (tests, tools that set positions by hand)
  // every search builds it afresh, so it can never be stale.
  bool GridInFrame = false;
  bool GridBuilt = false;
  // Counts every unit placed or moved, so that a caller walking a list of units it found can
  // tell that the world changed under it.
  uint32_t GridChanges = 0;
  // How searches find their candidates; tests set it to compare the two ways.
  enum class Method : uint8_t { Automatic, WholeTable, Grid } SearchMethod = Method::Automatic;
  // Scratch lists of the searches, kept to save an allocation per search.
  std::vector<std::pair<int16_t, double>> GridWeighed;
  std::vector<int16_t> GridNear;
};

// The frame's bracket: the grid is kept up to date between them and rebuilt at the first search.
void BeginGridFrame(Game& game);
void EndGridFrame(Game& game);

// After a unit was put into a slot or its Position changed.
void UnitPlaced(Game& game, int16_t unit);
// After a unit's altitude rose without a move through UnitPlaced (a bounce off the ground).
void UnitLifted(Game& game, int16_t unit);
// After a unit's UnitType changed in place.
void UnitRetyped(Game& game, int16_t unit);

// Whether the searches of this moment go through the grid.
bool UseGrid(const Game& game);
// The grid, built if it is not current.
const UnitGrid& CurrentGrid(Game& game);

inline uint64_t ClassBit(int32_t unitClass) {
  return unitClass >= 0 && unitClass < 63 ? uint64_t{1} << unitClass : uint64_t{1} << 63;
}

// The cell column or row of a world coordinate, clamped to the grid (a NaN falls into cell 0).
int GridColumn(float x);
int GridRow(float y);
inline int ListIndex(uint8_t owner) { return owner < kGridOwnerLists - 1 ? owner : kGridOwnerLists - 1; }

// Calls visit(unit) for every listed unit of the owner lists in `lists` (bit n = list n) in the
// cells at Chebyshev distance exactly `ring` from (column, row), passing over the cells whose
// units all lie below `lowest`. Returns false when the ring lies wholly outside the grid, so no
// farther ring can hold a unit either.
template <typename Visit>
bool VisitRing(const UnitGrid& grid, int column, int row, int ring, uint32_t lists, float lowest, Visit&& visit) {
  const int left = column - ring, right = column + ring, top = row - ring, bottom = row + ring;
  if (left < 0 && right >= kGridColumns && top < 0 && bottom >= kGridRows) return false;
  const auto cell = [&](int x, int y) {
    if (x < 0 || x >= kGridColumns || y < 0 || y >= kGridRows) return;
    const int at = y * kGridColumns + x;
    const uint32_t present = grid.Occupied[static_cast<size_t>(at)] & lists;
    if (present == 0 || grid.CellTop[static_cast<size_t>(at)] < lowest) return;
    for (int list = 0; list < kGridOwnerLists; ++list) {
      if ((present & (1u << list)) == 0) continue;
      for (int16_t unit = grid.Head[static_cast<size_t>(list * kGridCells + at)]; unit != 0;
           unit = grid.Next[static_cast<size_t>(unit)]) {
        visit(unit);
      }
    }
  };
  if (ring == 0) {
    cell(column, row);
    return true;
  }
  for (int x = left; x <= right; ++x) {
    cell(x, top);
    cell(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    cell(left, y);
    cell(right, y);
  }
  return true;
}

// The horizontal distance below which no unit in a cell `ring` rings away from the cell of a
// point can lie (clamping to the edge cells only brings cells closer together).
inline double RingNearestDistance(int ring) { return ring <= 1 ? 0.0 : static_cast<double>(ring - 1) * kGridCellSize; }

// The lists whose owners are not `owner`, and the list of `owner` alone. The last list holds
// units of every owner above 5, so it is searched either way; each caller still tests the owner.
inline uint32_t EnemyLists(uint8_t owner) {
  return ((1u << kGridOwnerLists) - 1) & ~(ListIndex(owner) < kGridOwnerLists - 1 ? 1u << ListIndex(owner) : 0u);
}
inline uint32_t OwnLists(uint8_t owner) { return 1u << ListIndex(owner); }
inline constexpr uint32_t kAllLists = (1u << kGridOwnerLists) - 1;
// No altitude is below it: every occupied cell is visited.
inline constexpr float kAnyAltitude = -std::numeric_limits<float>::infinity();

// Slack for the float rounding of distances and the rounding steps of weighted distances.
inline constexpr double kGridDistanceSlack = 4.0;

// The listed units of `lists` whose cells come within `radius` (horizontally) of `centre`, in
// index order, into `out`: every unit that lies within radius of centre is among them.
void GatherNear(Game& game, const Vec3& centre, double radius, uint32_t lists, std::vector<int16_t>& out);
