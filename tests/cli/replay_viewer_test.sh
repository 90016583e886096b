# The replay viewer driven by a script of the viewer's own keys: jumps back and forth land on the
# frame with the recording's state hash; following a side, Tab, the viewer's cursor and a unit's
# panel change the view and never the game; T plays on from the frame shown as a loaded save
# does; --frames-out writes the pictures a straight run draws; the minimap's clicks and F2 of the
# recording replay as in play, jumps across them included. Keys: Space 57, . 52, + 13,
# Left 203, Right 205, Left Shift 42, Home 199, 1..3 = 2..4, Tab 15, T 20.
source "$(dirname "$0")/lib.sh" "$@"
recording="$tests/replays/battle.script"
hash_at() { awk -v frame="$1" '$1 == frame { print $2 }' "$tests/replays/battle.hashes"; }
dump_hash() { json_value "$1" stateHash; }
dump_frame() { json_value "$1" frame; }
# press FRAME CODE: the key goes down at FRAME and up at the next.
press() { echo "$1 key $2 down"; echo "$(($1 + 1)) key $2 up"; }

# 1. Jumps: pause at once, five times 10 s on (2000), 60 s on (4400 -> the end, 3200), Left
# twice (2400), Shift + Left... and so on; each dump must carry the stored hash of its frame.
{
  press 1 57
  for frame in 3 5 7 9 11; do press "$frame" 205; done
  echo "13 dump forward.json"
  press 14 205; press 16 205; press 18 205  # 2400 by three more
  echo "20 key 42 down"; press 21 205; echo "23 key 42 up"  # 4800: held at the end, 3200
  echo "24 dump end.json"
  echo "25 key 42 down"; press 26 203; echo "28 key 42 up"  # 3200 - 2400 = 800
  press 29 205; press 31 205; press 33 205                   # 2000, from behind
  echo "35 dump back.json"
  press 36 199; press 38 52                                  # Home, then one frame on: frame 1
  echo "40 dump one.json"
  echo "41 quit"
} > jumps.script
run_ok --replay "$recording" --headless --script jumps.script
for check in "forward.json 2000" "end.json 3200" "back.json 2000" "one.json 1"; do
  read -r file frame <<< "$check"
  [ -f "$file" ] || { fail "$file was not written"; continue; }
  [ "$(dump_frame "$file")" = "$frame" ] || fail "$file: frame $(dump_frame "$file"), expected $frame"
  [ "$(dump_hash "$file")" = "$(hash_at "$frame")" ] || fail "$file: the state hash of frame $frame differs from the recording's"
done

# 2. Watching changes nothing: at 1x with the view following side 2, Tab held, the viewer's
# cursor moved over the field and a click on it, frame 500 is the recording's frame 500.
{
  press 1 3
  echo "50 key 15 down"
  echo "60 mouse -150 80"
  echo "61 button left down"; echo "62 button left up"
  echo "300 key 15 up"
  echo "301 mouse 40 -20"
  echo "500 dump watched.json"
  echo "500 screenshot watched.png"
  echo "501 quit"
} > watch.script
run_ok --replay "$recording" --headless --script watch.script
[ "$(dump_hash watched.json)" = "$(hash_at 500)" ] || fail "following a side, Tab and the cursor changed the game"

"$program" --headless --script "$recording" --frames 500 --screenshot plain.png > /dev/null 2>&1
cmp -s watched.png plain.png && fail "the followed view looks like the recorded one"

