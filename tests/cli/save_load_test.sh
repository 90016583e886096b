# Saves and loads through the program: a game saved by a script line and started again with
# --load, or loaded by a script line in mid-game, goes on with the same hash and picture as the
# game that never stopped; a bad --load file stops the program before the first frame with
# 'FILE: reason' and exit status 2; a bad script load leaves the game going on; the quick save
# lands in the player's data folder.
source "$(dirname "$0")/lib.sh" "$@"

# The game that never stops: saved after frame 100, looked at after frames 100 and 400.
cat > straight.txt <<'SCRIPT'
100 save game.sav
100 dump at100.json
400 screenshot at400.png
400 dump at400.json
400 quit
SCRIPT
run_ok --headless --seed 9 --autoplay --script straight.txt
[ -f game.sav ] || fail "the script's save line wrote no file"
[ -z "$(ls -A | grep '^\.game\.sav')" ] || fail "a temporary file is left beside the save"

# Started from the save: 300 frames of this run are frames 101..400 of the game. No --autoplay:
# the save holds it. The seed only makes the headless clock virtual; the generators are loaded.
cat > resumed.txt <<'SCRIPT'
300 screenshot resumed400.png
300 dump resumed400.json
300 quit
SCRIPT
run_ok --headless --seed 1 --load game.sav --script resumed.txt
[ "$(json_value resumed400.json frame)" = 400 ] || fail "the loaded game is at frame $(json_value resumed400.json frame), not 400"
[ "$(json_value resumed400.json stateHash)" = "$(json_value at400.json stateHash)" ] || fail "--load: the game went on differently"
cmp -s resumed400.png at400.png || fail "--load: the picture 300 frames later differs"

# Loaded by a script line in the middle of another game: that frame's dump already shows it.
cat > midway.txt <<'SCRIPT'
250 load game.sav
250 dump loaded.json
550 dump later.json
550 quit
SCRIPT
run_ok --headless --seed 5 --script midway.txt
[ "$(json_value loaded.json stateHash)" = "$(json_value at100.json stateHash)" ] || fail "a script load: not the saved game"
[ "$(json_value later.json stateHash)" = "$(json_value at400.json stateHash)" ] || fail "a script load: the game went on differently"

# Bad --load files: refused before the first frame, nothing written.
mkdir folder
: > empty.sav
head -c 3000 game.sav > truncated.sav
echo "100 quit" > text.sav
# The format version (a uint32 after the magic and the kind) made 200; the kind changed.
cp game.sav newer.sav && printf '\310' | dd of=newer.sav bs=1 seek=12 conv=notrunc status=none
cp game.sav demo.sav && printf 'DEMO' | dd of=demo.sav bs=1 seek=8 conv=notrunc status=none
while IFS='|' read -r file reason; do
  expect_usage_error "$file: $reason" --headless --frames 5 --load "$file" --dump never.json
  [ ! -e never.json ] || fail "[--load $file] a dump was written"
done <<'CASES'
missing.sav|no such file
folder|it is a folder, not a save file
empty.sav|the file is empty
text.sav|not a Vectorfront save file
demo.sav|a Vectorfront file of kind 'DEMO', not a saved game
CASES
# The size of the whole is the game's; what is there is 3000 bytes less the 51 of the header.
truncated="vectorfront: truncated.sav: the file is truncated \(2949 of [0-9]+ bytes of game state\)"
status=0
"$program" --headless --frames 5 --load truncated.sav > out.txt 2> err.txt || status=$?
[ "$status" -eq 2 ] || fail "[--load truncated.sav] exit status $status, expected 2"
grep -Eqx "$truncated" err.txt || fail "[--load truncated.sav] stderr '$(cat err.txt)'"
status=0
"$program" --headless --frames 5 --load newer.sav > out.txt 2> err.txt || status=$?
[ "$status" -eq 2 ] || fail "[--load newer.sav] exit status $status, expected 2"
grep -Eqx "vectorfront: newer.sav: saved by a newer version of the game \(save format 200; this program reads formats up to [0-9]+\)" err.txt ||
  fail "[--load newer.sav] stderr '$(cat err.txt)'"
# A save of format 1, the layout written before the records' field lists drove the file.
cp game.sav older.sav && printf '\001' | dd of=older.sav bs=1 seek=12 conv=notrunc status=none
status=0
"$program" --headless --frames 5 --load older.sav --dump never.json > out.txt 2> err.txt || status=$?
[ "$status" -eq 2 ] || fail "[--load older.sav] exit status $status, expected 2"
grep -Eqx "vectorfront: older.sav: made by an older version of the game \(save format 1; this program reads format [0-9]+\)" err.txt ||
  fail "[--load older.sav] stderr '$(cat err.txt)'"
[ ! -e never.json ] || fail "[--load older.sav] a dump was written"
expect_usage_error "--load and a stress scenario cannot be combined: a save holds its own game" \
  --headless --frames 5 --load game.sav --scenario stress:10

# A bad load in play: named on stderr, the game goes on as if the line were not there, status 1.
cat > badload.txt <<'SCRIPT'
50 load truncated.sav
100 dump after-bad-load.json
100 quit
SCRIPT
status=0
"$program" --headless --seed 9 --autoplay --script badload.txt > out.txt 2> err.txt || status=$?
[ "$status" -eq 1 ] || fail "a bad script load: exit status $status, expected 1"
grep -Eqx "$truncated" err.txt ||
  fail "a bad script load: stderr '$(cat err.txt)'"
[ "$(json_value after-bad-load.json stateHash)" = "$(json_value at100.json stateHash)" ] || fail "a bad script load changed the game"

# The quick save (F5, here a script line) goes to $XDG_DATA_HOME/vectorfront, else to
# ~/.local/share/vectorfront; a recording keeps it as a line, so the replay saves too.
printf '30 quicksave\n40 quit\n' > quick.txt
XDG_DATA_HOME="$PWD/data" run_ok --headless --seed 3 --script quick.txt --record quick-session.txt
[ -f data/vectorfront/quicksave ] || fail "no quick save in \$XDG_DATA_HOME/vectorfront"
grep -qx "30 quicksave" quick-session.txt || fail "the recording has no quicksave line"
mkdir home
env -u XDG_DATA_HOME HOME="$PWD/home" "$program" --headless --seed 3 --script quick.txt > out.txt 2> err.txt ||
  fail "quick save with HOME only: $(cat err.txt)"
[ -f home/.local/share/vectorfront/quicksave ] || fail "no quick save in ~/.local/share/vectorfront"

finish
