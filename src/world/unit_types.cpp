// The unit type catalog as constant rows, and the values derived from them at start-up.
#include "world/unit_types.h"

#include "shell/game.h"

void FillUnitTypes(Game& game) { (void)game; }

void DefineModels(Game& game) { (void)game; }

void ScalePoly(ModelPoly& poly, float factor) {
  (void)poly;
  (void)factor;
}
