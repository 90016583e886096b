# Shared by the command-line tests: `source lib.sh "$@"` with the program and the tests folder.
# Each test runs in a fresh temporary folder, lists every failed check and exits 1 if there was one.
program=${1:?usage: bash TEST path/to/vectorfront tests-folder}
tests=${2:?usage: bash TEST path/to/vectorfront tests-folder}
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
# The program keeps settings and an autosave in the user's folders: a test's runs use folders of
# their own, so that no test reads the player's files or writes over them.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_usage_error MESSAGE ARGS...: exit status 2, exactly "vectorfront: MESSAGE" on stderr,
# nothing on stdout.
expect_usage_error() {
  local message=$1
  shift
  local status=0
  "$program" "$@" > out.txt 2> err.txt || status=$?
  [ "$status" -eq 2 ] || fail "[$*] exit status $status, expected 2"
  [ "$(cat err.txt)" = "vectorfront: $message" ] || fail "[$*] stderr '$(cat err.txt)', expected 'vectorfront: $message'"
  [ ! -s out.txt ] || fail "[$*] wrote to stdout: $(cat out.txt)"
}

# run_ok ARGS...: the program must exit 0.
run_ok() {
  local status=0
  "$program" "$@" > out.txt 2> err.txt || status=$?
  [ "$status" -eq 0 ] || fail "[$*] exit status $status: $(cat err.txt)"
}

# json_value FILE KEY: the top-level value of a dump.
json_value() {
  python3 -c "import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])" "$1" "$2"
}

finish() {
  if [ "$failures" -eq 0 ]; then
    echo "all checks passed"
    exit 0
  fi
  echo "$failures checks failed" >&2
  exit 1
}