# 2b. The viewer's status line and minimap: a click on its minimap (above the timeline) moves
# the viewer's view and never the game; a right click gives the recorded view back; following a
# side shows that side's status line (following side 1, the human's, shows the same one).
shot500() {  # NAME LINES...: the viewer's picture and dump at its frame 500
  local name=$1
  shift
  { printf '%s\n' "$@"; echo "500 screenshot $name.png"; echo "500 dump $name.json"; echo "501 quit"; } > "$name.script"
  run_ok --replay "$recording" --headless --script "$name.script"
}
shot500 still
shot500 placed "60 mouse 280 210" "61 button left down" "62 button left up"
shot500 restored "60 mouse 280 210" "61 button left down" "62 button left up" "300 button right down" "301 button right up"
shot500 side1 "$(press 1 2)"
shot500 side2 "$(press 1 3)"
for name in placed restored side2; do
  [ "$(dump_hash $name.json)" = "$(hash_at 500)" ] || fail "$name: the viewer's view changed the game"
done
cmp -s placed.png still.png && fail "a click on the viewer's minimap did not move its view"
cmp -s restored.png still.png || fail "a right click did not give the recorded view back"
PYTHONPATH="$tests/cli" python3 - <<'PY' || fail "the status line does not follow the side followed"
import sys
from png_pixels import read_png
def status(name):
    pixel = read_png(name + ".png")[2]
    return [pixel(x, y) for x in range(612, 748) for y in range(428, 446)]
problems = []
if status("side1") != status("still"): problems.append("following the human's side changed the status line")
if status("side2") == status("still"): problems.append("following side 2 still shows the human's status line")
if problems: sys.exit("; ".join(problems))
PY

# 3. T at frame 2000 plays on as a loaded save: twelve frames later the game is the one a save of
# frame 2000 gives after twelve frames.
{
  press 1 57
  for frame in 3 5 7 9 11; do press "$frame" 205; done
  press 13 20
  echo "25 dump taken.json"
  echo "25 quit"
} > take.script
run_ok --replay "$recording" --headless --script take.script
echo "2000 save at2000.sav" > save.script
cat "$recording" >> save.script
run_ok --headless --script save.script
run_ok --headless --seed 7 --load at2000.sav --frames 12 --dump loaded.json
[ "$(dump_frame taken.json)" = 2012 ] || fail "after T: frame $(dump_frame taken.json), expected 2012"
[ "$(dump_hash taken.json)" = "$(dump_hash loaded.json)" ] || fail "T did not go on as the loaded save does"

# 4. --frames-out: frames 410..412 as numbered PNGs, each the picture of a straight run (after
# the start hints, which a straight run draws over its first ten seconds and an export leaves out).
mkdir frames
run_ok --replay "$recording" --frames-out frames --from 410 --to 412
[ "$(ls frames)" = "$(printf '000410.png\n000411.png\n000412.png')" ] || fail "frames written: $(ls frames | tr '\n' ' ')"
"$program" --headless --script "$recording" --frames 412 --screenshot straight412.png > /dev/null 2>&1
cmp -s frames/000412.png straight412.png || fail "frame 412 exported differs from the straight run's picture"
run_ok --replay "$recording" --frames-out frames --from 3199 --to 3300
[ -f frames/003200.png ] && [ ! -f frames/003201.png ] || fail "the export went past the recording's end"
grep -q "ends at frame 3200" err.txt || fail "no word that the recording ends before --to: $(cat err.txt)"

