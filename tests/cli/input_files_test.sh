# What the program reads (a --load save, a --script, a script's load line) is only ever a plain
# file of a bounded size: a pipe, a folder, a loop of links or a file over the limit is refused at
# once with its reason (exit status 2 on the command line; in play the game goes on, status 1),
# never waited on and never read. A pipe made here and the devices that give bytes without end
# (which are only looked at, never written) stand for the names that are not plain files.
source "$(dirname "$0")/lib.sh" "$@"

# refused_at_once MESSAGE ARGS...: like expect_usage_error, within a few seconds (a pipe opened
# to read waits for a writer for ever; a file of gigabytes takes long to read).
refused_at_once() {
  local message=$1 status=0
  shift
  timeout 10 "$program" "$@" > out.txt 2> err.txt || status=$?
  [ "$status" -eq 2 ] || fail "[$*] exit status $status, expected 2"
  [ "$(cat err.txt)" = "vectorfront: $message" ] || fail "[$*] stderr '$(cat err.txt)', expected 'vectorfront: $message'"
}

mkfifo pipe
ln -s pipe to-pipe
ln -s loop-b loop-a
ln -s loop-a loop-b
# Sparse files larger than any save or script the program reads, which take no disk space.
truncate -s $((64 * 1024 * 1024 + 1)) huge.sav
truncate -s $((256 * 1024 * 1024 + 1)) huge.txt

while IFS='|' read -r name reason; do
  refused_at_once "$name: $reason" --headless --frames 5 --load "$name"
done <<'CASES'
pipe|it is a pipe, not a save file
to-pipe|it is a pipe, not a save file
/dev/zero|it is a device, not a save file
/dev/urandom|it is a device, not a save file
loop-a|it is a loop of symbolic links
huge.sav|it is 67108865 bytes, over the limit of 64 MiB
CASES

while IFS='|' read -r name reason; do
  refused_at_once "$name: cannot read the script file: $reason" --headless --frames 5 --script "$name"
done <<'CASES'
pipe|it is a pipe
to-pipe|it is a pipe
/dev/zero|it is a device
/dev/urandom|it is a device
loop-a|it is a loop of symbolic links
huge.txt|it is 268435457 bytes, over the limit of 256 MiB
CASES

# A save of exactly the limit is read, and refused for what it holds.
truncate -s $((64 * 1024 * 1024)) limit.sav
refused_at_once "limit.sav: not a Vectorfront save file" --headless --frames 5 --load limit.sav

# A script's load line in play: named on stderr with the reason, the game goes on, status 1.
for name in pipe /dev/zero huge.sav loop-a; do
  printf '3 load %s\n5 dump after.json\n5 quit\n' "$name" > loads.txt
  rm -f after.json
  status=0
  timeout 10 "$program" --headless --seed 2 --script loads.txt > out.txt 2> err.txt || status=$?
  [ "$status" -eq 1 ] || fail "[load $name in play] exit status $status, expected 1"
  grep -q "^vectorfront: $name: " err.txt || fail "[load $name in play] stderr '$(cat err.txt)'"
  [ "$(json_value after.json frame)" = 5 ] || fail "[load $name in play] the game did not go on"
done

finish
