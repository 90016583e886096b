# --difficulty: a wrong choice stops before the first frame; the choice is in the dump, in the
# recording (which replays the same game without the option) and in a save (a loaded game goes on
# as the one that never stopped), and the replay viewer plays it against them; the default is the classic opponent, and naming it changes
# nothing; the hard player of a whole game fields more than the classic player's few types and
# researches.
source "$(dirname "$0")/lib.sh" "$@"

expect_usage_error "--difficulty: expected easy, classic or hard, not 'medium'" --headless --frames 1 --difficulty medium
expect_usage_error "--difficulty: expected easy, classic or hard, not ''" --headless --frames 1 --difficulty hard,,classic
expect_usage_error "--difficulty: one of easy, classic or hard, or a list of three for players 1, 2 and 3" \
  --headless --frames 1 --difficulty hard,classic
expect_usage_error "--difficulty: a list of three, for players 1, 2 and 3, not more" \
  --headless --frames 1 --difficulty hard,classic,easy,easy
run_ok --help
grep -q -- --difficulty out.txt || fail "--help does not mention --difficulty"

# Naming the classic opponent is the game as it always was.
run_ok --headless --frames 600 --seed 4 --autoplay --dump plain.json
run_ok --headless --frames 600 --seed 4 --autoplay --difficulty classic --dump classic.json
[ "$(json_value classic.json stateHash)" = "$(json_value plain.json stateHash)" ] ||
  fail "--difficulty classic plays another game than no choice"
python3 -c "import json, sys; sys.exit('Difficulties' in json.load(open('plain.json'))['computerPlayers'])" ||
  fail "a classic game dumps the difficulties"

# A hard game, recorded: the recording names the opponents and replays the same game alone.
run_ok --headless --frames 1500 --seed 6 --autoplay --difficulty hard,easy,classic --record hard.txt --dump hard.json
grep -qx "difficulty hard,easy,classic" hard.txt || fail "the recording has no difficulty line: $(head -4 hard.txt)"
run_ok --headless --script hard.txt --dump hard-replay.json
[ "$(json_value hard-replay.json stateHash)" = "$(json_value hard.json stateHash)" ] || fail "the replay of a hard game differs"
[ "$(json_value hard.json stateHash)" != "$(json_value plain.json stateHash)" ] || fail "the hard game is the classic game"
python3 - hard.json <<'PY' || fail "the dump does not show the chosen opponents"
import json, sys
shown = json.load(open(sys.argv[1]))["computerPlayers"]["Difficulties"]
sys.exit(shown[1:4] != ["hard", "easy", "classic"])
PY

# The replay viewer plays the recording against its opponents too, and takes no others.
printf '1500 dump viewed.json\n1501 quit\n' > view.script
run_ok --replay hard.txt --headless --script view.script
[ "$(json_value viewed.json stateHash)" = "$(json_value hard.json stateHash)" ] || fail "the replay viewer shows another game than the hard one"
expect_usage_error "--replay plays the recording's own seed, scenario, autoplay and opponents: leave out --seed, --scenario, --autoplay and --difficulty" \
  --replay hard.txt --headless --difficulty easy

# Saved in mid-game and loaded: the opponents and the hard player's memory come back with it.
cat > straight.txt <<'SCRIPT'
700 save game.sav
1500 dump at1500.json
1500 quit
SCRIPT
run_ok --headless --seed 6 --autoplay --difficulty hard,easy,classic --script straight.txt
[ "$(json_value at1500.json stateHash)" = "$(json_value hard.json stateHash)" ] || fail "saving changed the hard game"
cat > resumed.txt <<'SCRIPT'
800 dump resumed.json
800 quit
SCRIPT
run_ok --headless --seed 1 --load game.sav --script resumed.txt
[ "$(json_value resumed.json stateHash)" = "$(json_value hard.json stateHash)" ] || fail "a loaded hard game went on differently"

# A longer hard game against two classic players: it researches past the first tech levels and
# fields the types it researched, as many combat types as the classic player's four.
{
  echo "seed 3"
  for frame in $(seq 250 250 6000); do echo "$frame dump long_$frame.json"; done
  echo "6000 quit"
} > long.script
run_ok --headless --autoplay --difficulty hard,classic,classic --script long.script
python3 - <<'PY' || fail "the hard player does not play the whole game"
import json, sys
problems = []
types, levels = set(), []
for frame in range(250, 6001, 250):
    state = json.load(open("long_%d.json" % frame))
    player = state["players"][0]
    levels.append(player["TechLevel"])
    for unit in state["units"]:
        if unit["Owner"] == 1 and unit["TypeName"] != "Core":
            types.add(unit["TypeName"])
    if not player["InGame"]:
        break
if max(levels) < 4:
    problems.append("the hard player reached only tech level %d" % max(levels))
combat = types - {"Scavenger", "Repair Drone"}
if len(combat) < 4:
    problems.append("the hard player fielded only %s" % sorted(types))
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY

finish
