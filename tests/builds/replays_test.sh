# Every stored replay under tests/replays/ played by every game program of this source tree gives
# the stored state hashes: this build's program (the release build, optimised across files),
# build/asan/vectorfront, build/play/vectorfront (what ./play starts) and any other build/*/vectorfront
# there is. The in-process replay test plays the test binary; this one plays the programs that
# players run, so that no optimisation of one build can make its game part from the others'.
# A replay that differs is reported with its first differing frame: against another program that
# plays it as stored when there is one, else the first listed frame whose hash differs.
# Exit 77 (skipped) when a program that ./test builds is missing or out of date and none differs.
#   bash replays_test.sh path/to/vectorfront source-folder
set -euo pipefail
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$(cd "${2:?usage: replays_test.sh path/to/vectorfront source-folder}" && pwd)
replays=$source_dir/tests/replays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sanitizer builds' leak report is not what this test is about; the rest of ASan stays on.
export ASAN_OPTIONS=detect_leaks=0

state_hashes() {  # JSON... : prints the stateHash of each dump, one a line
  python3 -c "import json, sys; print(*(json.load(open(f))['stateHash'] for f in sys.argv[1:]), sep='\n')" "$@"
}

# play PROGRAM REPLAY FRAME...: plays the replay headless with a dump at each frame into
# $work/run/FRAME.json; prints nothing, fails when the program does.
play() {
  local player=$1 name=$2
  shift 2
  rm -rf "$work/run" && mkdir -p "$work/run"
  cp "$replays/$name.script" "$work/run/script"
  for frame in "$@"; do echo "$frame dump $work/run/$frame.json" >> "$work/run/script"; done
  "$player" --headless --script "$work/run/script" > /dev/null 2> "$work/run/stderr" || {
    echo "  $player failed on $name:"; sed 's/^/    /' "$work/run/stderr" | head -20; return 1
  }
}

# hashes_of PROGRAM REPLAY FIRST LAST: the state hash of each frame FIRST..LAST, one a line.
hashes_of() {
  local frames
  frames=$(seq "$3" "$4")
  play "$1" "$2" $frames || return 1
  state_hashes $(for frame in $frames; do echo "$work/run/$frame.json"; done)
}

# A program built before the last change of the source is not this source's game.
out_of_date() {
  [ -n "$(find "$source_dir/src" "$source_dir/CMakeLists.txt" "$source_dir/CMakePresets.json" -newer "$1" -print -quit)" ]
}

# The programs to compare, each with its name; the ones ./test builds are expected.
programs=("$program")
missing=()
for build in asan play; do
  other=$source_dir/build/$build/vectorfront
  if [ ! -x "$other" ]; then
    missing+=("$other (not built: cmake --preset $build && cmake --build --preset $build)")
  elif out_of_date "$other"; then
    missing+=("$other (older than the source: cmake --build --preset $build)")
  elif [ "$other" != "$program" ]; then
    programs+=("$other")
  fi
done
for other in "$source_dir"/build/*/vectorfront; do
  case " ${programs[*]} ${missing[*]} " in *" $other "*) continue ;; esac
  [ -x "$other" ] && ! out_of_date "$other" && programs+=("$other")
done

declare -A matches  # replay -> a program that plays it as stored
status=0
for script in "$replays"/*.script; do
  name=$(basename "$script" .script)
  listed=($(awk '!/^#/ && NF == 2 { print $1 }' "$replays/$name.hashes"))
  expected=($(awk '!/^#/ && NF == 2 { print $2 }' "$replays/$name.hashes"))
  [ ${#listed[@]} -gt 0 ] || { echo "FAIL: $name.hashes lists no frames"; status=1; continue; }
  declare -A differs=()  # program -> "FRAME PREVIOUS EXPECTED GOT" of its first listed mismatch
  for player in "${programs[@]}"; do
    if ! play "$player" "$name" "${listed[@]}"; then status=1; continue; fi
    previous=0
    for index in "${!listed[@]}"; do
      frame=${listed[$index]}
      got=$([ -f "$work/run/$frame.json" ] && state_hashes "$work/run/$frame.json" || echo "(no such frame)")
      if [ "$got" != "${expected[$index]}" ]; then
        differs[$player]="$frame $previous ${expected[$index]} $got"
        break
      fi
      previous=$frame
    done
    [ -n "${differs[$player]:-}" ] || matches[$name]=$player
  done
  for player in "${!differs[@]}"; do
    read -r frame previous expected_hash got <<< "${differs[$player]}"
    status=1
    reference=${matches[$name]:-}
    if [ -z "$reference" ]; then
      echo "FAIL: $player plays $name to stateHash $got at frame $frame, stored $expected_hash (no program plays it as stored: if the rules changed on purpose, run tests/replays/regenerate.sh)"
      continue
    fi
    # The listed frames are far apart: the frames between the last that matched and the first
    # that did not are compared one by one with a program that plays the replay as stored.
    hashes_of "$reference" "$name" $((previous + 1)) "$frame" > "$work/reference" || continue
    hashes_of "$player" "$name" $((previous + 1)) "$frame" > "$work/player" || continue
    first=$(paste -d ' ' "$work/reference" "$work/player" | awk -v from=$((previous + 1)) '$1 != $2 { print from + NR - 1; exit }')
    echo "FAIL: $player plays $name differently from $reference: first differing frame ${first:-$frame} (stored stateHash at frame $frame: $expected_hash, this program: $got)"
  done
  unset differs
done

echo "compared ${#programs[@]} programs on $(ls "$replays"/*.script | wc -l) replays: ${programs[*]}"
for note in "${missing[@]}"; do echo "not compared: $note"; done
[ $status -ne 0 ] && exit $status
[ ${#missing[@]} -gt 0 ] && exit 77
echo "every program plays every replay as stored"
