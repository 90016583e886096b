# --record writes the session as a script; replaying it headless gives the same state hash.
source "$(dirname "$0")/lib.sh" "$@"

cat > input.txt <<'SCRIPT'
4 mouse -250 -180
8 button left down
9 mouse 50 40
12 button left up
20 mouse 100 60
22 button right down
23 button right up
30 key 197 down
31 key 197 up
45 key 197 down
46 key 197 up
60 key 200 down
70 key 200 up
SCRIPT

# With a seed.
run_ok --headless --frames 120 --seed 99 --script input.txt --record session.txt --dump original.json
head -2 session.txt | grep -q '^seed 99$' || fail "the recording does not start with the seed: $(head -3 session.txt)"
grep -q '^120 quit$' session.txt || fail "the recording does not end with its last frame"
run_ok --headless --script session.txt --dump replay.json
[ "$(json_value replay.json frame)" = 120 ] || fail "the replay ran $(json_value replay.json frame) frames"
[ "$(json_value replay.json stateHash)" = "$(json_value original.json stateHash)" ] || fail "replay with seed differs"

# Without a seed: the time-of-day seed and the clock readings are in the recording.
run_ok --headless --frames 80 --script input.txt --record daytime.txt --dump daytime.json
grep -Eq '^seed [0-9]+$' daytime.txt || fail "no seed line in a recording without --seed"
grep -Eq '^0 clock [0-9.e+-]+$' daytime.txt || fail "the start-up clock reading is not recorded"
run_ok --headless --script daytime.txt --dump daytime-replay.json
[ "$(json_value daytime-replay.json stateHash)" = "$(json_value daytime.json stateHash)" ] || fail "replay without seed differs"

# An --autoplay game: the recording says so, and replays the same game without the option.
run_ok --headless --frames 400 --seed 12 --autoplay --record autoplay.txt --dump autoplay.json
grep -qx autoplay autoplay.txt || fail "the recording of an --autoplay game has no autoplay line"
run_ok --headless --script autoplay.txt --dump autoplay-replay.json
[ "$(json_value autoplay-replay.json stateHash)" = "$(json_value autoplay.json stateHash)" ] || fail "the --autoplay replay differs"

# Replaying and recording again gives the same script.
run_ok --headless --script session.txt --record rerecorded.txt
diff <(grep -v '^#' session.txt) <(grep -v '^#' rerecorded.txt) > /dev/null || fail "a recorded replay differs from the recording"

finish
