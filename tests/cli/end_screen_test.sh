# The end of a game as a player meets it, through the program: an --autoplay game (seed 5, Vantor
# alone on the field at game frame 13442) brings up the end screen 200 frames later; while it shows
# no key but its own reaches the game; R opens the replay viewer on the game just played (its
# frames have the game's state hashes; its frames are the script's, and Escape gives the end
# screen back without ending the game); N starts a new game with a new seed in the same run, and
# a recording of all that replays the same; after it R shows the new game from its start;
# Escape on the end screen ends the program. A game continued from a save shows from the load on. The minimap: a click on it moves the view there (F2 hides it,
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
402 dump game402.json
2802 dump game2802.json
13685 key 19 down
13686 key 19 up
13688 key 57 down
13689 key 57 up
13690 key 205 down
13691 key 205 up
13693 dump viewer402.json
13695 key 42 down
13696 key 205 down
13697 key 205 up
13698 key 42 up
13700 dump viewer2802.json
13700 screenshot viewer.png
13702 key 1 down
13704 dump back.json
13705 key 1 up
13715 key 49 down
13718 dump held.json
13721 key 49 up
13725 dump new.json
13725 quit
EOF
# R at game frame 13685: the viewer's frame 1 is the script's 13686; it plays from the start,
# Space pauses it at frame 2, Right jumps to 402, Shift+Right to 2802; Escape at the viewer's
# frame 17 leaves it, so the game's frame 13686 is the script's 13703.
run_ok --headless --script end.script --record session.script --dump end.json
[ ! -s err.txt ] || fail "the run said: $(cat err.txt)"
for frame in 402 2802; do
  [ "$(json_value "viewer$frame.json" frame)" = "$frame" ] || fail "the viewer showed frame $(json_value "viewer$frame.json" frame), not $frame"
  [ "$(json_value "viewer$frame.json" stateHash)" = "$(json_value "game$frame.json" stateHash)" ] ||
    fail "the viewer's frame $frame is not the game's frame $frame"
done
[ "$(json_value back.json frame)" = 13687 ] || fail "after the viewer the game is at frame $(json_value back.json frame), not 13687"
# The viewer and its keys are not in the game's recording: its replay has no viewer to open.
grep -Eq "^[0-9]+ key (19|1) " session.script && fail "the recording holds R or Escape: $(grep -E ' key (19|1) ' session.script)"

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
back = load("back.json")
check(back["statistics"]["EndScreenShown"], "leaving the viewer did not give the end screen back")
# The viewer's picture: the game of frame 2802, its timeline along the bottom and the status line
# and minimap above it.
viewer = read_png("viewer.png")[2]
check(count(viewer, (16, 24, 32), 0, 581, 800, 600) > 8000, "no timeline along the bottom of the viewer")
check(count(viewer, (18, 24, 20), 612, 428, 748, 446) > 1000, "no status line above the timeline")
check(count(viewer, (10, 52, 30), 616, 446, 744, 574) > 10000, "no minimap above the timeline")
check(count(viewer, (255, 208, 64), 300, 20, 500, 64) < 50, "the viewer shows the end screen at frame 2802")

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

# The viewer plays the same recording through the end screen's keys as well: at its last frame,
# after the N of the new game, it shows the game the session ended with.
{
  echo "1 key 57 down"; echo "2 key 57 up"; echo "3 key 42 down"
  for frame in 4 6 8 10 12 14; do echo "$frame key 205 down"; echo "$((frame + 1)) key 205 up"; done
  echo "16 key 42 up"; echo "17 dump viewer_last.json"; echo "17 quit"
} > to_last.script
run_ok --replay session.script --headless --script to_last.script
[ "$(json_value viewer_last.json stateHash)" = "$expected" ] || fail "the viewer plays the end screen's N otherwise than the game"

# After N the game just played is the new one: its replay starts where it began (new game frame
# k is the script's 13685 + k; it is decided at its frame 9300 and R comes at its 9515), and the
# session's recording still replays the whole of it.
cat > second.script <<'EOF'
seed 5
autoplay
13685 key 49 down
13686 key 49 up
14087 dump second402.json
23200 key 19 down
23201 key 19 up
23203 key 57 down
23204 key 57 up
23205 key 205 down
23206 key 205 up
23208 dump viewer_second.json
23209 quit
EOF
run_ok --headless --script second.script --record second.rec --dump second_end.json
[ "$(json_value viewer_second.json frame)" = 402 ] || fail "R after a new game showed frame $(json_value viewer_second.json frame) of it, not 402"
[ "$(json_value viewer_second.json stateHash)" = "$(json_value second402.json stateHash)" ] ||
  fail "R after a new game does not show the new game"
run_ok --headless --script second.rec --dump second_replayed.json
[ "$(json_value second_replayed.json stateHash)" = "$(json_value second_end.json stateHash)" ] ||
  fail "the recording of two games with a visit to the viewer replays another game"

# A game continued from a save: the viewer shows the session from the load on, with the game's
# hashes (the dump's frame is the game's own count).
printf 'seed 5\nautoplay\n13000 save at13000.sav\n13000 quit\n' > save.script
run_ok --headless --script save.script
{
  echo "685 key 19 down"; echo "686 key 19 up"
  echo "688 key 57 down"; echo "689 key 57 up"
  echo "690 key 205 down"; echo "691 key 205 up"
  echo "693 dump viewer_loaded.json"
  echo "694 quit"
} > loaded.script
run_ok --headless --load at13000.sav --script loaded.script
[ "$(json_value viewer_loaded.json frame)" = 13402 ] || fail "the viewer of a loaded game showed frame $(json_value viewer_loaded.json frame)"
printf '402 dump loaded13402.json\n402 quit\n' > loaded2.script
run_ok --headless --load at13000.sav --script loaded2.script
[ "$(json_value viewer_loaded.json stateHash)" = "$(json_value loaded13402.json stateHash)" ] ||
  fail "the viewer of a loaded game is not the game"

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
