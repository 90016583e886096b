# A game won from start-up with keys and clicks alone (tests/cli/conquest.script): the human builds
# a Scavenger and thirty Plasma Tanks, sends them at Computer 1's core by a right click on it, and
# Computer 1 is out of the game.
source "$(dirname "$0")/lib.sh" "$@"

cp "$tests/cli/conquest.script" run.script
# After the ten clicks on the tank's button, after the twenty key presses, right after the right
# click, and at the end.
for frame in 52 95 3322; do echo "$frame dump state$frame.json" >> run.script; done
run_ok --headless --script run.script --dump end.json

python3 - <<'PY' || fail "the scripted game is not won as it should be"
import json, sys
problems = []
def check(condition, what):
    if not condition:
        problems.append(what)
def load(name):
    return json.load(open(name))
def player(state, index):
    return next(p for p in state["players"] if p["index"] == index)

clicked, keyed, ordered, end = load("state52.json"), load("state95.json"), load("state3322.json"), load("end.json")
human = player(clicked, 1)
check(human["TechLevel"] == 3, "tech level %r after Left Ctrl + L twice" % human["TechLevel"])
queue = human["ProductionQueue"]
# The Scavenger's click started its build; the tank clicks wait behind it.
check(queue["CurrentType"] == 1 and queue["Building"] != 0, "the first click built %r" % queue)
check(queue["Queue"] == [3] * 10, "the tank button's clicks queued %r" % queue["Queue"])
check(player(keyed, 1)["ProductionQueue"]["Queue"] == [3] * 30,
      "after Left Alt + 3 twenty times the queue is %r" % player(keyed, 1)["ProductionQueue"]["Queue"])

core = player(ordered, 2)["CoreUnit"]
mine = [u for u in ordered["units"] if u["Owner"] == 1]
tanks = [u for u in mine if u["TypeName"] == "Plasma Tank"]
# The computer players' raids on the human's base may cost a few tanks before the attack: the
# thirty built are those standing and those lost.
lost = player(ordered, 1)["Losses"]
check(len(tanks) + lost == 30 and len(tanks) >= 20, "%d tanks standing and %d units lost" % (len(tanks), lost))
check(any(u["TypeName"] == "Scavenger" for u in mine), "no Scavenger built")
check(all(u["Selected"] != 0 for u in tanks), "Left Ctrl + A left tanks unselected")
ATTACKING = 5
wrong = [(u["index"], u["Order"], u["OrderTarget"]) for u in tanks if u["Order"] != ATTACKING or u["OrderTarget"] != core]
check(not wrong, "after the right click on core %d these tanks do not attack it: %r" % (core, wrong))

check(player(end, 2)["InGame"] == 0, "Computer 1 is still in the game")
check(not any(u["Owner"] == 2 for u in end["units"]), "Computer 1 still owns units")
check(player(end, 1)["InGame"] != 0, "the human is out of the game")
check(player(end, 1)["Kills"] > 0, "the human killed nothing")
check(player(end, 3)["InGame"] != 0, "Computer 2 is out as well")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

finish
