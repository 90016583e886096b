# A headless run: the JSON dump at exit and from the script, the screenshot, --stats.
source "$(dirname "$0")/lib.sh" "$@"

cat > input.txt <<'SCRIPT'
# move the cursor, dump and photograph on the way
3 mouse 40 -20
10 dump early.json
12 screenshot early.png
SCRIPT
run_ok --headless --frames 50 --seed 7 --script input.txt --dump state.json --screenshot shot.png --stats

python3 - state.json early.json <<'PY' || fail "dump schema"
import json, re, sys
state, early = (json.load(open(path)) for path in sys.argv[1:3])
problems = []
def check(condition, what):
    if not condition:
        problems.append(what)
check(state["frame"] == 50, "frame is %r, not 50" % state["frame"])
check(early["frame"] == 10, "the script dump is of frame %r, not 10" % early["frame"])
for key in ["FrameCount", "Paused", "SpinSlow", "SpinMedium", "SpinFast", "Pulses", "tables", "players",
            "units", "projectiles", "quarkBlobs", "meteors", "markers", "messages", "squads", "camera",
            "selectionCaps", "stateHash"]:
    check(key in state, "no key " + key)
check(state["FrameCount"] == 50, "FrameCount %r after 50 frames" % state.get("FrameCount"))
check(set(state["tables"]) == {"UnitUpperBound", "BulletUpperBound", "ChunkUpperBound"}, "tables %r" % state["tables"])
check([p["index"] for p in state["players"]] == [1, 2, 3, 4, 5], "players are not 1..5")
check(all("ProductionQueue" in p for p in state["players"]), "a player without its production queue")
check(set(state["camera"]) == {"CameraX", "CameraY", "DataFeedOpen", "DataFeedUnit"}, "camera %r" % state["camera"])
for unit in state["units"]:
    check(unit["InUse"] != 0 and unit["index"] >= 1, "unit slot %r not in use" % unit.get("index"))
    check(len(unit["Position"]) == 3 and "TypeName" in unit, "unit %r lacks Position or TypeName" % unit["index"])
for message in state["messages"]:
    check("Text" in message and message["Active"] != 0, "message %r" % message)
check(re.fullmatch("[0-9a-f]{16}", state["stateHash"]) is not None, "stateHash %r" % state["stateHash"])
check(state["stateHash"] != early["stateHash"], "the hash did not change between frame 10 and 50")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

python3 - shot.png early.png <<'PY' || fail "screenshots are not 800 x 600 PNG files"
import struct, sys
for path in sys.argv[1:]:
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + ": no PNG signature"
    assert data[12:16] == b"IHDR" and struct.unpack(">II", data[16:24]) == (800, 600), path + ": not 800 x 600"
PY

grep -q '^frames 50$' out.txt || fail "--stats: no 'frames 50' line in: $(cat out.txt)"
grep -Eq '^simulation +ms/frame: mean [0-9.]+  p50 [0-9.]+  p99 [0-9.]+  max [0-9.]+$' out.txt || fail "--stats: no simulation line"
grep -Eq '^render +ms/frame: mean [0-9.]+  p50 [0-9.]+  p99 [0-9.]+  max [0-9.]+$' out.txt || fail "--stats: no render line"
grep -q 'jitter' out.txt && fail "--stats: a headless run has no frame-start jitter to show"

# The same run again gives the same hash; another seed a different one.
first=$(json_value state.json stateHash)
run_ok --headless --frames 50 --seed 7 --script input.txt --dump again.json
[ "$(json_value again.json stateHash)" = "$first" ] || fail "two runs with seed 7 differ"
run_ok --headless --frames 50 --seed 8 --script input.txt --dump other.json
[ "$(json_value other.json stateHash)" != "$first" ] || fail "seeds 7 and 8 give the same hash"

# A dump that cannot be written at exit (here a full disk: a file size limit fails the write
# after its first kilobytes, the limit's signal ignored) is reported, and the status says so.
status=0
(trap '' XFSZ; ulimit -f 8; "$program" --headless --frames 2 --seed 1 --dump full.json) 2> err.txt || status=$?
[ "$status" -eq 1 ] || fail "unwritable dump: exit status $status, expected 1"
grep -q "full.json" err.txt || fail "unwritable dump: no message naming the file"

finish
