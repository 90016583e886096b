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
  "1000 54a6e7f5596256da 5000 5e038af60817c704 10000 f280a7ef31779be7 15000 bd9693dda4367abd 20000 8c7da2911c12adc5"
check_game stress "--scenario stress:2000" \
  "100 65942ecd0865b5c7 500 38c5adda11442aa8 1000 5f770ca3f6ee3f8d 1500 3746de18919cf078 2000 49aa4a9c3e4becf1"

finish
