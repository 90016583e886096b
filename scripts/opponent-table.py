#!/usr/bin/env python3
"""Plays seeded headless games between the computer players and prints a table of the results.

  scripts/opponent-table.py [--binary PATH] [--seeds N] [--frames N] [--jobs N] [--only NAME] [--per-seed]

Matches (each over seeds 1..N):
  hard-vs-classic   --autoplay --difficulty hard,classic,classic: how often player 1 (hard) wins
  easy-vs-classic   --autoplay --difficulty easy,classic,classic, and classic,easy,easy
  hard-vs-hard      --autoplay --difficulty hard: three hard players, the longer games in which
                    the later tech levels come into play
  new-player        no autoplay: a scripted human who only builds a Scavenger and three Plasma
                    Tanks, against easy and against classic opponents: is the human's core
                    standing at frame 12,000?
Each game writes a dump every 500 frames; the length of a game is the first dump with one player
left, and the types fielded are those standing in any of the dumps (a unit that lives less than 500
frames may be missed): for each type, in how many games the side fielded it and the most of it
standing at once in any game. At most --jobs games (default 4) run at once.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

DUMP_EVERY = 500
# Left Alt held, then "1" once (a Scavenger) and "3" three times (Plasma Tanks).
NEW_PLAYER_KEYS = """\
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
"""


def play(binary, seed, frames, difficulty, autoplay, keys=""):
    """Runs one game; returns (players in game per dump frame, the most units of each type standing
    at once per player)."""
    with tempfile.TemporaryDirectory() as folder:
        lines = [keys]
        dumps = []
        for frame in range(DUMP_EVERY, frames + 1, DUMP_EVERY):
            path = os.path.join(folder, "d%d.json" % frame)
            lines.append("%d dump %s\n" % (frame, path))
            dumps.append((frame, path))
        lines.append("%d quit\n" % frames)
        script = os.path.join(folder, "game.script")
        with open(script, "w") as out:
            out.write("".join(lines))
        command = [binary, "--headless", "--seed", str(seed), "--script", script, "--difficulty", difficulty]
        if autoplay:
            command.append("--autoplay")
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        alive = []
        types = collections.defaultdict(collections.Counter)
        for frame, path in dumps:
            with open(path) as file:
                state = json.load(file)
            alive.append((frame, [p["index"] for p in state["players"] if p["InGame"] != 0]))
            standing = collections.defaultdict(collections.Counter)
            for unit in state["units"]:
                if unit["UnitType"] != 0:
                    standing[unit["Owner"]][unit["TypeName"]] += 1
            for owner, counts in standing.items():
                for name, count in counts.items():
                    types[owner][name] = max(types[owner][name], count)
            if len(alive[-1][1]) <= 1:
                break
        return alive, types


def outcome(alive):
    """The winner (0: undecided at the end) and the frame the game was decided by."""
    for frame, players in alive:
        if len(players) <= 1:
            return (players[0] if players else 0), frame
    return 0, None


def run_all(binary, games, jobs):
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(play, binary, *game) for game in games]
        return [future.result() for future in futures]


def describe_lengths(lengths):
    decided = sorted(length for length in lengths if length is not None)
    if not decided:
        return "none decided"
    return "median %d, %d..%d frames (%d of %d decided)" % (
        decided[len(decided) // 2], decided[0], decided[-1], len(decided), len(lengths))


def match(binary, seeds, frames, jobs, difficulty, per_seed=False):
    sides = difficulty.split(",")
    results = run_all(binary, [(seed, frames, difficulty, True) for seed in seeds], jobs)
    wins = collections.Counter()
    lengths = []
    games = collections.defaultdict(collections.Counter)  # side -> type -> games it was fielded in
    peaks = collections.defaultdict(collections.Counter)  # side -> type -> most standing at once
    rows = []
    for seed, (alive, fielded) in zip(seeds, results):
        winner, frame = outcome(alive)
        rows.append("|   seed %d | %s | %s |" % (
            seed, "player %d (%s) wins" % (winner, sides[winner - 1]) if winner else "undecided",
            "%d frames" % frame if frame else "-"))
        wins[winner] += 1
        lengths.append(frame)
        for player, counts in fielded.items():
            if 1 <= player <= 3:
                side = sides[player - 1]
                for name, count in counts.items():
                    games[side][name] += 1
                    peaks[side][name] = max(peaks[side][name], count)
    print("| %s | %s | %s |" % (
        difficulty,
        ", ".join("player %d (%s) %d" % (p, sides[p - 1], wins[p]) for p in (1, 2, 3)) +
        (", undecided %d" % wins[0] if wins[0] else ""),
        describe_lengths(lengths)))
    # A side that plays two players counts a game for each of them.
    for side in sorted(games):
        print("|   types fielded by %s | %d | %s |" % (side, len(games[side]), ", ".join(
            "%s %d/%d" % (name, games[side][name], peaks[side][name]) for name in sorted(games[side]))))
    if per_seed:
        print("\n".join(rows))
    sys.stdout.flush()


def new_player(binary, seeds, jobs, difficulty):
    results = run_all(binary, [(seed, 12000, difficulty, False, NEW_PLAYER_KEYS) for seed in seeds], jobs)
    standing = sum(1 for alive, _ in results if 1 in alive[-1][1] and alive[-1][0] == 12000)
    print("| new player vs %s | core standing at frame 12,000: %d of %d seeds |" % (difficulty, standing, len(seeds)))
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/release/vectorfront")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--frames", type=int, default=60000, help="frames a game may last (default 60000, 25 minutes)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", choices=["hard-vs-classic", "easy-vs-classic", "hard-vs-hard", "new-player"])
    parser.add_argument("--per-seed", action="store_true", help="a row for every game as well")
    args = parser.parse_args()
    seeds = range(1, args.seeds + 1)
    print("| match | result over %d seeds | game length |" % args.seeds)
    print("|---|---|---|")
    if args.only in (None, "hard-vs-classic"):
        match(args.binary, seeds, args.frames, args.jobs, "hard,classic,classic", args.per_seed)
    if args.only in (None, "easy-vs-classic"):
        match(args.binary, seeds, args.frames, args.jobs, "easy,classic,classic", args.per_seed)
        match(args.binary, seeds, args.frames, args.jobs, "classic,easy,easy", args.per_seed)
    if args.only in (None, "hard-vs-hard"):
        match(args.binary, seeds, args.frames, args.jobs, "hard,hard,hard", args.per_seed)
    if args.only in (None, "new-player"):
        new_seeds = range(1, min(args.seeds, 10) + 1)
        new_player(args.binary, new_seeds, args.jobs, "easy")
        new_player(args.binary, new_seeds, args.jobs, "classic")


if __name__ == "__main__":
    main()
