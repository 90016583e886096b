# Without a display the game does not run unseen: wherever SDL would fall back to a driver that
# shows nothing, the game stops before the first frame with one clear message and status 1. A
# driver asked for by name through SDL_VIDEODRIVER is still used.
source "$(dirname "$0")/lib.sh" "$@"

# In a sanitizer build the leak check would fail every windowed run for what SDL's drivers and
# the libraries they load keep until the process ends; leaks are the headless tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# run_without_display DRIVER ARGS...: the program with no X or Wayland display; DRIVER is the
# value of SDL_VIDEODRIVER, or "" for none at all (a plain terminal's environment).
run_without_display() {
  local driver=$1
  shift
  status=0
  if [ -n "$driver" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER="$driver" "$program" "$@" > out.txt 2> err.txt || status=$?
  else
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" "$@" > out.txt 2> err.txt || status=$?
  fi
}

for frames in "" "--frames 5"; do
  # shellcheck disable=SC2086  # the frame option is two words or none
  run_without_display "" $frames --dump state.json
  what="no display${frames:+, $frames}"
  [ "$status" -eq 1 ] || fail "$what: exit status $status, expected 1"
  # Only the last line is ours: a display library may complain before it.
  message=$(tail -n 1 err.txt)
  case "$message" in
    "vectorfront: cannot open the game window: "*"use --headless to run without a display)") ;;
    *) fail "$what: the message is '$message'" ;;
  esac
  [ ! -e state.json ] || fail "$what: a frame ran and wrote its dump"
  [ ! -s out.txt ] || fail "$what: wrote to stdout: $(cat out.txt)"
done

# Asked for by name, an invisible driver is the user's choice (a test rig, a recording).
for driver in offscreen dummy; do
  run_without_display "$driver" --frames 5 --dump "$driver.json"
  [ "$status" -eq 0 ] || fail "SDL_VIDEODRIVER=$driver: exit status $status: $(cat err.txt)"
  [ -s "$driver.json" ] || fail "SDL_VIDEODRIVER=$driver: no dump after five frames"
done

finish
