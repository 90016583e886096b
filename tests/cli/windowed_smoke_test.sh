# The real window on a virtual X server of its own: the window opens at 800 x 600 times the
# scale and shows the game's picture; keys, buttons, wheel and motion reach the game as scan codes
# and raw counts; the game ends with exit status 0 on Escape, on Left Alt + F4 and when the window
# is asked to close, and with one clear message and status 1 where there is no display. Escape
# leaves an autosave, F8 and F11 are kept in the settings file, F1 shows the list of controls
# until a key is pressed, and an absolute pointer (xdotool mousemove) moves the game's cursor and
# scrolls at the edge. At the end of a game R shows the replay viewer in the same window and
# Escape gives the end screen back; F2 is kept in the settings file.
# Without an X server to start, the test is reported as skipped (exit status 77), not as passed.
if ! command -v Xvfb > /dev/null 2>&1; then
  echo "skipped: Xvfb is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
source "$(dirname "$0")/lib.sh" "$@"

for tool in xdotool xwd pngtopnm ppmhist; do
  if ! command -v "$tool" > /dev/null 2>&1; then
    echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null && wait "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# until SECONDS COMMAND...: retries the command every tenth of a second until it succeeds; fails
# after the given time.
until_true() {
  local tenths=$(($1 * 10))
  shift
  while ! "$@"; do
    tenths=$((tenths - 1))
    [ "$tenths" -gt 0 ] || return 1
    sleep 0.1
  done
}

# A screen larger than 1600 x 1200, so that the automatic choice is scale 2. -displayfd lets the
# server take a display number nobody uses and tell us which.
Xvfb -displayfd 3 -screen 0 1700x1300x24 -nolisten tcp 3> display.txt 2> xvfb.log &
xvfb_pid=$!
if ! until_true 10 test -s display.txt; then
  echo "skipped: Xvfb did not start: $(cat xvfb.log)"
  exit 77
fi
export DISPLAY=":$(cat display.txt)"

# In a sanitizer build the leak check would fail every windowed run for what D-Bus and Mesa keep
# until the process ends, and the stacks that could tell their allocations from ours (the slow
# unwinder on every allocation) can deadlock inside the unwinder. Memory errors are still
# caught here; leaks are the business of the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The headless game's own picture: what the window must show.
"$program" --headless --frames 40 --seed 1 --screenshot reference.png > /dev/null 2> reference.err ||
  fail "headless reference run: $(cat reference.err)"
dominant_colour() { ppmhist -noheader | awk 'NR == 1 { print $1, $2, $3 }'; }
colour_count() { ppmhist -noheader | wc -l; }
reference_colour=$(pngtopnm reference.png | dominant_colour)
reference_colours=$(pngtopnm reference.png | colour_count)

settings_file="$XDG_CONFIG_HOME/vectorfront/settings.ini"
window=
# start_game ARGS...: starts the windowed game and waits for its window to be mapped.
start_game() {
  "$program" "$@" > game.out 2> game.err &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vectorfront$' 2> /dev/null | head -n 1)
  if [ -z "$window" ]; then
    fail "[$*] no window appeared: $(cat game.err)"
    return 1
  fi
  # No window manager here: give the window the keyboard as one would by clicking on it.
  xdotool windowfocus "$window"
}

# expect_size WIDTH HEIGHT
expect_size() {
  local WIDTH= HEIGHT=
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] || fail "window is $WIDTH x $HEIGHT, expected $1 x $2"
}

