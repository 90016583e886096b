// The burst type table as constant rows.
#include "sim/burst_types.h"

#include "shell/game.h"

namespace {

struct BurstRow {
  uint8_t Index;
  int16_t Count;
  uint32_t Colour;
  uint8_t Life;
  uint32_t ColourStep;
  double Speed;
};

// Colours are 0x00BBGGRR: 1 grey, 2 orange, 3 yellow, 4 and 8 cyan, 5 dull cyan, 6 and 7 pale
// yellow. Types 0, 9 and 10 stay empty.
constexpr BurstRow kBurstRows[] = {
//   # Count  Colour   Life ColourStep Speed
    {1,    6, 0xC0C0C0, 35, 0x040404, 0.21},
    {2,    3, 0x0070FF, 10, 0x00080A, 0.5},
    {3,    3, 0x00FFFF, 30, 0x000805, 0.2},
    {4,    5, 0xF0F000, 60, 0x010202, 0.5},
    {5,    4, 0xA0A000, 20, 0x050800, 0.3},
    {6,   20, 0x20F0F0, 20, 0x000A04, 0.5},
    {7,    1, 0xC0F0F0, 12, 0x050D0C, 0.35},
    {8,   60, 0xFFFF00, 50, 0x040400, 6.0},
};

}  // namespace

void FillBurstTypes(Game& game) {
  game.BurstTypes.fill(BurstType{});
  for (const BurstRow& row : kBurstRows) {
    BurstType& burst = game.BurstTypes[row.Index];
    burst.Count = row.Count;
    burst.Colour = row.Colour;
    burst.Life = row.Life;
    burst.ColourStep = row.ColourStep;
    burst.Speed = static_cast<float>(row.Speed);
  }
}
