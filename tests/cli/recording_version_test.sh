# A recording names the version that made it; replaying one from another version warns in one
# line and plays it all the same; a bad replay stops before the first frame.
source "$(dirname "$0")/lib.sh" "$@"

version=$("$program" --version | awk '{ print $2 }')
printf '3 mouse 40 -20\n6 button left down\n7 button left up\n' > input.txt
run_ok --headless --frames 60 --seed 8 --script input.txt --record session.txt --dump original.json
grep -qx "version $version" session.txt || fail "the recording names no version $version: $(head -4 session.txt)"

# The same version: no warning.
run_ok --headless --script session.txt --dump same.json
[ ! -s err.txt ] || fail "a replay by the version that recorded it warned: $(cat err.txt)"

# Another version: one warning line, the game still replayed to its end.
sed "s/^version .*/version 0.0.1-old/" session.txt > old.txt
run_ok --headless --script old.txt --dump old.json
[ "$(cat err.txt)" = "vectorfront: warning: old.txt was recorded by version '0.0.1-old' and this is $version: the game it shows may differ" ] ||
  fail "warning for another version: '$(cat err.txt)'"
[ "$(json_value old.json stateHash)" = "$(json_value original.json stateHash)" ] || fail "the older recording replayed differently"

# A damaged replay: FILE:LINE: reason and status 2, before any frame (no dump).
sed '4s/.*/4 button left sideways/' session.txt > damaged.txt
rm -f damaged.json
expect_usage_error "damaged.txt:4: expected down or up, not 'sideways'" --headless --script damaged.txt --dump damaged.json
[ ! -e damaged.json ] || fail "a damaged replay ran"
printf 'seed 8\nversion %s\nversion %s\n5 quit\n' "$version" "$version" > twice.txt
expect_usage_error "twice.txt:3: version given twice" --headless --script twice.txt

finish
