# Network play on 127.0.0.1: three headless peers play a scripted game in lockstep and end with
# the same state hash as each other and as the replays of their recordings; the command line
# refuses what cannot work. Every process is bounded in time.
source "$(dirname "$0")/lib.sh" "$@"

frames=${VF_NETWORK_FRAMES:-10000}
# A UDP port no one holds now (another test running at the same time asks the system too).
port=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# Each peer's own input: scrolls, clicks, drags and a few commands, in frames of its own.
cat > host.script <<SCRIPT
30 key 205 down
60 key 205 up
100 mouse 10 20
120 button left down
125 button left up
400 key 17 down
401 key 17 up
2500 key 35 down
2501 key 35 up
$frames quit
SCRIPT
cat > joiner2.script <<SCRIPT
50 key 203 down
80 key 203 up
90 mouse -40 5
95 button left down
130 button left up
300 key 35 down
301 key 35 up
$frames quit
SCRIPT
cat > joiner3.script <<SCRIPT
20 key 200 down
40 key 200 up
200 mouse 30 30
210 button right down
211 button right up
1200 key 17 down
1201 key 17 up
$frames quit
SCRIPT

# wait_peers PREFIX NAME...: each peer (its pid in NAME_pid) must end with status 0; a failure
# names it after PREFIX and shows its standard error.
wait_peers() {
  local prefix=$1 name pid_var status
  shift
  for name in "$@"; do
    pid_var=${name}_pid
    status=0
    wait "${!pid_var}" || status=$?
    [ "$status" -eq 0 ] || fail "$prefix$name exit status $status: $(cat "$name.err")"
  done
}

peer() {  # NAME ARGS...: runs one headless peer in the background, at most 240 s
  local name=$1
  shift
  timeout 240 "$program" --headless --no-draw "$@" --script "$name.script" --dump "$name.json" --record "$name.record" \
    > "$name.out" 2> "$name.err" &
}
peer host --seed 11 --host "$port" --seats 3 --name Ada --stats
host_pid=$!
sleep 0.3  # the host's port is open before anyone knocks
peer joiner2 --join "127.0.0.1:$port" --name Bo
joiner2_pid=$!
peer joiner3 --join "127.0.0.1:$port" --name Cy
joiner3_pid=$!
wait_peers "" host joiner2 joiner3

host_hash=$(json_value host.json stateHash 2>/dev/null || echo "no dump")
for name in joiner2 joiner3; do
  [ "$(json_value $name.json stateHash 2>/dev/null)" = "$host_hash" ] || fail "$name ends with another state hash than the host"
done
[ "$(json_value host.json frame 2>/dev/null)" = "$frames" ] || fail "the host did not run $frames frames"
grep -q "humans 1 2 3" host.record || fail "the recording does not name the three humans"
# The joiners take seats 2 and 3 in the order they come.
grep -Eq "seat [23] key 203 down" host.record || fail "the recording lacks a joiner's input"
for name in host joiner3; do
  timeout 120 "$program" --headless --no-draw --script "$name.record" --dump "$name-replay.json" 2> replay.err ||
    fail "the replay of $name's recording failed: $(cat replay.err)"
  [ "$(json_value "$name-replay.json" stateHash 2>/dev/null)" = "$host_hash" ] || fail "the replay of $name's recording is another game"
done
# The replay viewer plays the recording of every seat's input to the same game.
timeout 120 "$program" --headless --no-draw --replay host.record --frames "$frames" --dump viewer.json 2> replay.err ||
  fail "the replay viewer could not play the network game's recording: $(cat replay.err)"
[ "$(json_value viewer.json stateHash 2>/dev/null)" = "$host_hash" ] || fail "the replay viewer shows another game"
grep -q "0 desyncs" host.out || fail "the host found a desync: $(cat host.out)"
grep "^network:" host.out

# A joiner killed at frame 3,000 (after its dump of that frame): the host drops it after 5 s of
# silence, the computer plays its side from the first frame it sent no input for, the other two
# go on together and the host's recording replays the whole game, the leave included.
drop_frames=6000
for name in host joiner2 joiner3; do
  sed -i "s/^$frames quit/$drop_frames quit/" "$name.script"
