#!/usr/bin/env bash
# The include direction holds in the tree, and the check finds a wrong-way include when one is
# added: a rule that reaches the picture through a header of its own folder, and the picture
# reaching an operation of control/ (a check that never fails would pass a tree that breaks it).
set -u
root=${1:?usage: include_direction_test.sh ROOT}
check="$root/tests/layout/check_include_direction.sh"
bash "$check" "$root" || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
expect_fault() {  # name, file to change, include to add, text the report must hold
  rm -rf "$scratch/src" && cp -r "$root/src" "$scratch/src"
  printf '#include "%s"\n' "$3" >> "$scratch/src/$2"
  local report
  if report=$(bash "$check" "$scratch"); then
    echo "FAIL ($1): $2 including $3 passed the check"
    exit 1
  fi
  if ! grep -qF "$4" <<<"$report"; then
    echo "FAIL ($1): the report does not name $4:"
    echo "$report" | head -5
    exit 1
  fi
  echo "ok ($1): $(grep -F "$4" <<<"$report" | head -1)"
}
expect_fault "a rule reaches the picture" world/math.h render/surface.h "world/math.h -> render/surface.h"
expect_fault "a rule reaches the speakers" sim/motion.cpp audio/sound.h "sim/motion.cpp -> audio/sound.h"
expect_fault "a rule reaches the platform" control/orders.h platform/platform.h "control/orders.h -> platform/platform.h"
expect_fault "the picture reaches an order" render/statistics.cpp control/orders.h "render/statistics.cpp -> control/orders.h"
expect_fault "the window reads the command line" platform/sdl_platform.h automation/program.h "platform/sdl_platform.h -> automation/program.h"
