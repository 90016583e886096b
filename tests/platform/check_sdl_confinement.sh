#!/usr/bin/env bash
# SDL belongs to the platform layer alone: the core must build without it.
# Fails when any source outside src/platform/ (other than the program's main) includes an SDL header.
# The one exception is the SDL2_gfx side of the primitive benchmarks, the yardstick for our drawing.
set -u
root=${1:-.}
hits=$(grep -rnE '#\s*include\s*[<"]SDL' "$root/src" "$root/tests" "$root/bench" "$root/tools" 2>/dev/null \
  | grep -v "^$root/src/platform/" | grep -v "^$root/src/shell/main.cpp:" \
  | grep -v "^$root/bench/primitives_gfx_bench.cpp:")
if [ -n "$hits" ]; then
  echo "SDL headers included outside src/platform/:"
  echo "$hits"
  exit 1
fi
echo "SDL confined to src/platform/"