done
echo "3000 dump joiner2-3000.json" >> joiner2.script
peer host --seed 12 --host "$port" --seats 3 --name Ada
host_pid=$!
sleep 0.3
peer joiner2 --join "127.0.0.1:$port" --name Bo
joiner2_pid=$!
peer joiner3 --join "127.0.0.1:$port" --name Cy
joiner3_pid=$!
for _ in $(seq 1 1200); do
  [ -s joiner2-3000.json ] && break
  sleep 0.1
done
[ -s joiner2-3000.json ] || fail "the joiner to be killed never reached frame 3000"
# The peer itself, the child of its timeout: killed without a word to anyone.
kill -9 $(pgrep -P "$joiner2_pid") 2> /dev/null
wait "$joiner2_pid" 2> /dev/null
wait_peers "after the drop: " host joiner3
dropped=$(python3 -c 'import json; d = json.load(open("joiner2-3000.json")); print(d["HumanSeats"])' 2> /dev/null)
host_hash=$(json_value host.json stateHash 2>/dev/null || echo "no dump")
[ "$(json_value joiner3.json stateHash 2>/dev/null)" = "$host_hash" ] || fail "after the drop the two peers part"
[ "$(json_value host.json frame 2>/dev/null)" = "$drop_frames" ] || fail "after the drop the host did not play on to $drop_frames"
grep -q "Bo left the game, the computer takes over" host.err || fail "the host did not say who left: $(cat host.err)"
grep -q "Bo left the game, the computer takes over" joiner3.err || fail "the other joiner was not told who left"
python3 - host.json <<'PY' || fail "the dropped side is not the computer's at the end"
import json, sys
d = json.load(open(sys.argv[1]))
bo = [p for p in d["players"] if p["Name"] == "Bo"][0]
assert bo["IsComputer"] != 0, bo
assert d["HumanSeats"] & (1 << bo["index"]) == 0
PY
grep -Eq "^[0-9]+ leave [23]$" host.record || fail "the recording lacks the leave"
timeout 120 "$program" --headless --no-draw --script host.record --dump drop-replay.json 2> replay.err ||
  fail "the replay of the game with a drop failed: $(cat replay.err)"
[ "$(json_value drop-replay.json stateHash 2>/dev/null)" = "$host_hash" ] || fail "the replay of the game with a drop is another game"
timeout 120 "$program" --headless --no-draw --replay host.record --frames "$drop_frames" --dump drop-viewer.json 2> replay.err ||
  fail "the replay viewer could not play the game with a drop: $(cat replay.err)"
[ "$(json_value drop-viewer.json stateHash 2>/dev/null)" = "$host_hash" ] || fail "the replay viewer shows another game with a drop"
[ "$dropped" = "14" ] || fail "at frame 3000 the three were not all human ($dropped)"

# The dropped player comes back: Bo quits with Escape at frame 2000 (the computer takes over) and
# joins again once the host has passed frame 3000; the host sends it its game and Bo plays player
# 2 (or 3) again. The host compares Bo's state hashes from then on: none may differ. Bo's program ends
# when the host's does, without input for a frame past the end (exit status 1, and it says why).
back_frames=6000
cat > bo-quits.script <<SCRIPT
50 key 203 down
80 key 203 up
2000 key 1 down
2001 key 1 up
SCRIPT
cat > bo-again.script <<SCRIPT
20 key 205 down
60 key 205 up
100 mouse 25 -10
SCRIPT
sed -i "s/^$drop_frames quit/$back_frames quit/" host.script joiner3.script
echo "3000 dump host-3000.json" >> host.script
peer host --seed 14 --host "$port" --seats 3 --name Ada --stats
host_pid=$!
sleep 0.3
timeout 240 "$program" --headless --no-draw --join "127.0.0.1:$port" --name Bo --script bo-quits.script --frames 100000 > bo1.out 2> bo1.err &
bo1_pid=$!
sleep 0.3
peer joiner3 --join "127.0.0.1:$port" --name Cy
joiner3_pid=$!
wait "$bo1_pid" || fail "Bo's first program: exit status $?: $(cat bo1.err)"
for _ in $(seq 1 1200); do
  [ -s host-3000.json ] && break
  sleep 0.1
