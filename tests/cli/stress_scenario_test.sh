# --scenario stress:N: the crowds of hunting units, the refused values, and the scale lines of
# --stats (the largest unit count and the peak resident memory).
source "$(dirname "$0")/lib.sh" "$@"

expect_usage_error "--scenario stress:N needs a whole number 1..20000, not '0'" --headless --frames 1 --scenario stress:0
expect_usage_error "--scenario stress:N needs a whole number 1..20000, not '20001'" --headless --frames 1 --scenario stress:20001
expect_usage_error "--scenario stress:N needs a whole number 1..20000, not '-3'" --headless --frames 1 --scenario stress:-3
expect_usage_error "--scenario stress:N needs a whole number 1..20000, not 'many'" --headless --frames 1 --scenario stress:many
expect_usage_error "--scenario stress:N needs a whole number 1..20000, not ''" --headless --frames 1 --scenario stress:
expect_usage_error "--scenario: unknown scenario 'battle' (known: stress:N)" --headless --frames 1 --scenario battle
expect_usage_error "--scenario: 1 required NAME missing" --headless --frames 1 --scenario

run_ok --headless --frames 1 --seed 4 --dump plain.json --stats
run_ok --headless --frames 1 --seed 4 --scenario stress:150 --dump stress.json --stats
grep -Eq '^simulation +ms/frame: mean [0-9.]+  p50 [0-9.]+  p99 [0-9.]+  max [0-9.]+$' out.txt ||
  fail "--stats lost its simulation line"
grep -Eq '^render +ms/frame: mean [0-9.]+  p50 [0-9.]+  p99 [0-9.]+  max [0-9.]+$' out.txt || fail "--stats lost its render line"
largest=$(sed -n 's/^largest unit count \([0-9]*\)$/\1/p' out.txt)
[ -n "$largest" ] || fail "--stats has no 'largest unit count' line in: $(cat out.txt)"
grep -Eq '^peak resident memory [1-9][0-9]* KiB \([0-9]+\.[0-9] MiB\)$' out.txt ||
  fail "--stats has no 'peak resident memory' line in: $(cat out.txt)"
run_ok --headless --frames 1 --seed 4 --scenario stress:150 --dump again.json
[ "$(json_value stress.json stateHash)" = "$(json_value again.json stateHash)" ] ||
  fail "two stress games with the same seed differ"

# A recording begins with the stress start, so it replays the same game without the option.
run_ok --headless --frames 30 --seed 4 --scenario stress:20 --record stress-session.txt --dump recorded.json
grep -qx "scenario stress:20" stress-session.txt || fail "the recording of a stress game has no scenario line"
run_ok --headless --script stress-session.txt --dump replayed.json
[ "$(json_value replayed.json stateHash)" = "$(json_value recorded.json stateHash)" ] ||
  fail "the recorded stress game replays differently"

python3 - plain.json stress.json "$largest" <<'PY' || fail "the stress start is not as expected"
import json, sys
plain = json.load(open(sys.argv[1]))
stress = json.load(open(sys.argv[2]))
largest = int(sys.argv[3] or -1)
problems = []
def check(condition, what):
    if not condition:
        problems.append(what)
check(stress["Autoplay"] is True, "--scenario does not imply --autoplay")
cores = {unit["Owner"]: unit["Position"] for unit in stress["units"] if unit["TypeName"] == "Core"}
fighting = {"Plasma Tank", "Reaver Tank", "G11 Lightning", "G20 Firestorm", "Phantom Stealth Tank",
            "GW Gauss Platform", "K7 Longbow", "K8 Meteor", "Gyrocopter", "F1 Dragonfly", "BX1 Doomwraith",
            "B5 Manta", "B001 S.T.R.A.T.A.", "Hover Fortress", "G100 Electra"}
bombers = {"B5 Manta", "B001 S.T.R.A.T.A."}
before = {unit["index"] for unit in plain["units"]}
added = [unit for unit in stress["units"] if unit["index"] not in before]
for player in (1, 2, 3):
    crowd = [unit for unit in added if unit["Owner"] == player]
    check(len(crowd) == 150, "player %d got %d units, not 150" % (player, len(crowd)))
    check(all(unit["TypeName"] in fighting for unit in crowd),
          "player %d got non-combat units: %r" % (player, sorted({u["TypeName"] for u in crowd} - fighting)))
    check(len({unit["TypeName"] for unit in crowd}) >= 8, "player %d's crowd is not mixed" % player)
    # A bomber that found its prey in the first frame's order check is already on its bombing run
    # (flying out to gain distance, or straight in).
    check(all(unit["Order"] == 2 or (unit["TypeName"] in bombers and unit["Order"] in (15, 17)) for unit in crowd),
          "player %d has units that do not hunt" % player)
    far = max(((u["Position"][0] - cores[player][0]) ** 2 + (u["Position"][1] - cores[player][1]) ** 2) ** 0.5
              for u in crowd)
    check(far < 1000, "player %d has a unit %.0f from its core" % (player, far))
# Nothing dies in the first frame, so the count before it is the whole start.
check(largest == len(stress["units"]), "largest unit count %d, the dump holds %d" % (largest, len(stress["units"])))
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

finish