# window_colours: "R G B COUNT", the window's most common colour and how many colours it shows,
# read from an X window dump: a big-endian header, a colour map, then 32-bit pixels in the
# server's byte order, whose channels the header's masks pick out.
window_colours() {
  xwd -silent -id "$window" -out window.xwd 2> /dev/null || return 1
  local header
  read -r -a header <<< "$(od -An -v -tu4 --endian=big -N 80 window.xwd | tr -s ' \n' ' ')"
  local size=${header[0]} height=${header[5]} order=${header[7]} bits=${header[11]} line=${header[12]}
  local masks=("${header[14]}" "${header[15]}" "${header[16]}") entries=${header[19]}
  [ "$bits" = 32 ] || { echo "? ? ? ?"; return 0; }
  local endian=little
  [ "$order" = 0 ] || endian=big
  local top count
  read -r top count <<< "$(tail -c +$((size + entries * 12 + 1)) window.xwd | head -c $((line * height)) |
    od -An -v -tu4 -w4 --endian=$endian |
    awk '{ seen[$1]++ } END { for (v in seen) if (seen[v] > best) { best = seen[v]; top = v }; print top, length(seen) }')"
  local channels=() mask shift
  for mask in "${masks[@]}"; do
    shift=0
    while [ $(((mask >> shift) & 1)) = 0 ] && [ "$shift" -lt 32 ]; do shift=$((shift + 1)); done
    channels+=($(((top & mask) >> shift)))
  done
  echo "${channels[*]} $count"
}
window_colour() { window_colours | awk '{ print $1, $2, $3 }'; }
shows_reference_colour() { [ "$(window_colour)" = "$reference_colour" ]; }

# expect_exit WHAT: the game must end by itself with status 0.
expect_exit() {
  if ! until_true 20 eval '! kill -0 "$game_pid" 2> /dev/null'; then
    fail "$1: the game did not end"
    kill -KILL "$game_pid" 2> /dev/null
  fi
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "$1: exit status $status: $(cat game.err)"
}

# 1. The automatic scale, the picture, the keys and the mouse as the game reads them, and Escape.
if XDG_DATA_HOME="$work/data" start_game --record input.txt; then
  expect_size 1600 1200
  # The first frame comes a second after the window opens; the ground fills most of the
  # picture, so the window's most common colour is the headless picture's. That also catches
  # red and blue swapped on the way to the screen.
  until_true 20 shows_reference_colour ||
    fail "the window's main colour is '$(window_colour)', the game's picture has '$reference_colour'"
  window_colours=$(window_colours | awk '{ print $4 }')
  if [ "$reference_colours" -gt 1 ]; then
    [ "$window_colours" -gt 1 ] || fail "the window shows one colour; the game's picture has $reference_colours"
  else
    echo "note: the game's picture is a single colour ($reference_colour); only the window's size and colour are checked"
  fi
  # Taps far shorter than a frame; motion in raw counts, not divided by the scale of 2.
  xdotool key a key Left key F11 key F5 key F8
  xdotool mousemove_relative -- 7 5 mousemove_relative -- -3 20
  xdotool click 1 click 3 click 4
  xdotool key Escape
  expect_exit "Escape"
  # The recorded session is what the game read, frame by frame.
  grep -q ' key 30 down$' input.txt || fail "the A key was not read as scan code 30"
  grep -q ' key 203 down$' input.txt || fail "the left arrow was not read as scan code 203"
  grep -q ' key 1 down$' input.txt || fail "Escape was not read as scan code 1"
  ! grep -q ' key 87 ' input.txt || fail "F11 reached the game"
  ! grep -q ' key 63 ' input.txt || fail "F5 reached the game"
  ! grep -q ' key 66 ' input.txt || fail "F8 reached the game"
  [ -f "$work/data/vectorfront/autosave" ] || fail "Escape left no autosave in \$XDG_DATA_HOME/vectorfront"
  grep -qx 'fullscreen = on' "$settings_file" && grep -qx 'mute = on' "$settings_file" ||
    fail "F11 and F8 were not kept in the settings file: $(cat "$settings_file" 2> /dev/null)"
  # The next game starts from them (the later runs here ask for a window with --windowed).
  "$program" --show-settings | grep -qx 'fullscreen = on' || fail "the next game would not start in fullscreen"
  grep -q ' quicksave$' input.txt || fail "F5 was not read as a quick save"
  [ -f "$work/data/vectorfront/quicksave" ] || fail "F5 wrote no quick save in \$XDG_DATA_HOME/vectorfront"
  grep -q ' button left down$' input.txt || fail "the left button was not read"
  grep -q ' button right down$' input.txt || fail "the right button was not read"
  motion=$(awk '$2 == "mouse" { dx += $3; dy += $4; wheel += $5 } END { print dx + 0, dy + 0, wheel + 0 }' input.txt)
  [ "$motion" = "4 25 1" ] || fail "mouse motion and wheel read as '$motion', expected '4 25 1'"
