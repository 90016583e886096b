# The state hashes of two long seeded games, pinned: a 20,000-frame --autoplay game (the early
# game as all three computer players play it) and 2,000 frames of stress:2000 (six thousand
# hunting units). Work that only makes the game faster must leave every one of them as it is;
# a change of the rules that is meant to change the game records them again, with its reason.
# The first pinned frame that differs is named, so a fault can be looked for before it.
source "$(dirname "$0")/lib.sh" "$@"

# check_game NAME "OPTIONS" "FRAME HASH ..." plays the game headless with a dump at every listed
# frame, quits after the last one, and compares each dump's stateHash.
check_game() {
  local name=$1 options=$2 pinned=$3
  local frames=() hashes=() last=0
  read -ra fields <<<"$pinned"
  for ((i = 0; i < ${#fields[@]}; i += 2)); do
    frames+=("${fields[i]}")
    hashes+=("${fields[i + 1]}")
    last=${fields[i]}
  done
  {
    echo "seed 7"
    for frame in "${frames[@]}"; do echo "$frame dump ${name}_$frame.json"; done
    echo "$last quit"
  } > "$name.script"
  # shellcheck disable=SC2086 # the options are words
  run_ok --headless $options --script "$name.script"
  for ((i = 0; i < ${#frames[@]}; i++)); do
    local got
    got=$(json_value "${name}_${frames[i]}.json" stateHash 2>/dev/null || echo "no dump")
    if [ "$got" != "${hashes[i]}" ]; then
      fail "$name: frame ${frames[i]} has stateHash $got, expected ${hashes[i]}"
      return
    fi
  done
}

check_game autoplay "--autoplay" \
  "1000 87b1fc3ab3f514d7 5000 293e09cd8c11737d 10000 1f2cfa5342be9c19 15000 f98a901fbf45a011 20000 a164f700f3568eb2"
check_game stress "--scenario stress:2000" \
  "100 8589a1a91dbd991b 500 0a8fa06730672250 1000 02dc9d712eb12133 1500 35703f495e4cc62d 2000 2f80dd8dbd4dbe5f"

finish
