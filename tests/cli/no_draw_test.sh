# --headless --no-draw runs the rules alone: the same game as the drawn run, dump for dump, with
# the information panel opened and shut and the cursor over units and buttons.
source "$(dirname "$0")/lib.sh" "$@"

{
  echo "scenario stress:40"
  echo "seed 5"
  echo "30 key 29 down"; echo "31 key 30 down"; echo "32 key 30 up"; echo "33 key 29 up"  # Left Ctrl + A
  echo "40 key 20 down"; echo "41 key 20 up"        # T: the panel follows a unit
  echo "150 key 205 down"; echo "153 key 205 up"    # a scroll shuts it
  echo "200 key 20 down"; echo "201 key 20 up"
  for frame in $(seq 20 2 98); do echo "$frame mouse -10 -6"; done
  for frame in $(seq 100 2 198); do echo "$frame mouse 16 2"; done
  for frame in $(seq 200 2 298); do echo "$frame mouse -8 5"; done
} > input.txt
for mode in drawn bare; do
  cp input.txt $mode.txt
  for frame in 1 45 100 160 205 250 299; do echo "$frame dump $mode-$frame.json" >> $mode.txt; done
done
run_ok --headless --frames 300 --script drawn.txt --dump drawn-end.json
run_ok --headless --no-draw --frames 300 --script bare.txt --dump bare-end.json
for frame in 1 45 100 160 205 250 299 end; do
  cmp -s drawn-$frame.json bare-$frame.json || fail "the dump at $frame differs without the picture"
done
[ "$(json_value drawn-45.json camera | grep -c "'DataFeedOpen': -1")" = 1 ] || fail "the panel is not open at frame 45"

expect_usage_error "--no-draw needs --headless: a window shows the picture" --no-draw --frames 5
expect_usage_error "--screenshot needs the picture: not with --no-draw" --headless --no-draw --frames 5 --screenshot shot.png
printf '3 screenshot shot.png\n5 quit\n' > shot.txt
expect_usage_error "shot.txt:1: screenshot needs the picture: not with --no-draw" --headless --no-draw --script shot.txt
finish
