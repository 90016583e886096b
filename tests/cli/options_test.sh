# The command line: bad options stop before the first frame with one message and status 2;
# --help and --version answer on stdout.
source "$(dirname "$0")/lib.sh" "$@"

expect_usage_error "The following argument was not expected: --bogus" --bogus
expect_usage_error "The following argument was not expected: stray" --headless --frames 1 stray
expect_usage_error "--frames: 1 required N missing" --headless --frames
expect_usage_error "--frames needs a whole number 0 or more, not 'ten'" --headless --frames ten
expect_usage_error "--frames needs a whole number 0 or more, not '-5'" --headless --frames -5
expect_usage_error "--seed needs a whole number 0..4294967295, not '4294967296'" --headless --frames 1 --seed 4294967296
expect_usage_error "--seed needs a whole number 0..4294967295, not '1.5'" --headless --frames 1 --seed 1.5
expect_usage_error "--scale needs a whole number 1..16, not '0'" --scale 0
expect_usage_error "--volume needs a whole number 0..100, not '101'" --headless --frames 1 --volume 101
expect_usage_error "--volume needs a whole number 0..100, not 'loud'" --headless --frames 1 --volume loud
expect_usage_error "--headless needs --frames N or a script with a quit line, or it would never end" --headless
expect_usage_error "--dump: the folder of 'missing/state.json' does not exist" --headless --frames 1 --dump missing/state.json
expect_usage_error "--screenshot: the folder of 'missing/shot.png' does not exist" --headless --frames 1 --screenshot missing/shot.png
expect_usage_error "--record: the folder of 'missing/session.txt' does not exist" --headless --frames 1 --record missing/session.txt
# A folder where a file is to be written is found out before the first frame, not after the run.
mkdir -p results
expect_usage_error "--dump: 'results' is a folder, not a file" --headless --frames 1 --dump results
expect_usage_error "--screenshot: 'results' is a folder, not a file" --headless --frames 1 --screenshot results
# An empty file name is a mistake, not an option left out.
for option in --load --script --dump --screenshot --record; do
  expect_usage_error "$option needs a file name, not ''" --headless --frames 1 "$option" ''
done
expect_usage_error "--frames needs a whole number 0 or more, not '9999999999999999999999999999999999999999...'" \
  --headless --frames "$(printf '9%.0s' $(seq 1 100))"
expect_usage_error "nothing.txt: cannot read the script file: no such file" --headless --script nothing.txt

run_ok --help
for option in --headless --frames --seed --script --record --dump --screenshot --autoplay --scale --fullscreen --mute --volume --stats --help --version; do
  grep -q -- "$option" out.txt || fail "--help does not mention $option"
done

run_ok --version
version=$(sed -n 's/^project(Vectorfront VERSION \([0-9.]*\).*/\1/p' "$tests/../CMakeLists.txt")
[ "$(cat out.txt)" = "vectorfront $version" ] || fail "--version printed '$(cat out.txt)', expected 'vectorfront $version'"

# A headless run of no frames at all is allowed: it writes the state start-up left.
run_ok --headless --frames 0 --seed 1 --autoplay --dump zero.json
[ "$(json_value zero.json frame)" = 0 ] || fail "--frames 0 dumped frame $(json_value zero.json frame)"
[ "$(json_value zero.json Autoplay)" = True ] || fail "--autoplay is not in the game state"

# Headless games make no sound; the sound options are accepted there all the same.
run_ok --headless --frames 2 --seed 1 --mute --volume 40

finish
