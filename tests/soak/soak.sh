#!/usr/bin/env bash
# Long games under the sanitizers: a seeded --autoplay game and a stress start, each run headless
# to its last frame by the AddressSanitizer + UndefinedBehaviorSanitizer build, with the resident
# memory of the process sampled while it runs.
#   tests/soak/soak.sh PROGRAM [AUTOPLAY_FRAMES [STRESS_UNITS STRESS_FRAMES [INTERVAL_SECONDS]]]
# Defaults: 1,000,000 frames of --autoplay, stress:2000 for 100,000 frames, a sample every 30 s.
# A frame count of 0 leaves that game out (to run the two games side by side, one per call).
# Every sample prints the elapsed seconds, the resident memory now and its peak so far (KiB).
# A game fails when the program reports a fault (any sanitizer report, a leak included, ends it
# with a non-zero status), or when its peak memory still grows in the second half of the run:
# by then every table has grown to what the game needs, and more is a leak or a runaway table.
set -euo pipefail
program=${1:?usage: soak.sh PROGRAM [AUTOPLAY_FRAMES [STRESS_UNITS STRESS_FRAMES [INTERVAL_SECONDS]]]}
autoplay_frames=${2:-1000000}
stress_units=${3:-2000}
stress_frames=${4:-100000}
interval=${5:-30}
# Headroom over the peak at half time: the allocator's free lists and the sanitizer's own
# bookkeeping still move a little after the tables have settled.
growth_allowed_kib=${VF_SOAK_GROWTH_KIB:-4096}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The quarantine of freed memory is kept small. Once its tables have grown the game frees only
# some tens of bytes a frame, so a larger quarantine goes on filling for hundreds of thousands of
# frames (16 MiB, with the allocator's redzones, still grew a stress game's memory by 9 MiB in
# the second half of 400,000 frames, while the release build stays flat), and that growth would
# be taken for the game's. A freed block is still poisoned, and a use after free is still caught,
# for the thousands of frames that it stays in quarantine.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=1:detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

status_field() {  # PID FIELD: a /proc status field in KiB, empty once the process is gone
  awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status" 2>/dev/null || true
}

# soak NAME OPTIONS...: runs the program, samples it, checks the status and the memory growth.
soak() {
  local name=$1
  shift
  echo "== $name: $program $*"
  local start=$SECONDS
  # No --stats: it keeps every frame's time for its percentiles, which is growth by design.
  "$program" --headless "$@" > "$work/$name.out" 2>&1 &
  local pid=$!
  local samples=()  # "seconds peak" pairs
  while kill -0 "$pid" 2>/dev/null; do
    local rss peak
    rss=$(status_field "$pid" VmRSS)
    peak=$(status_field "$pid" VmHWM)
    if [ -n "$rss" ] && [ -n "$peak" ]; then
      samples+=("$((SECONDS - start)) $peak")
      printf '%s  %6ds  rss %8s KiB  peak %8s KiB\n' "$name" "$((SECONDS - start))" "$rss" "$peak"
    fi
    # Sleep in short steps so that a short game is not kept waiting for a whole interval.
    local waited=0
    while [ $waited -lt "$interval" ] && kill -0 "$pid" 2>/dev/null; do
      sleep 1
      waited=$((waited + 1))
    done
  done
  local result=0
  wait "$pid" || result=$?
  local seconds=$((SECONDS - start))
  if [ $result -ne 0 ] || grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/$name.out"; then
    echo "FAIL: $name exits with status $result after ${seconds}s:"
    tail -40 "$work/$name.out"
    return 1
  fi
  # The last sample may fall into the exit, where the leak check walks the heap: left out.
  [ ${#samples[@]} -gt 0 ] && unset 'samples[-1]'
  if [ ${#samples[@]} -lt 2 ]; then
    echo "$name: done in ${seconds}s, too short for a growth check (sample more often)"
    return 0
  fi
  # The peak at the first sample at or after half the run, against the last peak.
  local half_peak="" last_peak=""
  for sample in "${samples[@]}"; do
    read -r at peak <<<"$sample"
    [ -z "$half_peak" ] && [ $((at * 2)) -ge "$seconds" ] && half_peak=$peak
    last_peak=$peak
  done
  half_peak=${half_peak:-$last_peak}
  echo "$name: done in ${seconds}s; peak at half time $half_peak KiB, at the end $last_peak KiB"
  if [ $((last_peak - half_peak)) -gt "$growth_allowed_kib" ]; then
    echo "FAIL: $name: memory still grows in the second half: $half_peak KiB to $last_peak KiB"
    return 1
  fi
}

status=0
if [ "$autoplay_frames" -gt 0 ]; then
  soak autoplay --autoplay --seed 31 --frames "$autoplay_frames" || status=1
fi
if [ "$stress_frames" -gt 0 ]; then
  soak stress --scenario "stress:$stress_units" --seed 31 --frames "$stress_frames" || status=1
fi
exit $status
