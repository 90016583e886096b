# Nothing lost by a slip: however a game ends (the script's last line, Escape, the exit button)
# it is first written to the autosave beside the quick save, and every minute of game time while
# it runs; --continue goes on from there with the same state hash as the game that never stopped,
# also after a crash (the process killed) at the minute's save. A fresh start says once that there
# is a game to continue; a missing or broken autosave stops --continue with one line and status 2.
# The autosave never changes the game it saves.
source "$(dirname "$0")/lib.sh" "$@"

autosave="$XDG_DATA_HOME/vectorfront/autosave"
hash_of() { json_value "$1" stateHash; }

# The game that never stops, looked at on the way.
cat > straight.txt <<'SCRIPT'
100 dump at100.json
400 dump at400.json
2400 dump at2400.json
2500 dump at2500.json
4800 dump at4800.json
4800 quit
SCRIPT
run_ok --headless --seed 9 --autoplay --script straight.txt
[ ! -e "$autosave" ] || fail "a headless run without --autosave wrote an autosave"

# Autosaved while it runs (a minute's save at frame 2400): the same game as without.
run_ok --headless --seed 9 --autoplay --autosave --frames 2500 --dump autosaved2500.json
[ "$(hash_of autosaved2500.json)" = "$(hash_of at2500.json)" ] || fail "autosaving changed the game"
[ -f "$autosave" ] || fail "no autosave in \$XDG_DATA_HOME/vectorfront"
[ -z "$(ls -A "$(dirname "$autosave")" | grep -v '^autosave$')" ] ||
  fail "more than the autosave is left in its folder: $(ls -A "$(dirname "$autosave")")"

# Ended by the script's last line at frame 100, continued for 300 frames: frames 101..400.
rm -f "$autosave"
printf '100 quit\n' > stop.txt
run_ok --headless --seed 9 --autoplay --autosave --script stop.txt
printf '300 dump continued400.json\n300 quit\n' > on.txt
# No --autoplay and another seed: the autosave holds the game, its generators included.
run_ok --headless --seed 1 --continue --script on.txt
[ "$(json_value continued400.json frame)" = 400 ] || fail "--continue: at frame $(json_value continued400.json frame), not 400"
[ "$(hash_of continued400.json)" = "$(hash_of at400.json)" ] || fail "--continue went on differently from the game that never stopped"

# A fresh start with an autosave there says so once (on stderr, and in the picture's start hints),
# then writes its own game over it at its end.
run_ok --headless --seed 9 --autoplay --autosave --frames 20 --screenshot told.png
[ "$(grep -c . err.txt)" = 1 ] && grep -qx "vectorfront: an autosaved game is kept in $autosave; --continue goes on with it" err.txt ||
  fail "a fresh start with an autosave says: '$(cat err.txt)'"
run_ok --headless --seed 1 --continue --frames 0 --dump fresh20.json
[ "$(json_value fresh20.json frame)" = 20 ] || fail "the fresh start's end was not autosaved (frame $(json_value fresh20.json frame))"
run_ok --headless --seed 9 --autoplay --frames 20 --screenshot untold.png
[ ! -s err.txt ] || fail "a headless run without --autosave spoke of the autosave: $(cat err.txt)"
cmp -s told.png untold.png && fail "the picture does not tell of the autosave"
# --continue itself says nothing of it: it is the game it goes on with.
run_ok --headless --continue --autosave --frames 1
[ ! -s err.txt ] || fail "--continue spoke of the autosave: $(cat err.txt)"