done
timeout 240 "$program" --headless --no-draw --join "127.0.0.1:$port" --name Bo --script bo-again.script --frames 100000 \
  --dump bo2.json > bo2.out 2> bo2.err &
bo2_pid=$!
wait_peers "the return: " host joiner3
status=0
wait "$bo2_pid" || status=$?
[ "$status" -eq 1 ] && grep -q "the host left" bo2.err || fail "Bo's second program: exit status $status: $(cat bo2.err)"
grep -q "back in the game at frame" bo2.err || fail "Bo did not come back: $(cat bo2.err)"
# Escape is a leave said to the host, not a connection lost.
grep -Eq "Bo quit; the computer plays seat [23] from frame" host.err || fail "the host did not hear that Bo quit: $(cat host.err)"
grep -Eq "Bo is back and plays player [23] again" bo2.err || fail "Bo was not told in its own name that it is back: $(cat bo2.err)"
grep -Eq "Bo is back and plays player [23] again" host.err || fail "the host did not give Bo's side back: $(cat host.err)"
grep -Eq "Bo is back and plays player [23] again" joiner3.err || fail "Cy was not told that Bo is back"
grep -q "0 desyncs" host.out || fail "Bo's game after the return parted from the host's: $(cat host.out)"
[ "$(json_value joiner3.json stateHash 2>/dev/null)" = "$(json_value host.json stateHash 2>/dev/null)" ] ||
  fail "after the return Cy's game parted from the host's"
python3 - host.json <<'PY' || fail "at the end the side is not Bo's again"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["HumanSeats"] == 14, d["HumanSeats"]
bo = [p for p in d["players"] if p["Name"] == "Bo"][0]
assert bo["IsComputer"] == 0, bo
PY
grep -Eq "^[0-9]+ return [23]$" host.record || fail "the recording lacks the return"
timeout 120 "$program" --headless --no-draw --script host.record --dump back-replay.json 2> replay.err ||
  fail "the replay of the game with a return failed: $(cat replay.err)"
[ "$(json_value back-replay.json stateHash 2>/dev/null)" = "$(json_value host.json stateHash 2>/dev/null)" ] ||
  fail "the replay of the game with a return is another game"
rm -f host-3000.json
sed -i '/dump host-3000.json/d' host.script
drop_frames=$back_frames

# A deliberate divergence: a joiner changes its own game after frame 1000. The host finds it by
# the state hash of that frame, the joiner writes both games to a report named on every screen
# and goes on from the host's save within 40 frames, and the three end as one game.
heal_frames=2000
for name in host joiner2 joiner3; do
  sed -i "s/^$drop_frames quit/$heal_frames quit/" "$name.script"
  # A script's lines end with its quit: the later ones go.
  awk -v last="$heal_frames" '$1 + 0 <= last' "$name.script" > "$name.script.cut" && mv "$name.script.cut" "$name.script"
done
sed -i '/dump joiner2-3000.json/d' joiner2.script
# While the notice of the resync is on the screen (it is game state), the host's game is dumped:
# the replay of its recording must be that game there too.
{ cat host.script; echo "1050 dump host-1050.json"; } | sort -s -n -k1,1 > host.script.sorted && mv host.script.sorted host.script
peer host --seed 13 --host "$port" --seats 3 --name Ada --stats
host_pid=$!
sleep 0.3
peer joiner2 --join "127.0.0.1:$port" --name Bo --net-diverge 1000
joiner2_pid=$!
peer joiner3 --join "127.0.0.1:$port" --name Cy
joiner3_pid=$!
wait_peers "the divergence: " host joiner2 joiner3
host_hash=$(json_value host.json stateHash 2>/dev/null || echo "no dump")
for name in joiner2 joiner3; do
  [ "$(json_value $name.json stateHash 2>/dev/null)" = "$host_hash" ] || fail "after the divergence $name is still another game"
