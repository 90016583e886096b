# Bad scripts stop the program before the first frame: FILE:LINE: reason, status 2, no output.
source "$(dirname "$0")/lib.sh" "$@"

check_script() {  # CONTENT MESSAGE
  printf '%b' "$1" > bad.txt
  rm -f state.json
  expect_usage_error "bad.txt:$2" --headless --frames 5 --script bad.txt --dump state.json
  [ ! -e state.json ] || fail "a dump was written although the script is bad: $1"
}

check_script '# comment\n\n3 key 30 down\n4 key 300 down\n' "4: scan code must be 1..255, not 300"
check_script '1 wait 5\n' "1: unknown event 'wait'"
check_script '10 quit\n0 mouse 1 1\n' "2: frame must be 1 or more, not 0"
check_script '5 button left\n' "1: button needs left, right or middle and down or up"
check_script '5 mouse 1 2 3 4\n' "1: unexpected '4' after the mouse event"
check_script 'seed ten\n' "1: seed must be a whole number 0..4294967295, not 'ten'"
check_script '5 clock 90000\n' "1: clock must be seconds since midnight, 0 up to 86400, not '90000'"
# The script's own output files are checked before the first frame, like --dump's.
check_script '5 dump state.json\n9 dump missing/state.json\n' "2: dump: the folder of 'missing/state.json' does not exist"
check_script '9 screenshot .\n' "1: screenshot: '.' is a folder, not a file"
check_script '3 save game.sav\n4 save none/game.sav\n' "2: save: the folder of 'none/game.sav' does not exist"
# A control character in a quoted token is shown, not sent to the terminal; so is a byte from
# 0x80 up (a UTF-8 byte order mark before a frame number is seen for what it is).
check_script 'seed 1\n5 key 30 do\x1b[2Jwn\n' "2: expected down or up, not 'do\\x1b[2Jwn'"
check_script '\xef\xbb\xbf10 quit\n' "1: a line starts with a frame number, seed or version, not '\\xef\\xbb\\xbf10'"
# A line after the quit frame would never act: refused like any other bad line, not dropped.
check_script '5 dump state.json\n5 quit\n6 dump later.json\n' "3: frame 6 comes after the quit at frame 5 (line 2): the game ends before it"

# A first line of a million digits is quoted in part: the message stays one short line.
head -c 1000000 /dev/zero | tr '\0' '1' > long.txt
printf ' quit\n' >> long.txt
expect_usage_error "long.txt:1: a line starts with a frame number, seed or version, not '1111111111111111111111111111111111111111...'" \
  --headless --frames 5 --script long.txt

# A folder named as the script is refused like an unreadable file, not read as an empty script.
mkdir -p folder
expect_usage_error "folder: cannot read the script file: it is a folder" --headless --frames 5 --script folder

# A script with a quit line needs no --frames.
printf '7 quit\n' > quit.txt
run_ok --headless --seed 1 --script quit.txt --dump state.json
[ "$(json_value state.json frame)" = 7 ] || fail "quit at 7 stopped at frame $(json_value state.json frame)"

finish