# 5. The player's aids replay in the viewer as through --script: a session drags on the minimap
# across a keyframe (there is one every 40 frames), then draws a box from the field over the
# minimap across the next (the game's box: it began on the field), hides the minimap with F2 and
# clicks where it was (the game's click then), shows it again and clicks on it. The viewer lands
# on frames after each of these by jumping back from 400 frames on, so that each jump starts
# from the keyframe before it and needs the aids' state of that moment (a button held, the
# minimap hidden); every hash must be the straight run's. F2 is 60.
{
  echo "seed 3"
  echo "390 mouse 318 262"                                  # onto the minimap
  echo "438 button left down"
  echo "441 mouse -40 -30"; echo "443 mouse -30 10"         # a drag over keyframe 440
  echo "446 button left up"
  echo "460 mouse -300 -200"; echo "470 button left down"   # a box from the field...
  echo "481 mouse 270 180"; echo "486 button left up"       # ...onto the minimap right after 480
  echo "490 key 60 down"; echo "491 key 60 up"              # hidden
  echo "522 button left down"; echo "523 button left up"    # after 520: the game's click
  echo "540 key 60 down"; echo "541 key 60 up"              # shown again
  echo "562 button left down"; echo "563 button left up"    # on it
  echo "1000 quit"
} > aids_session.script
run_ok --headless --script aids_session.script --record aids.rec
cp aids.rec aids_straight.script
frames="404 444 484 524 564"
for frame in $frames; do echo "$frame dump straight$frame.json" >> aids_straight.script; done
run_ok --headless --script aids_straight.script
# dot FIRST COUNT: COUNT presses of "." from FIRST on, two frames each.
dot() { local frame; for ((frame = $1; frame < $1 + 2 * $2; frame += 2)); do press "$frame" 52; done; }
{
  press 1 57; press 3 205                     # paused, 400
  dot 5 4                                     # 404 by single frames
  echo "13 dump stepped404.json"
  press 14 205; press 16 203                  # 804 and back: from keyframe 400
  echo "18 dump seek404.json"
  next=19
  for frame in 444 484 524 564; do            # 40 frames on, 400 on and back
    dot "$next" 40; press $((next + 80)) 205; press $((next + 82)) 203
    echo "$((next + 84)) dump seek$frame.json"
    next=$((next + 85))
  done
  echo "$next key 42 down"; press $((next + 1)) 203; echo "$((next + 3)) key 42 up"  # 60 s back: 0
  press $((next + 4)) 205; dot $((next + 6)) 164                                      # 400, then 564
  echo "$((next + 6 + 328)) dump stepped564.json"
  echo "$((next + 6 + 329)) quit"
} > aids_view.script
run_ok --replay aids.rec --headless --script aids_view.script
for check in "stepped404 404" "seek404 404" "seek444 444" "seek484 484" "seek524 524" "seek564 564" "stepped564 564"; do
  read -r name frame <<< "$check"
  [ -f "$name.json" ] || { fail "$name.json was not written"; continue; }
  [ "$(dump_frame "$name.json")" = "$frame" ] || fail "$name: frame $(dump_frame "$name.json"), expected $frame"
  [ "$(dump_hash "$name.json")" = "$(dump_hash "straight$frame.json")" ] ||
    fail "$name: the viewer's frame $frame is not the game --script plays from the same recording"
done
# The session uses the aids as meant: the drags and the last click moved the view, the box and
# the click on the hidden minimap did not.
python3 - <<'PY' || fail "the session does not use the minimap as the test means"
import json, sys
camera = {frame: json.load(open("straight%d.json" % frame))["camera"] for frame in (404, 444, 484, 524, 564)}
view = {frame: (c["CameraX"], c["CameraY"]) for frame, c in camera.items()}
problems = []
if view[444] == view[404]: problems.append("the drag on the minimap did not move the view")
if view[484] != view[444]: problems.append("the box from the field moved the view")
if view[524] != view[484]: problems.append("the click on the hidden minimap moved the view")
if view[564] == view[524]: problems.append("the click on the minimap shown again did not move the view")
if problems: sys.exit("; ".join(problems) + ": %r" % view)
PY

# 6. Mistakes are usage errors.
expect_usage_error "--frames-out, --from and --to need --replay FILE" --frames-out frames
expect_usage_error "--from and --to need --frames-out DIR" --replay "$recording" --from 3 --headless --frames 1
expect_usage_error "--record cannot be combined with --replay" --replay "$recording" --record r.txt
expect_usage_error "--frames-out: 'nowhere' is not a folder" --replay "$recording" --frames-out nowhere
expect_usage_error "--to needs a whole number 10 or more, not '4'" --replay "$recording" --frames-out frames --from 10 --to 4

finish
