# The list of controls: README's controls section is exactly what the program prints with
# --controls (the F1 list draws the same table), the F1 list over the picture on a dark panel,
# a pause of the program that leaves the game and its picture as they were, and the
# "F1: controls" line of the first ten seconds.
source "$(dirname "$0")/lib.sh" "$@"

run_ok --controls
awk '/^## Controls$/ { inside = 1; next } /^## / { inside = 0 } inside' "$tests/../README.md" |
  sed -e '/./,$!d' | tac | sed -e '/./,$!d' | tac > readme-controls.md
cp out.txt program-controls.md
diff -u readme-controls.md program-controls.md > controls.diff ||
  fail "README's controls section differs from --controls (make it the program's print): $(cat controls.diff)"
for key in F1 F5 F8 F11 Escape Pause; do
  grep -q "^| $key\b\|^| .*$key" program-controls.md || fail "--controls does not list $key"
done

# The same seeded game with and without the list opened after frame 100: the list shows in that
# frame's screenshot, and afterwards neither the game nor its picture shows a trace of it.
cat > plain.txt <<'SCRIPT'
seed 11
100 screenshot plain100.png
101 screenshot plain101.png
101 dump plain.json
50 screenshot plainhint.png
450 screenshot plainnohint.png
450 quit
SCRIPT
{ cat plain.txt; echo "100 controls"; } | sed -e 's/plain/listed/g' > listed.txt
run_ok --headless --script plain.txt --record plain-session.txt
run_ok --headless --script listed.txt --record listed-session.txt
[ -s listed100.png ] || fail "no screenshot of the list"
cmp -s plain.json listed.json || fail "opening the list changed the game"
[ "$(json_value listed.json Paused)" = 0 ] || fail "the list set the game's own pause"
grep -v '^#' plain-session.txt > a.txt
grep -v '^#' listed-session.txt > b.txt
cmp -s a.txt b.txt || fail "the list shows in the recording: $(diff a.txt b.txt | head -5)"

PYTHONPATH="$tests/cli" python3 - listed100.png plain100.png listed101.png plain101.png plainhint.png plainnohint.png <<'PY' || fail "the pictures are not as expected"
import sys
from png_pixels import read_png
listed, plain, after, plainAfter, hint, nohint = (read_png(p)[2] for p in sys.argv[1:7])
problems = []
# The panel: dark wherever no text is, over the whole picture but a thin frame.
samples = [(x, y) for x in range(10, 790, 13) for y in range(10, 590, 11)]
dark = sum(1 for x, y in samples if max(listed(x, y)) < 60)
if dark < 0.8 * len(samples):
    problems.append("only %d of %d sampled pixels of the list are dark" % (dark, len(samples)))
bright = sum(1 for x, y in samples if min(listed(x, y)) > 150)
if bright == 0:
    problems.append("the list shows no light text")
if all(listed(x, y) == plain(x, y) for x, y in samples):
    problems.append("the list is not in the screenshot of its frame")
if any(after(x, y) != plainAfter(x, y) for x in range(800) for y in range(0, 600, 3)):
    problems.append("the frame after the list is drawn differently")
# The start hint: a dark box with light text at the top centre in the first ten seconds only.
box = [hint(x, y) for x in range(360, 440) for y in range(8, 22)]
if not any(min(p) > 200 for p in box) or not any(max(p) < 60 for p in box):
    problems.append("no 'F1: controls' box at the top centre at frame 50")
if any(nohint(x, y) == hint(x, y) and max(hint(x, y)) < 60 for x in range(370, 430) for y in range(10, 20)):
    problems.append("the 'F1: controls' box is still there at frame 450")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

finish