done
report=$(ls vectorfront-desync-*.json 2> /dev/null | head -1)
[ -n "$report" ] || fail "the parted joiner wrote no report"
python3 - "$report" <<'PY' || fail "the report does not show a healed divergence within 40 frames: $report"
import json, sys
d = json.load(open(sys.argv[1]))
assert 1000 <= d["frame"] <= 1040, d["frame"]
assert d["firstDifference"] == "players", d["firstDifference"]
assert d["local"]["stateHash"] != d["host"]["stateHash"]
PY
for name in host joiner2 joiner3; do
  grep -q "Resynchronised Bo (report: $report)" "$name.err" || fail "$name did not show the resynchronisation: $(cat "$name.err")"
done
grep -q "1 desyncs" host.out || fail "the host did not count one desync: $(cat host.out)"
# Bo's seat and the frame of the host's save are in the report's name: vectorfront-desync-R-playerS.json.
resync_line=$(echo "$report" | sed -E 's/^vectorfront-desync-([0-9]+)-player([0-9])\.json$/resync \2 \1/')
grep -q "^[0-9]* $resync_line\$" host.record ||
  fail "the host's recording has no resync line: $(grep -v ' key \| mouse \| button ' host.record)"
timeout 120 "$program" --headless --no-draw --script host.record --frames 1050 --dump replay-1050.json 2> replay.err ||
  fail "the replay of the host's recording of the divergence failed: $(cat replay.err)"
[ "$(json_value replay-1050.json stateHash 2>/dev/null)" = "$(json_value host-1050.json stateHash 2>/dev/null || echo none)" ] ||
  fail "the replay of the host's recording is another game while the resync's notice is shown"

# The host's opponents and a saved network game hosted again. The first game is played against
# hard computer players chosen on the host alone: the joiners start from the host's game and end
# with its hash. Its save of frame 300 is hosted again with --load: the joiners come in the
# other order and still take the seats saved under their names, every peer starts from the
# host's save, and the three end as one game, which the host's recording replays from the save.
cat > save-host.script <<SCRIPT
40 key 205 down
70 key 205 up
300 save network.save
400 quit
SCRIPT
printf '30 mouse 25 -10\n35 button left down\n36 button left up\n400 quit\n' > save-joiner.script
printf '250 key 203 down\n260 key 203 up\n600 quit\n' > again.script
run_peers() {  # TAG HOST-SCRIPT JOINER-SCRIPT HOST-ARGS FIRST SECOND: a host, then two joiners in that order
  local tag=$1 host_script=$2 script=$3 host_args=$4 first=$5 second=$6 status
  timeout 120 "$program" --headless --no-draw --host "$port" $host_args --name Ada --script "$host_script" \
    --dump "$tag-Ada.json" --record "$tag.record" > "$tag-Ada.out" 2> "$tag-Ada.err" &
  local host=$!
  sleep 0.3
  timeout 120 "$program" --headless --no-draw --join "127.0.0.1:$port" --name "$first" --script "$script" \
    --dump "$tag-$first.json" > "$tag-$first.out" 2> "$tag-$first.err" &
  local one=$!
  sleep 0.3
  timeout 120 "$program" --headless --no-draw --join "127.0.0.1:$port" --name "$second" --script "$script" \
    --dump "$tag-$second.json" > "$tag-$second.out" 2> "$tag-$second.err" &
  local two=$!
  for pid in $host $one $two; do
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$tag: a peer's exit status $status: $(cat "$tag"-*.err)"
  done
}
run_peers chosen save-host.script save-joiner.script "--seed 15 --seats 3 --difficulty hard" Bo Cy
for name in Bo Cy; do
  [ "$(json_value chosen-$name.json stateHash 2>/dev/null)" = "$(json_value chosen-Ada.json stateHash 2>/dev/null)" ] ||
    fail "with the host's opponents $name's game parted from the host's"
  grep -q "the game begins from the host's save" chosen-$name.err || fail "$name did not start from the host's game"
done
python3 - chosen-Bo.json <<'PY' || fail "the joiner's game does not play the host's opponents"
import json, sys
assert json.load(open(sys.argv[1]))["computerPlayers"]["Difficulties"][1:4] == ["hard"] * 3
PY
[ -s network.save ] || fail "the host wrote no save"
run_peers again again.script again.script "--load network.save" Cy Bo
again_hash=$(json_value again-Ada.json stateHash 2>/dev/null || echo "no dump")
for name in Bo Cy; do
  [ "$(json_value again-$name.json stateHash 2>/dev/null)" = "$again_hash" ] || fail "the saved game hosted again: $name's game parted"
