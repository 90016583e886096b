# --autoplay: the human's side is run by the computer player logic as well, so all three players
# build; without it the human's core builds nothing by itself. The same seed gives the same game,
# and three computer players fight it out until one of them is left.
source "$(dirname "$0")/lib.sh" "$@"

run_ok --headless --frames 2500 --seed 5 --autoplay --dump auto.json
run_ok --headless --frames 2500 --seed 5 --autoplay --dump again.json
run_ok --headless --frames 2500 --seed 5 --dump alone.json

[ "$(json_value auto.json stateHash)" = "$(json_value again.json stateHash)" ] ||
  fail "two --autoplay runs with the same seed differ"

python3 - auto.json alone.json <<'PY' || fail "the computer players do not play as expected"
import json, sys
auto = json.load(open(sys.argv[1]))
alone = json.load(open(sys.argv[2]))
problems = []
def check(condition, what):
    if not condition:
        problems.append(what)
def units(state, owner):
    return [unit for unit in state["units"] if unit["Owner"] == owner]
for player in (1, 2, 3):
    built = [unit for unit in units(auto, player) if unit["TypeName"] not in ("Core", "Proximity Mine")]
    scavengers = [unit for unit in built if unit["TypeName"] == "Scavenger"]
    # A decision every 100 frames: a Scavenger is built first, then harvesters and combat units.
    check(len(scavengers) >= 2, "player %d has %d Scavengers with --autoplay" % (player, len(scavengers)))
    check(len(built) > len(scavengers), "player %d has no combat units with --autoplay" % player)
    # Their units join squads like the human's do.
    check(all(unit["Squad"] > 0 for unit in built), "player %d has units without a squad" % player)
check(sorted(unit["TypeName"] for unit in units(alone, 1)) == ["Core"],
      "without --autoplay the human's side built %r" % [u["TypeName"] for u in units(alone, 1)])
check(len(units(alone, 2)) > 11, "without --autoplay the computer players stand still")
squads = [squad for squad in auto["squads"] if squad["Player"] == 1]
check(len(squads) > 0, "the human's side has no squads with --autoplay")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

# A whole game: dumps along the way, the last one after two sides have fallen.
{
  echo "seed 2"
  for frame in $(seq 5000 5000 40000); do echo "$frame dump end_$frame.json"; done
  echo "40000 quit"
} > whole.script
run_ok --headless --autoplay --script whole.script
python3 - <<'PY' || fail "three computer players do not play a game to its end"
import json, sys
problems = []
for frame in range(5000, 40001, 5000):
    state = json.load(open("end_%d.json" % frame))
    left = [player["index"] for player in state["players"] if player["InGame"] != 0]
    if len(left) == 1:
        break
if len(left) != 1:
    problems.append("after %d frames players %r are still in the game" % (frame, left))
else:
    for player in state["players"]:
        owned = [unit for unit in state["units"] if unit["Owner"] == player["index"]]
        if player["index"] == left[0]:
            if not any(unit["TypeName"] == "Core" for unit in owned):
                problems.append("the winner %d has no core" % player["index"])
        elif owned:
            problems.append("player %d is out but still has %d units" % (player["index"], len(owned)))
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

finish
