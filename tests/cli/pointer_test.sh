# An absolute pointer through the program (a script's pointer lines stand for a tablet, a remote
# desktop or xdotool mousemove): the game's cursor goes to the pixel named, relative motion after
# it moves on from there, a pointer resting on the picture's edge scrolls the view as a mouse
# pushed against it does, and the recording of such a session is plain motion that replays the
# same game.
source "$(dirname "$0")/lib.sh" "$@"

cursor() { python3 -c "import json, sys; d = json.load(open(sys.argv[1]))['input']; print('%g %g' % (d['CursorX'], d['CursorY']))" "$1"; }
camera() { python3 -c "import json, sys; d = json.load(open(sys.argv[1]))['camera']; print(d['CameraX'], d['CameraY'])" "$1"; }

cat > pointer.txt <<'SCRIPT'
seed 4
10 pointer 523 117
10 dump at-pointer.json
11 mouse 7 -3
11 dump moved.json
20 pointer 0 300
20 dump at-edge.json
40 dump pushed.json
41 pointer 400 300
60 dump back.json
60 quit
SCRIPT
run_ok --headless --script pointer.txt --record session.txt
[ "$(cursor at-pointer.json)" = "523 117" ] || fail "the pointer put the cursor at $(cursor at-pointer.json), not 523 117"
[ "$(cursor moved.json)" = "530 114" ] || fail "motion after the pointer: the cursor at $(cursor moved.json), not 530 114"
read -r edgeX edgeY <<< "$(camera at-edge.json)"
read -r pushedX pushedY <<< "$(camera pushed.json)"
read -r backX _ <<< "$(camera back.json)"
[ "$pushedX" -lt "$edgeX" ] || fail "a pointer resting on the left edge did not scroll the view left ($edgeX -> $pushedX)"
[ "$pushedY" = "$edgeY" ] || fail "the left edge scrolled the view up or down ($edgeY -> $pushedY)"
[ "$backX" = "$pushedX" ] || fail "the view went on scrolling once the pointer left the edge ($pushedX -> $backX)"

# The recording holds the motion the game read, no pointer line: replayed, the same game.
! grep -q ' pointer ' session.txt || fail "the recording holds pointer lines"
grep -v ' quit$' session.txt > replay.txt
printf '60 dump replayed.json\n60 quit\n' >> replay.txt
run_ok --headless --script replay.txt
[ "$(json_value replayed.json stateHash)" = "$(json_value back.json stateHash)" ] || fail "the recorded pointer session replays differently"

# Bad pointer lines stop the program before the first frame.
printf '5 pointer 800 10\n' > bad.txt
expect_usage_error "bad.txt:1: pointer column must be 0..799, not '800'" --headless --frames 10 --script bad.txt
printf '5 pointer 10\n' > bad.txt
expect_usage_error "bad.txt:1: pointer needs a column 0..799 and a row 0..599" --headless --frames 10 --script bad.txt

finish