fi

# 2. The OpenGL texture path that a graphics card takes (here Mesa on the processor, which the
# game would pass over unless asked), the picture, raw motion again, and Left Alt + F4 held down as
# a player does.
if SDL_RENDER_DRIVER=opengl start_game --scale 2 --windowed --record input.txt; then
  expect_size 1600 1200
  until_true 20 shows_reference_colour || fail "through OpenGL the window's main colour is '$(window_colour)'"
  xdotool mousemove_relative -- 7 5
  xdotool keydown Alt_L keydown F4
  expect_exit "Left Alt + F4"
  xdotool keyup F4 keyup Alt_L
  grep -q ' key 56 down$' input.txt && grep -q ' key 62 down$' input.txt || fail "Left Alt + F4 not read as 56 and 62"
  motion=$(awk '$2 == "mouse" { dx += $3; dy += $4 } END { print dx + 0, dy + 0 }' input.txt)
  [ "$motion" = "7 5" ] || fail "through OpenGL mouse motion read as '$motion', expected '7 5'"
fi

# 3. Without a display: one clear message and exit status 1.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$program" > nodisplay.out 2> nodisplay.err || status=$?
[ "$status" -eq 1 ] || fail "without a display: exit status $status, expected 1"
[ "$(wc -l < nodisplay.err)" -eq 1 ] && grep -q '^vectorfront: cannot open the game window' nodisplay.err ||
  fail "without a display the message is: $(cat nodisplay.err)"

# 4. A chosen scale, and asked to close (SDL turns a terminate signal into the same quit event as
# the close button); a foreign file (a picture) where the settings belong gives one warning, the
# game starts all the same, and F8 leaves that file as it was.
mkdir -p "$(dirname "$settings_file")"
cp reference.png "$settings_file"
if start_game --scale 1 --windowed; then
  expect_size 800 600
  xdotool key F8
  sleep 0.3
  kill -TERM "$game_pid"
  expect_exit "close request"
  [ "$(grep -ac 'settings file' game.err)" = 1 ] && grep -aq "^vectorfront: warning: settings file $settings_file: line 1: .*; playing with the default settings$" game.err ||
    fail "a picture as the settings file: '$(cat game.err)'"
  grep -aq "^vectorfront: warning: settings not kept in $settings_file: " game.err || fail "F8 with a foreign settings file said nothing"
  cmp -s reference.png "$settings_file" || fail "the foreign settings file was written over"
fi
rm -f "$settings_file"

# 5. F1: the list of controls on its dark panel (0x201810 in the game's 0x00BBGGRR) until a key is
# pressed, which the game never sees; then an absolute pointer, which the cursor follows to the
# picture pixel under it (scale 2: window point 1047, 601 is pixel 523, 300).
shows_controls() { [ "$(window_colour)" = "16 24 32" ]; }
if start_game --scale 2 --windowed --record input.txt --dump pointer.json; then
  until_true 20 shows_reference_colour || fail "no game picture before F1: '$(window_colour)'"
  xdotool key F1
  until_true 10 shows_controls || fail "F1 did not show the list of controls: the window's main colour is '$(window_colour)'"
  xdotool key space
  until_true 10 shows_reference_colour || fail "a key did not close the list of controls: '$(window_colour)'"
  xdotool mousemove --window "$window" 1047 601
  # The pointer is looked at once a frame; give the game a few of them before it ends.
  sleep 0.5
  xdotool key Escape
  expect_exit "Escape after the pointer"
  ! grep -q ' key 59 ' input.txt || fail "F1 reached the game"
  ! grep -q ' key 57 ' input.txt || fail "the key that closed the list of controls reached the game"
  cursor=$(python3 -c "import json; d = json.load(open('pointer.json'))['input']; print('%g %g' % (d['CursorX'], d['CursorY']))")
  [ "$cursor" = "523 300" ] || fail "after xdotool mousemove the game's cursor is at $cursor, not 523 300"
fi

