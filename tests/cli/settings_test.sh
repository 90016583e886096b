# Settings kept between games: $XDG_CONFIG_HOME/vectorfront/settings.ini (else ~/.config/...)
# gives the window's start values, an option on the command line wins over it, and a bad or
# unreadable file is one warning line and the defaults, never a failure to start. --show-settings
# prints what is in force. A headless run reads no settings at all.
source "$(dirname "$0")/lib.sh" "$@"

file="$XDG_CONFIG_HOME/vectorfront/settings.ini"
mkdir -p "$(dirname "$file")"

# show_settings EXPECTED ARGS...: the settings in force, one "name = value" line each, in order.
show_settings() {
  local expected=$1
  shift
  local status=0
  "$program" --show-settings "$@" > out.txt 2> err.txt || status=$?
  [ "$status" -eq 0 ] || fail "[$*] --show-settings: exit status $status: $(cat err.txt)"
  local shown
  shown=$(grep -v '^#' out.txt | tr '\n' ' ')
  [ "$shown" = "$expected " ] || fail "[$*] settings in force '$shown', expected '$expected'"
}

# No file: the defaults, no warning.
rm -f "$file"
show_settings "volume = 100 mute = off scale = auto fullscreen = off difficulty = classic minimap = on outline-text = off"
[ ! -s err.txt ] || fail "no settings file gave a warning: $(cat err.txt)"
grep -q "^# settings file: $file (not there)$" out.txt || fail "--show-settings does not name the file: $(head -1 out.txt)"

# A file gives the values; the command line wins, in both directions for the switches.
printf '# mine\nvolume = 35\nmute = yes\nscale = 2\nfullscreen = on\nminimap = off\noutline-text = yes\n' > "$file"
show_settings "volume = 35 mute = on scale = 2 fullscreen = on difficulty = classic minimap = off outline-text = on"
[ ! -s err.txt ] || fail "a good file gave a warning: $(cat err.txt)"
show_settings "volume = 80 mute = off scale = 3 fullscreen = off difficulty = classic minimap = on outline-text = off" --volume 80 --sound --scale 3 --windowed --minimap --no-outline-text
printf 'mute = off\nfullscreen = off\n' > "$file"
show_settings "volume = 100 mute = on scale = auto fullscreen = on difficulty = classic minimap = off outline-text = on" --mute --fullscreen --no-minimap --outline-text

# The opponents of a new game: one word in the file, which the command line's choice (one word or
# a list per side) overrides for the game.
printf 'difficulty = Hard\n' > "$file"
show_settings "volume = 100 mute = off scale = auto fullscreen = off difficulty = hard minimap = on outline-text = off"
show_settings "volume = 100 mute = off scale = auto fullscreen = off difficulty = easy minimap = on outline-text = off" --difficulty easy
show_settings "volume = 100 mute = off scale = auto fullscreen = off difficulty = hard,classic,easy minimap = on outline-text = off" --difficulty hard,classic,easy

# Without XDG_CONFIG_HOME the file is in ~/.config.
mkdir -p home/.config/vectorfront
printf 'volume = 12\n' > home/.config/vectorfront/settings.ini
env -u XDG_CONFIG_HOME HOME="$PWD/home" "$program" --show-settings > out.txt 2> err.txt || fail "--show-settings with HOME only failed"
grep -q '^volume = 12$' out.txt || fail "~/.config/vectorfront/settings.ini was not read: $(cat out.txt)"

# Bad files: one warning line each, naming the file and what is wrong, and the defaults.
check_bad() {
  local what=$1 expected=$2
  show_settings "volume = 100 mute = off scale = auto fullscreen = off difficulty = classic minimap = on outline-text = off"
  [ "$(wc -l < err.txt)" -eq 1 ] || fail "$what: $(wc -l < err.txt) lines on stderr, expected one: $(cat err.txt)"
  [ "$(cat err.txt)" = "vectorfront: warning: settings file $file: $expected; playing with the default settings" ] ||
    fail "$what: the warning is '$(cat err.txt)'"
}
printf 'volume = 35\nscale = 99\n' > "$file"
check_bad "a number out of range" "line 2: scale must be a whole number 0..16 or auto, not '99'"
printf 'volume = 35\nthis is no setting\n' > "$file"
check_bad "a line without '='" "line 2: expected 'name = value', not 'this is no setting'"
printf 'mute = sometimes\n' > "$file"
check_bad "a bad switch" "line 1: mute must be on or off, not 'sometimes'"
printf 'minimap = maybe\n' > "$file"
check_bad "a bad minimap switch" "line 1: minimap must be on or off, not 'maybe'"
printf 'volume = 20\noutline-text = 2\n' > "$file"
check_bad "a bad outline switch" "line 2: outline-text must be on or off, not '2'"
printf 'difficulty = hard,classic,classic\n' > "$file"
check_bad "a list of opponents" "line 1: difficulty must be one of classic, easy, hard, not 'hard,classic,classic'"
head -c 70000 /dev/zero | tr '\0' '#' > "$file"
check_bad "a huge file" "is larger than 64 KiB"
rm -f "$file"
mkdir "$file"
check_bad "a folder in its place" "is not a plain file"
rmdir "$file"

# A headless run is a function of its command line and script: it reads no settings, so even a
# bad file gives no warning there, and the game is the one without any file.
printf 'scale = 99\n' > "$file"
run_ok --headless --frames 30 --seed 4 --dump with-file.json
[ ! -s err.txt ] || fail "a headless run read the settings file: $(cat err.txt)"
printf 'difficulty = hard\n' > "$file"
run_ok --headless --frames 30 --seed 4 --dump with-opponents.json
cmp -s with-file.json with-opponents.json || fail "the settings file's opponents changed a headless game"
[ ! -s err.txt ] || fail "a headless run read the settings file: $(cat err.txt)"
rm -f "$file"
run_ok --headless --frames 30 --seed 4 --dump without-file.json
cmp -s with-file.json without-file.json || fail "a settings file changed a headless game"

finish
