#!/usr/bin/env bash
# Runs every fuzz target for a fixed time, starting from its committed corpus:
#   fuzz/run.sh SECONDS [BUILD]      BUILD defaults to build/fuzz (cmake --preset fuzz)
# What a run finds is kept in a scratch folder, so the committed corpus stays as it is; a crash
# is written there as crash-* and the exit status is 1.
set -euo pipefail
seconds=${1:?usage: fuzz/run.sh SECONDS [BUILD]}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$source_dir/build/fuzz}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
passed=0
failed=0
for target in script command_line replay save settings messages; do
  mkdir -p "$work/$target/corpus" "$work/$target/found"
  cp "$source_dir/fuzz/corpus/$target/"* "$work/$target/corpus/"
  # The fuzzer's own timeout and memory limit catch a hang or a runaway table as well as a crash.
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -artifact_prefix="$work/$target/found/" "$work/$target/corpus" > "$work/$target/log" 2>&1; then
    echo "fuzz_$target: $(grep -Eo '^Done [0-9]+ runs' "$work/$target/log" | tail -1 || true) in ${seconds}s, no fault"
    passed=$((passed + 1))
  else
    echo "fuzz_$target: FAILED"
    tail -40 "$work/$target/log"
    for found in "$work/$target/found/"*; do
      [ -e "$found" ] && { echo "input that failed (hex):"; od -An -tx1 "$found" | head -20; }
    done
    status=1
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