done
grep -q "Cy joined as player 3" again-Ada.err || fail "Cy, first to come, did not take its saved seat 3: $(cat again-Ada.err)"
grep -q "Bo joined as player 2" again-Ada.err || fail "Bo did not take its saved seat 2: $(cat again-Ada.err)"
[ "$(json_value again-Ada.json frame 2>/dev/null)" = "900" ] || fail "the saved game did not go on from its frame 300"
timeout 120 "$program" --headless --no-draw --load network.save --script again.record --dump again-replay.json 2> replay.err ||
  fail "the replay of the saved game hosted again failed: $(cat replay.err)"
[ "$(json_value again-replay.json stateHash 2>/dev/null)" = "$again_hash" ] || fail "the replay of the saved game hosted again is another game"
expect_usage_error "--load and --continue are the host's: a joiner plays the host's game" --join 127.0.0.1 --load network.save
expect_usage_error "--seats: a saved network game is played by the seats it was saved with" --host --seats 2 --load network.save
expect_usage_error "--difficulty is the host's: a joiner plays the host's game" --join 127.0.0.1 --difficulty hard

# Every peer keeps its own autosave of the one game, and a saved network game played alone
# gives the other humans' sides to the computer.
printf '150 quit\n' > autosave.script
XDG_DATA_HOME="$PWD/ada-data" timeout 60 "$program" --headless --no-draw --autosave --seed 16 --host "$port" --name Ada \
  --script autosave.script --dump autosave-Ada.json > autosave-Ada.out 2> autosave-Ada.err &
host_pid=$!
sleep 0.3
XDG_DATA_HOME="$PWD/bo-data" timeout 60 "$program" --headless --no-draw --autosave --join "127.0.0.1:$port" --name Bo \
  --script autosave.script --dump autosave-Bo.json > autosave-Bo.out 2> autosave-Bo.err &
joiner2_pid=$!
wait "$host_pid" || fail "autosave: the host's exit status $?: $(cat autosave-Ada.err)"
wait "$joiner2_pid" || fail "autosave: the joiner's exit status $?: $(cat autosave-Bo.err)"
for name in ada bo; do
  [ -s "$name-data/vectorfront/autosave" ] || fail "$name's program wrote no autosave"
  timeout 60 "$program" --headless --no-draw --load "$name-data/vectorfront/autosave" --frames 0 --dump "$name-autosave.json" 2> load.err ||
    fail "$name's autosave does not load: $(cat load.err)"
done
[ "$(json_value ada-autosave.json stateHash 2>/dev/null)" = "$(json_value bo-autosave.json stateHash 2>/dev/null)" ] ||
  fail "the two peers' autosaves hold other games"
python3 - bo-autosave.json <<'PY' || fail "a saved network game played alone leaves the other human's side idle"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["HumanSeats"] == 2, d["HumanSeats"]
assert d["players"][1]["Name"] == "Bo" and d["players"][1]["IsComputer"] != 0, d["players"][1]
PY

# A long game after a player left: Bo quits at frame 100 and the other two play on past 65,536
# frames. Input frames travel as 16-bit offsets within a message, and Cy still acknowledged Bo's
# last input: once the two lay further apart than that, its messages carried nothing else and the
# game waited for ever. The two must end as one game, within the time (about 10 s in the release
# build, 45 s in the sanitizer build).
long_frames=66000
printf '30 key 205 down\n60 key 205 up\n%s quit\n' "$long_frames" > long.script
printf '100 key 1 down\n101 key 1 up\n' > long-bo.script
timeout 240 "$program" --headless --no-draw --seed 15 --host "$port" --seats 3 --name Ada --script long.script \
  --dump long-Ada.json > long-Ada.out 2> long-Ada.err &
long_Ada=$!
sleep 0.3
timeout 240 "$program" --headless --no-draw --join "127.0.0.1:$port" --name Cy --script long.script \
  --dump long-Cy.json > long-Cy.out 2> long-Cy.err &