# Escape (scan code 1) and the exit button end the game at once; the game as the exit left it is
# the autosave, and it goes on from there (it does not end again at once).
rm -f "$autosave"
printf '150 key 1 down\n' > escape.txt
run_ok --headless --seed 9 --autoplay --autosave --frames 1000 --script escape.txt --dump escaped.json
[ "$(json_value escaped.json frame)" = 150 ] || fail "Escape did not end the game at frame 150"
run_ok --headless --seed 3 --continue --frames 0 --dump after-escape.json
[ "$(hash_of after-escape.json)" = "$(hash_of escaped.json)" ] || fail "the autosave at Escape is not the game as it ended"
run_ok --headless --seed 3 --continue --frames 50 --dump after-escape50.json
[ "$(json_value after-escape50.json frame)" = 200 ] || fail "the game continued after Escape is at frame $(json_value after-escape50.json frame), not 200"
rm -f "$autosave"
cat > button.txt <<'SCRIPT'
120 pointer 785 15
122 button left down
124 button left up
SCRIPT
run_ok --headless --seed 9 --autosave --frames 1000 --script button.txt --dump exited.json
[ "$(json_value exited.json frame)" = 124 ] || fail "the exit button did not end the game at frame 124 (frame $(json_value exited.json frame))"
run_ok --headless --seed 3 --continue --frames 30 --dump after-button.json
[ "$(json_value after-button.json frame)" = 154 ] || fail "the game continued after the exit button is at frame $(json_value after-button.json frame), not 154"

# A crash: the process killed once the minute's autosave is there. What it left is the game at
# that minute, exactly.
rm -f "$autosave"
"$program" --headless --seed 9 --autoplay --autosave --frames 1000000 > crash.out 2> crash.err &
crashing=$!
for _ in $(seq 600); do
  [ -e "$autosave" ] && break
  kill -0 "$crashing" 2> /dev/null || break
  sleep 0.1
done
kill -KILL "$crashing" 2> /dev/null
wait "$crashing" 2> /dev/null
if [ -e "$autosave" ]; then
  run_ok --headless --continue --frames 0 --dump crashed.json
  frame=$(json_value crashed.json frame)
  case $frame in
    2400) [ "$(hash_of crashed.json)" = "$(hash_of at2400.json)" ] || fail "the minute's autosave is not the game at frame 2400" ;;
    4800) [ "$(hash_of crashed.json)" = "$(hash_of at4800.json)" ] || fail "the second minute's autosave is not the game at frame 4800" ;;
    *) fail "the autosave left by a crash is at frame $frame, not at a whole minute" ;;
  esac
else
  fail "no minute's autosave within a minute of a headless game: $(cat crash.err)"
fi

# --continue without an autosave, with --load, or with a broken one: one line, status 2.
rm -f "$autosave"
expect_usage_error "--continue: there is no autosaved game to go on with ($autosave)" --headless --continue --frames 5
printf '1 quit\n' > one.txt
run_ok --headless --seed 9 --autosave --script one.txt
cp "$autosave" game.sav
expect_usage_error "--continue and --load cannot be combined: each names the game to start from" --headless --continue --load game.sav
head -c 500 game.sav > "$autosave"
status=0
"$program" --headless --continue --frames 5 > out.txt 2> err.txt || status=$?
[ "$status" = 2 ] && [ "$(grep -c . err.txt)" = 1 ] && grep -q "^vectorfront: $autosave: the file is truncated" err.txt ||
  fail "a truncated autosave: status $status, '$(cat err.txt)'"
echo "not a save" > "$autosave"
expect_usage_error "$autosave: not a Vectorfront save file" --headless --continue --frames 5

# An autosave that cannot be written is said on stderr and ends with status 1; the game still runs.
rm -rf "$XDG_DATA_HOME"
echo "a file where the folder should be" > "$XDG_DATA_HOME"
status=0
"$program" --headless --seed 9 --autosave --frames 30 --dump unwritten.json > out.txt 2> err.txt || status=$?
[ "$status" = 1 ] || fail "an autosave that could not be written: exit status $status, expected 1"
grep -q "^vectorfront: autosave $autosave: " err.txt || fail "an autosave that could not be written is not said: '$(cat err.txt)'"
[ "$(json_value unwritten.json frame)" = 30 ] || fail "the game did not run its 30 frames without its autosave"

finish
