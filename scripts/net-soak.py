#!/usr/bin/env python3
"""A long network game on this machine: a host (Ada) and a joiner (Cy) play FRAMES frames of
random input on 127.0.0.1 while a third player (Bo) joins, quits with Escape and joins again
RETURNS times. At the end both must hold one game, and the replay of the host's recording must be
that game too. Headless peers run their frames back to back, so 200,000 frames take about half a
minute.

    python3 scripts/net-soak.py build/release/vectorfront [--frames 200000] [--returns 4]
        [--diverge FRAME] [--seed 78] [--port 27400] [--keep DIR]

--diverge makes Cy change its own game after that frame (the test option --net-diverge): the host
must find it and heal it, and the games must still end as one. The peers' files stay in --keep
(else a temporary folder that goes at the end). Exit status 0 when all checks pass.
"""
import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
import time


def write_script(path, seed, end, escape=None):
    """Random keys (scrolling, squads, a few commands), mouse strokes and right clicks; a left
    click could find the exit button and end the peer early. Ends with a quit at `end`, or with
    Escape at `escape`."""
    rng = random.Random(seed)
    lines = []
    frame = 30
    last = escape if escape else end - 200
    while frame < last - 60:
        kind = rng.random()
        if kind < 0.3:
            key = rng.choice([200, 203, 205, 208, 2, 3, 30, 31, 32, 57])
            lines += [(frame, f"key {key} down"), (frame + rng.randint(1, 40), f"key {key} up")]
        elif kind < 0.6:
            for step in range(rng.randint(1, 10)):
                lines.append((frame + step, f"mouse {rng.randint(-30, 30)} {rng.randint(-30, 30)}"))
        else:
            lines += [(frame, "button right down"), (frame + rng.randint(0, 20), "button right up")]
        frame += rng.randint(5, 60)
    lines.sort(key=lambda line: line[0])
    text = [f"{at} {what}" for at, what in lines]
    text += [f"{escape} key 1 down", f"{escape + 1} key 1 up"] if escape else [f"{end} quit"]
    with open(path, "w") as out:
        out.write("\n".join(text) + "\n")


def state_hash(path):
    with open(path) as dump:
        data = json.load(dump)
    return data["frame"], data["stateHash"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("--frames", type=int, default=200_000)
    parser.add_argument("--returns", type=int, default=4)
    parser.add_argument("--diverge", type=int)
    parser.add_argument("--seed", type=int, default=78)
    parser.add_argument("--port", type=int, default=27400)
    parser.add_argument("--keep")
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    folder = options.keep or tempfile.mkdtemp(prefix="vf-net-soak-")
    os.makedirs(folder, exist_ok=True)
    os.chdir(folder)
    # The peers' settings and autosaves are the soak's own, not the player's.
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"), XDG_DATA_HOME=os.path.join(folder, "data"))
    limit = str(max(120, options.frames // 500))  # seconds, about ten times what a release build needs

    write_script("host.script", options.seed, options.frames)
    write_script("cy.script", options.seed + 2, options.frames)
    base = [program, "--headless", "--no-draw"]
    started = time.monotonic()
    host = subprocess.Popen(["timeout", limit] + base + ["--seed", str(options.seed), "--host", str(options.port), "--seats", "3",
                             "--name", "Ada", "--stats", "--script", "host.script", "--dump", "host.json",
                             "--record", "host.record"], stdout=open("host.out", "w"), stderr=open("host.err", "w"), env=env)
    time.sleep(0.3)
    cy_args = ["--join", f"127.0.0.1:{options.port}", "--name", "Cy", "--script", "cy.script", "--dump", "cy.json"]
    if options.diverge:
        cy_args += ["--net-diverge", str(options.diverge)]
    cy = subprocess.Popen(["timeout", limit] + base + cy_args, stdout=open("cy.out", "w"), stderr=open("cy.err", "w"), env=env)
    time.sleep(0.2)
    failures = []
    for visit in range(options.returns + 1):
        if host.poll() is not None:
            break
        # Each visit plays a few thousand of its own frames, then Escape.
        write_script(f"bo{visit}.script", options.seed + 10 + visit, 0, escape=random.Random(visit).randint(3000, 20000))
        status = subprocess.call(["timeout", limit] + base + ["--join", f"127.0.0.1:{options.port}", "--name", "Bo",
                                 "--script", f"bo{visit}.script", "--frames", "10000000"],
                                 stdout=open(f"bo{visit}.out", "w"), stderr=open(f"bo{visit}.err", "w"), env=env)
        if status != 0 and host.poll() is None:
            failures.append(f"Bo's visit {visit}: exit status {status}")
        time.sleep(1.0 + visit / 10)
    for name, peer in (("host", host), ("Cy", cy)):
        if peer.wait() != 0:
            failures.append(f"{name}: exit status {peer.returncode}")
    played = time.monotonic() - started
    try:
        host_end, cy_end = state_hash("host.json"), state_hash("cy.json")
    except (OSError, ValueError, KeyError) as error:
        failures.append(f"no dump: {error}")
        host_end = cy_end = None
    if host_end and host_end[0] != options.frames:
        failures.append(f"the host ended at frame {host_end[0]}, not {options.frames}")
    if host_end != cy_end:
        failures.append(f"the two ended as two games: host {host_end}, Cy {cy_end}")
    subprocess.call(["timeout", limit] + base + ["--script", "host.record", "--dump", "replay.json"],
                    stdout=subprocess.DEVNULL, stderr=open("replay.err", "w"), env=env)
    try:
        replay_end = state_hash("replay.json")
    except (OSError, ValueError, KeyError):
        replay_end = None
    if replay_end != host_end:
        failures.append(f"the replay of the host's recording is another game: {replay_end}, the host's {host_end}")
    with open("host.record") as record:
        seat_lines = [line.split(None, 1)[1].strip() for line in record if line.split()[1:2] in (["leave"], ["return"], ["resync"])]
    with open("host.err") as log:
        waits = [line.strip() for line in log if "waiting for" in line and "players" not in line]
    print(f"{options.frames} frames in {played:.1f} s; {seat_lines.count('leave 3')} leaves, "
          f"{seat_lines.count('return 3')} returns, {sum(line.startswith('resync') for line in seat_lines)} resyncs; "
          f"final hash {host_end[1] if host_end else '?'}; {len(waits)} waits of over a second"
          + (f"; files in {folder}" if options.keep or failures else ""))
    for line in waits[:5]:
        print("  " + line)
    for failure in failures:
        print("FAIL: " + failure)
    if not options.keep and not failures:
        subprocess.call(["rm", "-rf", folder])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