long_Cy=$!
sleep 0.3
timeout 120 "$program" --headless --no-draw --join "127.0.0.1:$port" --name Bo --script long-bo.script --frames 1000 \
  > long-Bo.out 2> long-Bo.err || fail "the long game: Bo's program failed: $(cat long-Bo.err)"
for name in Ada Cy; do
  pid_var=long_$name
  status=0
  wait "${!pid_var}" || status=$?
  [ "$status" -eq 0 ] || fail "the long game: $name's exit status $status: $(tail -3 "long-$name.err")"
done
[ "$(json_value long-Ada.json frame 2>/dev/null)" = "$long_frames" ] || fail "the long game did not reach frame $long_frames"
[ "$(json_value long-Cy.json stateHash 2>/dev/null)" = "$(json_value long-Ada.json stateHash 2>/dev/null || echo none)" ] ||
  fail "the long game parted"

# A player who comes back goes on at once, on the real clock as people play: the host (and
# everyone else) must not stand still for the second that starts a game. Before it did, the
# host's longest wait was about 930 ms.
printf '30 key 205 down\n60 key 205 up\n400 quit\n' > quick-host.script
printf '50 key 1 down\n51 key 1 up\n' > quick-bo1.script
printf '20 key 203 down\n40 key 203 up\n' > quick-bo2.script
VF_NET_REALTIME=1 timeout 60 "$program" --headless --no-draw --seed 3 --host "$port" --seats 2 --name Ada \
  --script quick-host.script > quick-host.out 2> quick-host.err &
quick_host=$!
sleep 0.3
for run in 1 2; do
  VF_NET_REALTIME=1 timeout 60 "$program" --headless --no-draw --join "127.0.0.1:$port" --name Bo \
    --script "quick-bo$run.script" --frames 100000 > "quick-bo$run.out" 2> "quick-bo$run.err"
  sleep 1
done
wait "$quick_host" || fail "the quick return: the host's exit status $?: $(cat quick-host.err)"
grep -q "Bo is back and plays player 2 again" quick-host.err || fail "the quick return: Bo did not come back: $(cat quick-host.err)"
longest=$(grep -o 'the longest [0-9]* ms' quick-host.err | grep -o '[0-9]*')
[ -n "$longest" ] && [ "$longest" -lt 500 ] || fail "the quick return: the host waited ${longest:-?} ms for the returning player"

# What cannot work stops before anything opens.
expect_usage_error "--host and --join cannot be combined: a program hosts a game or joins one" --host --join 127.0.0.1
expect_usage_error "--seats needs --host or --join" --seats 3
expect_usage_error "--seats is the host's: it chooses how many play" --join 127.0.0.1 --seats 3
expect_usage_error "--seed is the host's: a joiner plays the host's game" --join 127.0.0.1 --seed 4
expect_usage_error "--seats needs a whole number 2..3, not '4'" --host --seats 4
expect_usage_error "--host PORT needs a whole number 1..65535, not '0'" --host 0
expect_usage_error "--join HOST:PORT needs a whole number 1..65535, not 'x'" --join 127.0.0.1:x
expect_usage_error "--name needs 1..24 printable characters without blanks or '#', not 'a b'" --join 127.0.0.1 --name "a b"
expect_usage_error "--autoplay and stress scenarios are for one player, not network play" --host --autoplay
# Each seat's minimap takes clicks on every peer alike: none may start without it.
expect_usage_error "--no-minimap is for a game of one: in a network game F2 hides the minimap" --host --no-minimap
printf 'minimap off\n10 quit\n' > hidden.script
expect_usage_error "--no-minimap is for a game of one: in a network game F2 hides the minimap" --headless --join 127.0.0.1 --script hidden.script

# Nobody at the other end: a clear message and status 1, within the connection's wait.
status=0
timeout 30 "$program" --headless --frames 10 --join "127.0.0.1:$port" > out.txt 2> err.txt || status=$?
[ "$status" -eq 1 ] || fail "joining nobody: exit status $status, expected 1"
grep -q "no answer from 127.0.0.1:$port" err.txt || fail "joining nobody: $(cat err.txt)"

finish
