# The easy opponents give a new player time: a human who only builds a Scavenger and three Plasma
# Tanks still has a core at frame 12,000 on at least 8 of 10 seeds against two easy players, where
# two classic players take it on most of them.
source "$(dirname "$0")/lib.sh" "$@"

# Left Alt held, then "1" once (a Scavenger) and "3" three times (Plasma Tanks); nothing else.
cat > keys.txt <<'SCRIPT'
5 key 56 down
6 key 2 down
7 key 2 up
8 key 4 down
9 key 4 up
10 key 4 down
11 key 4 up
12 key 4 down
13 key 4 up
14 key 56 up
1500 dump built.json
12000 dump end.json
12000 quit
SCRIPT

for difficulty in easy classic; do
  for seed in $(seq 1 10); do
    run_ok --headless --seed "$seed" --difficulty "$difficulty" --script keys.txt
    mv built.json "built_${difficulty}_$seed.json"
    mv end.json "end_${difficulty}_$seed.json"
  done
done

python3 - <<'PY' || fail "the easy opponents do not give a new player time"
import collections, json, sys
problems = []
standing = collections.Counter()
for difficulty in ("easy", "classic"):
    for seed in range(1, 11):
        built = json.load(open("built_%s_%d.json" % (difficulty, seed)))
        made = collections.Counter(u["TypeName"] for u in built["units"] if u["Owner"] == 1 and u["TypeName"] != "Core")
        # The scripted human is what it claims to be: no more, and nothing lost yet.
        if made != {"Scavenger": 1, "Plasma Tank": 3}:
            problems.append("seed %d against %s: the human fielded %r at frame 1500" % (seed, difficulty, dict(made)))
        end = json.load(open("end_%s_%d.json" % (difficulty, seed)))
        standing[difficulty] += end["frame"] == 12000 and end["players"][0]["InGame"] != 0
if standing["easy"] < 8:
    problems.append("against easy the core stands at frame 12000 on only %d of 10 seeds" % standing["easy"])
if standing["classic"] > 5:
    problems.append("against classic the core stands on %d of 10 seeds: the test tells nothing" % standing["classic"])
print("core standing at frame 12000: easy %d of 10, classic %d of 10" % (standing["easy"], standing["classic"]))
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

finish
