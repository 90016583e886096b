# The end of a game as a player meets it, through the program: an --autoplay game (seed 5, Vantor
# alone on the field at game frame 13442) brings up the end screen 200 frames later; while it shows
# no key but its own reaches the game; R says how to watch the game again; N starts a new
# game with a new seed in the same run, and a recording of all that replays the same; Escape on
# the end screen ends the program. The minimap: a click on it moves the view there (F2 hides it,
# and --no-minimap starts without it, and then the click is the game's).
source "$(dirname "$0")/lib.sh" "$@"

cat > end.script <<'EOF'
seed 5
autoplay
13635 dump before.json
13645 dump shown.json
13655 screenshot end.png
13665 key 197 down
13666 key 197 up
13670 dump paused.json
13685 key 19 down
13686 key 19 up
13690 screenshot note.png
13715 key 49 down
13718 dump held.json
13721 key 49 up
13725 dump new.json
13725 quit
EOF
run_ok --headless --script end.script --record session.script --dump end.json
grep -q "no replay viewer" err.txt || fail "R said nothing on stderr: $(cat err.txt)"

PYTHONPATH="$tests/cli" python3 - <<'PY' || fail "the end screen is not what a player meets"
import json, sys
from png_pixels import read_png
problems = []
def check(condition, what):
    if not condition:
        problems.append(what)
def load(name):
    return json.load(open(name))
def count(pixel, colour, left, top, right, bottom):
    return sum(pixel(x, y) == colour for x in range(left, right) for y in range(top, bottom))

before, shown, paused = load("before.json"), load("shown.json"), load("paused.json")
check(not before["statistics"]["EndScreenShown"], "the end screen showed before the message had its time")
record = shown["statistics"]
check(record["EndScreenShown"] and record["Result"] == "Victory" and record["Winner"] == 1,
      "at frame 13645: %r" % {k: record[k] for k in ("EndScreenShown", "Result", "Winner")})
check(record["EndFrame"] == 13442, "decided at game frame %r" % record["EndFrame"])
check(paused["Paused"] == 0, "Pause reached the game under the end screen")
end = read_png("end.png")[2]
check(count(end, (255, 208, 64), 300, 20, 500, 64) > 200, "no golden Victory on the end screen")
note = read_png("note.png")[2]
check(count(note, (255, 230, 120), 200, 540, 600, 560) > 30, "R left no note on the end screen")

held, new = load("held.json"), load("new.json")
check(held["frame"] == 3, "three frames into the new game the dump says frame %r" % held["frame"])
check(49 not in held["input"]["KeyDown"], "the N that started the new game reached it")
check(not new["statistics"]["EndScreenShown"] and new["statistics"]["Result"] == "Undecided",
      "the new game starts decided: %r" % new["statistics"])
check(new["GameRandom"] != shown["GameRandom"], "the new game has the old one's generator")
check(all(p["InGame"] != 0 for p in new["players"][:3]), "the new game starts with players out")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

# The recording holds the keys of the end screen and the clock the new seed was read from.
expected=$(json_value end.json stateHash)
# Its replay rebuilds the record of the first game as well.
echo "13645 dump replayed_shown.json" >> session.script
run_ok --headless --script session.script --dump replayed.json
[ "$(json_value replayed.json stateHash)" = "$expected" ] || fail "the recording across the new game replays another game"
[ "$(json_value replayed_shown.json statistics)" = "$(json_value shown.json statistics)" ] ||
  fail "the replay builds another record of the game: $(json_value replayed_shown.json statistics)"

# Escape on the end screen ends the program, with the dump written.
printf 'seed 5\nautoplay\n13685 key 1 down\n14185 quit\n' > escape.script
run_ok --headless --script escape.script --dump escaped.json
[ "$(json_value escaped.json frame)" = "13685" ] || fail "Escape on the end screen did not end the program at once"

# The minimap: the cursor goes from the middle of the screen to the map's point of world
# (8000, 8000) and presses there; the view is then centred on it.
minimap() {
  local name=$1 options=$2 lines=$3
  {
    echo "seed 3"
    echo "$lines"
    echo "10 mouse 318 262"
    echo "12 button left down"
    echo "13 button left up"
    echo "15 dump $name.json"
    echo "15 quit"
  } > "$name.script"
  # shellcheck disable=SC2086 # the options are words
  run_ok --headless $options --script "$name.script"
}
minimap shown "" ""
minimap hidden "" "2 key 60 down
3 key 60 up"
minimap absent "--no-minimap --record absent.rec" ""
# The recording says that the minimap was off, so that its replay gives the click to the game too.
grep -qx "minimap off" absent.rec || fail "a recording with --no-minimap does not say so"
run_ok --headless --script absent.rec --dump absent_replayed.json
[ "$(json_value absent_replayed.json stateHash)" = "$(json_value absent.json stateHash)" ] ||
  fail "the replay of a game without the minimap is another game"
python3 - <<'PY' || fail "the minimap's click does not move the view as it should"
import json, sys
problems = []
camera = {name: json.load(open(name + ".json"))["camera"] for name in ("shown", "hidden", "absent")}
x, y = camera["shown"]["CameraX"], camera["shown"]["CameraY"]
if abs(x - 7600) > 80 or abs(y - 7500) > 80:
    problems.append("a click on the minimap's (8000, 8000) left the camera at (%d, %d)" % (x, y))
for name in ("hidden", "absent"):
    if camera[name]["CameraX"] > 3000:
        problems.append("with the minimap %s the click still moved the view: %r" % (name, camera[name]))
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

finish