# 6. An absolute pointer resting on the window's left edge scrolls the view left; the settings
# file's opponents are those of the new game in the window.
mkdir -p "$(dirname "$settings_file")"
printf 'difficulty = hard\n' > "$settings_file"
if start_game --scale 2 --windowed --dump edge.json; then
  until_true 20 shows_reference_colour || fail "no game picture before the edge: '$(window_colour)'"
  xdotool mousemove --window "$window" 0 600
  sleep 1
  xdotool key Escape
  expect_exit "Escape after the edge"
  "$program" --headless --frames 1 --seed 1 --dump start.json > /dev/null 2>&1
  read -r startX endX <<< "$(python3 -c "import json; print(json.load(open('start.json'))['camera']['CameraX'], json.load(open('edge.json'))['camera']['CameraX'])")"
  [ "$endX" -lt "$startX" ] || fail "a pointer on the left edge did not scroll the view left ($startX -> $endX)"
  opponents=$(python3 -c "import json; print(*json.load(open('edge.json'))['computerPlayers'].get('Difficulties', [])[1:4])")
  [ "$opponents" = "hard hard hard" ] || fail "the settings file's difficulty = hard gave the opponents '$opponents'"
fi
rm -f "$settings_file"

# 7. The end of a game in the window: a game loaded 80 frames before its end screen, with the
# settings file's minimap off, which F2 turns on and the file keeps; R on the end screen shows the
# viewer in the same window (the field again, not the end screen's panel, 0x1c1410), Escape gives
# the end screen back and a second Escape ends the program. Neither R nor the Escape that left the
# viewer is in the game's recording.
printf 'seed 5\nautoplay\n13560 save near_end.sav\n13560 quit\n' > near_end.script
"$program" --headless --script near_end.script > /dev/null 2>&1 ||
  fail "no save near the end of a game"
mkdir -p "$(dirname "$settings_file")"
printf 'minimap = off\n' > "$settings_file"
shows_end_screen() { [ "$(window_colour)" = "16 20 28" ]; }
shows_field() { local colour; colour=$(window_colour) && [ "$colour" != "16 20 28" ] && [ "$colour" != "? ? ?" ]; }
if start_game --load near_end.sav --scale 1 --windowed --record ending.txt; then
  xdotool key F2
  until_true 20 shows_end_screen || fail "no end screen in the window: '$(window_colour)'"
  xdotool key r
  until_true 10 shows_field || fail "R did not show the replay in the window: '$(window_colour)'"
  xdotool key Escape
  until_true 10 shows_end_screen || fail "Escape in the viewer did not give the end screen back: '$(window_colour)'"
  kill -0 "$game_pid" 2> /dev/null || fail "Escape in the viewer ended the program"
  xdotool key Escape
  expect_exit "Escape on the end screen after the viewer"
  grep -qx 'minimap = on' "$settings_file" || fail "F2 was not kept in the settings file: $(cat "$settings_file")"
  ! grep -q ' key 19 ' ending.txt || fail "the R that opened the viewer is in the game's recording"
  [ "$(grep -c ' key 1 down$' ending.txt)" = 1 ] || fail "the recording does not hold the one Escape the game read: $(grep ' key 1 ' ending.txt)"
fi
rm -f "$settings_file"

# 8. A network game hosted in the window with the settings file's minimap off: every seat's
# minimap takes clicks on every peer alike, so the file's choice is not used there. The joiner's
# drag on its minimap moves its view on both peers, and their games stay one (no desync found).
mkdir -p "$(dirname "$settings_file")"
printf 'minimap = off\n' > "$settings_file"
port=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '30 pointer 680 520\n40 button left down\n45 mouse 6 4\n50 button left up\n240 quit\n' > minimap-joiner.script
if start_game --host "$port" --seats 2 --seed 5 --name Ada --stats --scale 1 --windowed; then
  timeout 60 "$program" --headless --no-draw --join "127.0.0.1:$port" --name Bo --script minimap-joiner.script \
    > minimap-joiner.out 2> minimap-joiner.err || fail "the joiner of a windowed host failed: $(cat minimap-joiner.err)"
  until_true 10 grep -q "Bo left the game" game.err || fail "the host did not see Bo leave: $(cat game.err)"
  xdotool key Escape
  expect_exit "Escape in a network game hosted in the window"
  grep -q " 0 desyncs" game.out || fail "the joiner's minimap drag parted the games: $(cat game.out game.err)"
fi
rm -f "$settings_file"

finish
