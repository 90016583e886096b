# Network play over a slow and lossy link: three headless peers, each in a network namespace of
# its own, play a scripted game on the real 25 ms clock. The host's namespace and the joiners'
# are joined by two VDE switches with a wirefilter between them that delays every packet by 50 ms
# each way (a round trip of 100 ms between the host and each joiner; a joiner's input reaches the
# other joiner through the host, 100 ms one way), and nftables in every namespace drops 5 % of the
# UDP packets that reach it (numgen random mod 100 < 5). The game must keep 40 frames a second of real
# time with an input delay of at most 6 frames, end as one game on all three, and cost each peer
# less than 4 KB/s each way on each of its links and in all. A second game changes the link's delay
# while playing: the input delay must follow it, and the game stay one.
#
# Needs root (or CAP_NET_ADMIN), iproute2, nftables and vde2; without them it is skipped (exit 77),
# and it installs nothing. VF_NETNS_FRAMES (3200), VF_NETNS_CHANGE_FRAMES (1600),
# VF_NETNS_DELAY_MS (50, one way) and VF_NETNS_LOSS (5, per cent) change the games and the link.
source "$(dirname "$0")/lib.sh" "$@"

frames=${VF_NETNS_FRAMES:-3200}
delay_ms=${VF_NETNS_DELAY_MS:-50}
loss=${VF_NETNS_LOSS:-5}
skip() {
  echo "SKIP: $*"
  rm -rf "$work"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "making network namespaces needs root"
for tool in ip nft vde_switch vde_plug2tap wirefilter timeout; do
  command -v "$tool" > /dev/null || skip "$tool is not installed (packages iproute2, nftables, vde2)"
done

# Names of this run only, so that two runs (the release and the sanitizer build) do not meet.
tag=vf$$
names=(host joiner2 joiner3)
declare -A namespace address
for index in 0 1 2; do
  namespace[${names[$index]}]=$tag-${names[$index]}
  address[${names[$index]}]=10.99.$((($$ % 200) + 1)).$((index + 1))
done
peers=()
helpers=()
# `ip netns add` mounts /run/netns on itself and leaves it so; where this test was the first to
# do it (a fresh system, a chroot whose /run must be removable afterwards) the mount goes again
# with the test's namespaces.
run_netns_mounted_before=no
mountpoint -q /run/netns 2> /dev/null && run_netns_mounted_before=yes
cleanup() {
  local pid
  # The peers first, then the link's helpers, each waited for so that none is left behind.
  for pid in "${peers[@]}" "${helpers[@]}"; do
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  for name in "${names[@]}"; do
    ip netns pids "${namespace[$name]}" 2> /dev/null | xargs -r kill -9 2> /dev/null || true
    ip netns del "${namespace[$name]}" 2> /dev/null || true
  done
  if [ "$run_netns_mounted_before" = no ] && mountpoint -q /run/netns 2> /dev/null &&
    [ -z "$(ls -A /run/netns 2> /dev/null)" ]; then
    umount /run/netns 2> /dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A namespace that cannot be made (a container without CAP_NET_ADMIN, a chroot) is a skip, not a
# failure.
ip netns add "${namespace[host]}" 2> netns.err || skip "network namespaces cannot be made here: $(cat netns.err)"
ip netns exec "${namespace[host]}" nft list tables > /dev/null 2> netns.err || skip "nftables does not work here: $(cat netns.err)"
for name in joiner2 joiner3; do
  ip netns add "${namespace[$name]}" || fail "cannot make the namespace of $name"
done

# The link: the host's switch, the joiners' switch and the wirefilter between them. A switch reads
# commands on its standard input and ends with it: a pipe that this shell holds open keeps it.
mkfifo "$work/console"
exec 7<> "$work/console"
helper() {  # NAME COMMAND...: a helper process of the link, ended on every exit
  "${@:2}" < "$work/console" > "$1.log" 2>&1 &
  helpers+=($!)
}
for side in host joiners; do
  helper "switch-$side" vde_switch -s "$work/switch-$side" -M "$work/switch-$side.mgmt"
done
for _ in $(seq 1 50); do
  [ -S "$work/switch-host/ctl" ] && [ -S "$work/switch-joiners/ctl" ] && break
  sleep 0.1
done
helper wirefilter wirefilter -v "$work/switch-host:$work/switch-joiners" -d "$delay_ms" -M "$work/wirefilter.mgmt"
for name in "${names[@]}"; do
  switch=$work/switch-joiners
  [ "$name" = host ] && switch=$work/switch-host
  helper "tap-$name" ip netns exec "${namespace[$name]}" vde_plug2tap -s "$switch" vf0
done
for name in "${names[@]}"; do
  ns=${namespace[$name]}
  for _ in $(seq 1 50); do
    ip netns exec "$ns" ip link show vf0 > /dev/null 2>&1 && break
    sleep 0.1
  done
  ip netns exec "$ns" ip link set lo up
  ip netns exec "$ns" ip addr add "${address[$name]}/24" dev vf0 || fail "no address for $name"
  ip netns exec "$ns" ip link set vf0 up || fail "the interface of $name does not come up"
  # Counters of the UDP packets each way (IP headers included; what comes is counted before the loss).
  ip netns exec "$ns" nft -f - << NFT || fail "the nftables rules of $name"
table inet vfnetns {
  counter sent {}
  counter received {}
  counter dropped {}
  chain out {
    type filter hook output priority 0; policy accept;
    meta l4proto udp counter name sent
  }
  # Lost on the way in, so that the sender cannot tell (a drop on the way out fails its send).
  chain in {
    type filter hook input priority 0; policy accept;
    meta l4proto udp counter name received
    meta l4proto udp numgen random mod 100 < $loss counter name dropped drop
  }
}
NFT
done
[ "$failures" -eq 0 ] || finish
# The link is there when the host answers from each joiner's namespace, at about the round trip.
for name in joiner2 joiner3; do
  ip netns exec "${namespace[host]}" timeout 10 python3 -c '
import socket
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("0.0.0.0", 27001))
s.settimeout(8)
for _ in range(20):
    try:
        data, peer = s.recvfrom(64)
    except socket.timeout:
        break
    s.sendto(data, peer)
' &
  echo_pid=$!
  sleep 0.3
  ip netns exec "${namespace[$name]}" timeout 10 python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.settimeout(1)
times = []
for attempt in range(20):
    began = time.monotonic()
    s.sendto(b"ping", (sys.argv[1], 27001))
    try:
        s.recvfrom(64)
        times.append((time.monotonic() - began) * 1000)
    except OSError:  # lost on the way
        pass
    if len(times) >= 5:
        break
if not times:
    sys.exit("no answer")
print(f"round trip {min(times):.1f}..{max(times):.1f} ms over {len(times)} UDP pings")
' "${address[host]}" > "ping-$name.txt" 2>&1 || fail "$name cannot reach the host: $(cat "ping-$name.txt")"
  kill "$echo_pid" 2> /dev/null
  wait "$echo_pid" 2> /dev/null
done
[ "$failures" -eq 0 ] || finish
echo "link from joiner2 to the host: $(cat ping-joiner2.txt)"

# Each peer's own input: keys held and let go, the mouse moved in short strokes, clicks and drags,
# spread over the game like a player's.
write_scripts() {  # FRAMES
  python3 - "$1" << 'PY'
import sys
frames = int(sys.argv[1])
for name, offset, keys in (("host", 0, (205, 203)), ("joiner2", 7, (203, 200)), ("joiner3", 13, (200, 208))):
    lines = []
    # Every line before the quit: a script line past it is refused.
    for start in range(60 + offset, frames - 140, 200):
        key = keys[(start // 200) % 2]
        lines += [f"{start} key {key} down", f"{start + 30} key {key} up"]
        for step in range(8):
            lines.append(f"{start + 50 + step} mouse {4 + step} {-3 + step}")
        lines += [f"{start + 70} button left down", f"{start + 72} button left up"]
        lines += [f"{start + 120} button left down", f"{start + 121} mouse 30 20", f"{start + 130} button left up"]
    lines.append(f"{frames} quit")
    open(f"{name}.script", "w").write("\n".join(lines) + "\n")
PY
}

peer() {  # NAME ARGS...: one headless peer in its namespace on the real clock, for at most $limit s
  local name=$1
  shift
  ip netns exec "${namespace[$name]}" env VF_NET_REALTIME=1 timeout "$limit" "$program" --headless --no-draw "$@" \
    --script "$name.script" --dump "$name.json" > "$name.out" 2> "$name.err" &
  peers+=($!)
}

# play GAME FRAMES SEED: the three play FRAMES frames; they must end as one game, and the replay
# of the host's recording must be that game too. Each peer's files are kept as GAME-NAME.*.
play() {
  local game=$1 frames=$2 seed=$3 index name status
  # Twice the game's real time and half a minute: a game that stalls ends with its peers' own
  # account of what they waited for, well inside the test's time.
  limit=$((frames / 20 + 30))
  write_scripts "$frames"
  peer host --seed "$seed" --host 27000 --seats 3 --name Ada --stats --record host.record
  sleep 0.3
  peer joiner2 --join "${address[host]}:27000" --name Bo
  sleep 0.3  # Bo takes seat 2, Cy seat 3
  peer joiner3 --join "${address[host]}:27000" --name Cy
  for index in 0 1 2; do
    status=0
    wait "${peers[$index]}" || status=$?
    [ "$status" -eq 0 ] || fail "$game: ${names[$index]} exit status $status: $(tail -5 "${names[$index]}.err")"
  done
  if [ "$failures" -gt 0 ]; then
    for name in "${names[@]}"; do
      echo "--- $game: the last lines of $name"
      tail -15 "$name.err"
    done
  fi
  peers=()
  local host_hash
  host_hash=$(json_value host.json stateHash 2> /dev/null || echo "no dump")
  for name in joiner2 joiner3; do
    [ "$(json_value "$name.json" stateHash 2> /dev/null)" = "$host_hash" ] || fail "$game: $name ends with another state hash than the host"
  done
  [ "$(json_value host.json frame 2> /dev/null)" = "$frames" ] || fail "$game: the host did not run $frames frames"
  grep -q "0 desyncs" host.out || fail "$game: the host found a desync: $(cat host.out)"
  timeout 120 "$program" --headless --no-draw --script host.record --dump replay.json 2> replay.err ||
    fail "$game: the replay of the host's recording failed: $(cat replay.err)"
  [ "$(json_value replay.json stateHash 2> /dev/null)" = "$host_hash" ] || fail "$game: the replay of the host's recording is another game"
  for name in "${names[@]}"; do
    for file in "$name".*; do mv "$file" "$game-$file"; done
  done
}

# The link's counters of each namespace, kept as GAME-NAME.COUNTER ("packets N bytes M").
read_counters() {  # GAME
  local name counter
  for name in "${names[@]}"; do
    for counter in sent received dropped; do
      ip netns exec "${namespace[$name]}" nft list counter inet vfnetns "$counter" |
        grep -Eo 'packets [0-9]+ bytes [0-9]+' > "$1-$name.$counter" || echo "packets 0 bytes 0" > "$1-$name.$counter"
    done
    ip netns exec "${namespace[$name]}" nft reset counters table inet vfnetns > /dev/null
  done
}

# A command to the wirefilter ("delay 10"): how long a packet takes each way from now on.
link() {
  timeout 10 python3 - "$work/wirefilter.mgmt" "$*" << 'PY' || fail "the wirefilter did not take '$*'"
import socket, sys
control = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
control.settimeout(2)
control.connect(sys.argv[1])
control.sendall(sys.argv[2].encode() + b"\n")
answer = b""
while b"1000 Success" not in answer:
    more = control.recv(4096)
    if not more:
        sys.exit(f"the wirefilter closed its console: {answer!r}")
    answer += more
PY
}

# The steady game: the whole game over the slow link. Each peer's summary line gives its frames a
# second of real time, the input delays it used and its waits; the namespaces' counters give each
# link's traffic (the host's are for two links); ENet's own count of what each peer sent and
# received is in the summary too.
read_counters lobby  # the link test above is not the game's
play steady "$frames" 21
read_counters steady
python3 - "${names[@]}" << 'PY' || fail "the game over the slow link missed a bound (above)"
import re, sys
ok = True
for name in sys.argv[1:]:
    summary = [line for line in open(f"steady-{name}.err") if "vectorfront: network:" in line]
    if not summary:
        print(f"{name}: no network summary"); ok = False; continue
    line = summary[-1]
    rate = float(re.search(r"\(([0-9.]+) frames a second\)", line).group(1))
    seconds = float(re.search(r"frames in ([0-9.]+) s", line).group(1))
    low, high = map(int, re.search(r"input delay ([0-9]+)\.\.([0-9]+) frames", line).groups())
    waits, waited, longest = map(int, re.search(r"([0-9]+) waits past the frame \(([0-9]+) ms in all, the longest ([0-9]+) ms\)", line).groups())
    enet_sent, enet_received = map(int, re.search(r"\(([0-9]+) B/s sent, ([0-9]+) B/s received\)", line).groups())
    links = 2 if name == "host" else 1
    def rate_of(counter):
        packets, size = map(int, re.findall(r"[0-9]+", open(f"steady-{name}.{counter}").read()))
        return packets, size / seconds / links
    sent_packets, sent = rate_of("sent")
    received_packets, received = rate_of("received")
    dropped_packets, _ = rate_of("dropped")
    print(f"{name}: {rate:.2f} frames/s over {seconds:.1f} s, input delay {low}..{high}, {waits} waits past the frame "
          f"({waited} ms, longest {longest} ms); in all {enet_sent} B/s sent, {enet_received} B/s received (UDP "
          f"payload, ENet's count); per link {sent:.0f} B/s sent, {received:.0f} B/s received (UDP with IP headers; "
          f"{received_packets} packets came, {dropped_packets} of them dropped)")
    if rate < 39.5: print(f"  {name}: under 39.5 frames a second"); ok = False
    if high > 6: print(f"  {name}: an input delay over 6 frames"); ok = False
    if sent >= 4000 or received >= 4000: print(f"  {name}: 4 KB/s or more on a link"); ok = False
    if enet_sent >= 4000 or enet_received >= 4000: print(f"  {name}: 4 KB/s or more in all"); ok = False
    if received_packets > 0 and dropped_packets == 0: print(f"  {name}: the loss dropped nothing"); ok = False
sys.exit(0 if ok else 1)
PY

# The delay follows the link while playing: the game begins over 10 ms each way, the link slows
# to 50 ms each way after about 10 s and comes back to 10 ms after about 25 s. The host must
# announce a longer delay and later a shorter one, and the three (and the host's recording) must
# still end as one game: every frame kept exactly one input of every seat through each change.
changes=${VF_NETNS_CHANGE_FRAMES:-1600}
link delay 10
(
  sleep 11
  link delay "$delay_ms"
  sleep 15
  link delay 10
) &
changer=$!
helpers+=("$changer")
play changes "$changes" 22
wait "$changer"
link delay "$delay_ms"
python3 << 'PY' || fail "the delay did not follow the link (above)"
import re
changes = [(int(delay), int(frame)) for delay, frame in
           re.findall(r"input delay ([0-9]+) frames from frame ([0-9]+)", open("changes-host.err").read())]
start = int(re.search(r"input delay ([0-9]+) frames\)", open("changes-host.err").read()).group(1))
print(f"changing link: input delay {start} at the start, then {', '.join(f'{d} from frame {f}' for d, f in changes)}")
for name in ("host", "joiner2", "joiner3"):
    for line in [l for l in open(f"changes-{name}.err") if "vectorfront: network:" in l][-1:]:
        print(f"  {name}: {line.split('network: ')[1].strip()}")
peak = max([start] + [d for d, _ in changes])
assert start <= 3, f"a delay of {start} over 10 ms each way"
assert peak >= 5, f"the delay never rose over 50 ms each way (at most {peak})"
assert changes and changes[-1][0] < peak, "the delay did not come down again"
PY

finish
