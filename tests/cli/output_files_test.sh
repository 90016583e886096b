# What the program writes (dumps, screenshots, recordings, saves) is written like a save: whole,
# beside the target, then renamed over it. A write that fails leaves the old file as it was and
# no temporary file behind; a target that is a pipe or a folder (itself or at the end of a link)
# or a loop of links is refused before the first frame with exit status 2 and left alone.
# Only pipes and folders made here stand for the names that are not plain files: a device node
# is never put at risk.
source "$(dirname "$0")/lib.sh" "$@"

# run_for SECONDS ARGS...: the program's exit status; a run that hangs (a pipe opened to write
# waits for a reader for ever) is stopped and counts as 124.
run_for() {
  local seconds=$1 status=0
  shift
  timeout "$seconds" "$program" "$@" > out.txt 2> err.txt || status=$?
  return $status
}

# Temporary files are hidden ".NAME.XXXXXX" beside their target.
leftovers() { ls -A "${1:-.}" | grep -E '^\..+\.[A-Za-z0-9]{6}$' || true; }

mkfifo pipe
ln -s pipe to-pipe
ln -s loop-b loop-a
ln -s loop-a loop-b
mkdir folder

# Each way of writing a file: the command-line options, and script lines (whose messages name
# the script's line).
writers=(--dump --screenshot --record script:dump script:screenshot script:save)

# writer_args WRITER NAME: sets `args` to a short seeded game that writes NAME that way.
writer_args() {
  local writer=$1 name=$2
  case $writer in
    script:*)
      printf '3 %s %s\n5 quit\n' "${writer#script:}" "$name" > writes.txt
      args=(--headless --seed 4 --script writes.txt) ;;
    *) args=(--headless --seed 4 --frames 5 "$writer" "$name") ;;
  esac
}

# The message that refuses NAME, which is WHAT (" is a pipe, not a file" and the like).
refusal() {
  local writer=$1 name=$2 what=$3
  case $writer in
    script:*) echo "vectorfront: writes.txt:1: ${writer#script:}: '$name'$what" ;;
    *) echo "vectorfront: $writer: '$name'$what" ;;
  esac
}

for writer in "${writers[@]}"; do
  while IFS='|' read -r name what; do
    writer_args "$writer" "$name"
    status=0
    run_for 10 "${args[@]}" || status=$?
    [ "$status" -eq 2 ] || fail "[$writer $name] exit status $status, expected 2"
    [ "$(cat err.txt)" = "$(refusal "$writer" "$name" "$what")" ] ||
      fail "[$writer $name] stderr '$(cat err.txt)', expected '$(refusal "$writer" "$name" "$what")'"
  done <<'CASES'
pipe| is a pipe, not a file
to-pipe| is a pipe, not a file
folder| is a folder, not a file
loop-a|: it is a loop of symbolic links
CASES
  [ -p pipe ] && [ -L to-pipe ] && [ -L loop-a ] && [ -L loop-b ] && [ -d folder ] ||
    fail "[$writer] a name it refused was changed"
  [ -z "$(leftovers)" ] || fail "[$writer] left $(leftovers)"
done

# A write that fails (a full disk: a file size limit of 0 fails the first byte, its signal
# ignored so that the write returns the error) keeps the old file whole and removes the
# temporary one; exit status 1 with the file named. The messages go through a pipe, which the
# limit does not hold back.
full_disk() {
  ( (trap '' XFSZ; ulimit -f 0; exec timeout 10 "$program" "$@" > /dev/null) 2>&1; echo $? > status.txt ) | cat > err.txt
  return "$(cat status.txt)"
}
for writer in "${writers[@]}"; do
  printf 'the old file\n' > old.out
  writer_args "$writer" old.out
  status=0
  full_disk "${args[@]}" || status=$?
  [ "$status" -eq 1 ] || fail "[$writer] full disk: exit status $status, expected 1: $(cat err.txt)"
  grep -q "old.out" err.txt || fail "[$writer] full disk: no message naming the file: $(cat err.txt)"
  [ "$(cat old.out 2> /dev/null)" = "the old file" ] || fail "[$writer] full disk: the old file is not as it was"
  [ -z "$(leftovers)" ] || fail "[$writer] full disk: left $(leftovers)"
done

# A write that works replaces the old file, also through a link that names no file yet: the link
# stays and the file is made where it points.
mkdir -p elsewhere
for writer in "${writers[@]}"; do
  printf 'the old file\n' > old.out
  rm -f elsewhere/new.out link.out && ln -s elsewhere/new.out link.out
  for name in old.out link.out; do
    writer_args "$writer" "$name"
    status=0
    run_for 10 "${args[@]}" || status=$?
    [ "$status" -eq 0 ] || fail "[$writer $name] exit status $status: $(cat err.txt)"
  done
  printf 'the old file\n' | cmp -s - old.out && fail "[$writer] the old file was not replaced"
  [ -L link.out ] && [ -s elsewhere/new.out ] || fail "[$writer] the link was not kept, or its file not made"
  [ -z "$(leftovers)$(leftovers elsewhere)" ] || fail "[$writer] left $(leftovers)"
done

# A folder that cannot be written to: a recording is refused before the first frame; a dump at
# exit fails with status 1 and the old one stays. (Root may write anywhere: not tried there.)
if [ "$(id -u)" -ne 0 ]; then
  mkdir locked && printf 'the old dump\n' > locked/state.json && chmod a-w locked
  status=0
  run_for 10 --headless --seed 4 --frames 5 --record locked/session.txt || status=$?
  [ "$status" -eq 2 ] || fail "[--record in a read-only folder] exit status $status, expected 2"
  grep -q "^vectorfront: --record: cannot write 'locked/session.txt'" err.txt || fail "[--record in a read-only folder] stderr '$(cat err.txt)'"
  status=0
  run_for 10 --headless --seed 4 --frames 5 --dump locked/state.json || status=$?
  [ "$status" -eq 1 ] || fail "[--dump in a read-only folder] exit status $status, expected 1"
  [ "$(cat locked/state.json)" = "the old dump" ] || fail "[--dump in a read-only folder] the old dump changed"
  chmod u+w locked
fi

finish
