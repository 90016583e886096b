#!/usr/bin/env bash
# Includes run one way. The rules (src/world, src/sim, src/control) reach nothing in src/render,
# src/audio, src/platform or src/automation, through any chain of includes: what the rules tell the
# picture and the speakers goes out as records they read (sound events, effects) or through the
# narrow input interface the platform implements (world/input_source.h). The picture (src/render)
# reaches control/ only through its *_state.h headers, the records and read-only queries: the
# operations that change the game are out of its sight as well as out of its reach (it holds the
# game as const). The speakers (src/audio) reach neither the picture, the platform nor the
# automation, and the platform no automation: the command line hands the window its options.
# Usage: check_include_direction.sh [ROOT]; exit 1 and the chains at fault when a rule is broken.
set -u
root=${1:-.}
src="$root/src"
[ -d "$src" ] || { echo "no $src"; exit 2; }

declare -A direct   # file (relative to src/) -> its project includes, space separated
while IFS= read -r -d '' file; do
  rel=${file#"$src/"}
  direct[$rel]=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file" | tr '\n' ' ')
done < <(find "$src" -name '*.h' -print0 -o -name '*.cpp' -print0)

# Every header a file reaches, each with the chain that reaches it (first found, breadth first).
reach() {
  local start=$1
  declare -A via=()
  local queue=("$start") next=() file inc
  via[$start]=$start
  while [ ${#queue[@]} -gt 0 ]; do
    next=()
    for file in "${queue[@]}"; do
      for inc in ${direct[$file]:-}; do
        [ -n "${direct[$inc]+set}" ] || continue  # not one of ours (or not there)
        [ -n "${via[$inc]+set}" ] && continue
        via[$inc]="${via[$file]} -> $inc"
        next+=("$inc")
      done
    done
    queue=("${next[@]+"${next[@]}"}")
  done
  local key
  for key in "${!via[@]}"; do printf '%s\t%s\n' "$key" "${via[$key]}"; done
}

faults=0
for file in $(printf '%s\n' "${!direct[@]}" | sort); do
  case $file in
    world/*|sim/*|control/*) kind=rules ;;
    render/*) kind=picture ;;
    audio/*) kind=speakers ;;
    platform/*) kind=platform ;;
    *) continue ;;
  esac
  while IFS=$'\t' read -r header chain; do
    [ "$header" = "$file" ] && continue
    case $kind:$header in
      rules:render/*|rules:audio/*|rules:platform/*|rules:automation/*)
        echo "wrong way: $chain"; faults=$((faults + 1)) ;;
      speakers:render/*|speakers:platform/*|speakers:automation/*|platform:automation/*)
        echo "wrong way: $chain"; faults=$((faults + 1)) ;;
      picture:control/*_state.h) ;;
      picture:control/*)
        echo "the picture reaches operations that change the game: $chain"; faults=$((faults + 1)) ;;
    esac
  done < <(reach "$file")
done
if [ "$faults" -gt 0 ]; then
  echo "$faults include chains run the wrong way"
  exit 1
fi
echo "includes run one way"
