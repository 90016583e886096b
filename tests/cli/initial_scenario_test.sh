# The initial scenario as a user sees it: the dump of frame 1 and a screenshot of the opening view.
source "$(dirname "$0")/lib.sh" "$@"

run_ok --headless --frames 1 --seed 3 --dump state.json --screenshot shot.png

python3 - state.json <<'PY' || fail "the dump does not show the initial scenario"
import json, sys
state = json.load(open(sys.argv[1]))
problems = []
def check(condition, what):
    if not condition:
        problems.append(what)
units = {unit["index"]: unit for unit in state["units"]}
check(sorted(units) == list(range(1, 14)), "unit slots %r, expected 1..13" % sorted(units))
cores = [(1, 1, [2500, 2500, 20]), (2, 2, [3500, 2500, 0]), (3, 3, [3500, 3500, 0])]
for index, owner, position in cores:
    unit = units.get(index, {})
    check(unit.get("TypeName") == "Core" and unit.get("Owner") == owner and unit.get("Position") == position,
          "unit %d is not player %d's core at %r: %r" % (index, owner, position, {k: unit.get(k) for k in ("TypeName", "Owner", "Position")}))
for index in range(4, 14):
    unit = units.get(index, {})
    x, y, z = unit.get("Position", [0, 0, -1])
    check(unit.get("TypeName") == "Proximity Mine" and unit.get("Owner") == 2, "unit %d is not a mine of player 2" % index)
    check(1800 <= x < 2200 and 1800 <= y < 2200 and z == 0, "mine %d at %r is outside its square" % (index, [x, y, z]))
total = sum(blob["Amount"] for blob in state["quarkBlobs"])
check(44000 <= total <= 48000, "the four quark fields hold %r quarks" % total)
players = {player["index"]: player for player in state["players"]}
check(abs(players[1]["Money"] - 10000.1) < 0.01, "the human starts with %r credits" % players[1]["Money"])
check(players[1]["IsComputer"] == 0 and players[2]["IsComputer"] != 0 and players[3]["IsComputer"] != 0,
      "players 2 and 3 are not the computer players")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

# The picture: the ground colour, the human's core body where the camera put it (row 288 is its
# ground point, its body 20 rows higher), and the money text of the status panel at the top right.
PYTHONPATH="$tests/cli" python3 - shot.png state.json <<'PY' || fail "the screenshot does not show the opening view"
import json, sys
from png_pixels import read_png
width, height, pixel = read_png(sys.argv[1])
state = json.load(open(sys.argv[2]))
problems = []
if (width, height) != (800, 600):
    problems.append("size %dx%d" % (width, height))
ground = (17, 64, 42)
for x, y in [(10, 590), (200, 150), (560, 450)]:
    if pixel(x, y) != ground:
        problems.append("pixel (%d, %d) is %r, not the ground colour %r" % (x, y, pixel(x, y), ground))
# The minimap at the lower right, with its dark map where nobody stands.
if pixel(730, 580) != (10, 52, 30):
    problems.append("pixel (730, 580) is %r, not the minimap's ground" % (pixel(730, 580),))
colour = state["players"][0]["MainColour"]
core = (colour & 255, (colour >> 8) & 255, (colour >> 16) & 255)
if pixel(400, 268) != core:
    problems.append("the core body at (400, 268) is %r, not the human's colour %r" % (pixel(400, 268), core))
money = [pixel(x, y) for x in range(740, 796) for y in range(25, 40)]
if not any(b > 150 and r < 80 and g < 80 for r, g, b in money):
    problems.append("no money text in (740..795, 25..39)")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

finish
