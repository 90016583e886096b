# Production from the keyboard and harvesting in the running program: Left Alt + 1 and Left Alt + 3
# build a Scavenger and a Plasma Tank at the human's core; the Scavenger brings in quarks by itself.
source "$(dirname "$0")/lib.sh" "$@"

run_ok --headless --script "$tests/replays/harvest.script" --dump state.json

python3 - state.json <<'PY' || fail "the Scavenger built from the keyboard does not harvest"
import json, sys
state = json.load(open(sys.argv[1]))
problems = []
def check(condition, what):
    if not condition:
        problems.append(what)
human = [unit for unit in state["units"] if unit["Owner"] == 1]
names = sorted(unit["TypeName"] for unit in human)
check(names == ["Core", "Plasma Tank", "Scavenger"], "the human's units are %r" % names)
player = next(player for player in state["players"] if player["index"] == 1)
delivered = player["QuarksDelivered"]
# Full loads of 50, several of them in 2000 frames.
check(delivered >= 150 and delivered % 50 == 0, "%r quarks delivered" % delivered)
# Both builds are paid (375 and 200) and every delivered quark is a credit.
check(abs(player["Money"] - (10000.1 - 375 - 200 + delivered)) < 0.5,
      "money %r after %r quarks delivered" % (player["Money"], delivered))
scavenger = next(unit for unit in human if unit["TypeName"] == "Scavenger")
check(scavenger["Order"] in (10, 11), "the Scavenger's order is %r" % scavenger["Order"])
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

finish
