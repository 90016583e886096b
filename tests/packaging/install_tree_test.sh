# cmake --install of this build into a temporary root: every file a desktop and a packager expect
# is there and valid (desktop entry, AppStream metainfo, icons at their sizes, man page with every
# option of --help), and the installed program runs from there with nothing of the source folder.
#   bash install_tree_test.sh BUILD-FOLDER
set -euo pipefail
build=$(cd "${1:?usage: install_tree_test.sh BUILD-FOLDER}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
status=0
fail() { echo "FAIL: $*"; status=1; }

DESTDIR=$root cmake --install "$build" --prefix /usr > "$work/install.log"
app=org.vectorfront.Vectorfront
for file in usr/bin/vectorfront usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
            usr/share/man/man6/vectorfront.6 usr/share/doc/vectorfront/README.md \
            usr/share/doc/vectorfront/automation.md usr/share/doc/vectorfront/save.md \
            usr/share/doc/vectorfront/fonts.txt; do
  [ -s "$root/$file" ] || fail "$file is not installed"
done
[ -x "$root/usr/bin/vectorfront" ] || fail "the program is not executable"

# Icons: a PNG of the size its folder names, for each size of the theme.
for size in 16 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$app.png
  if [ ! -f "$icon" ]; then fail "no $size x $size icon"; continue; fi
  read -r width height < <(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); \
assert d[:8]==b'\x89PNG\r\n\x1a\n'; print(*struct.unpack('>II', d[16:24]))" "$icon") \
    || { fail "$icon is not a PNG"; continue; }
  [ "$width $height" = "$size $size" ] || fail "$icon is $width x $height"
done

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$root/usr/share/applications/$app.desktop" || fail "the desktop entry is not valid"
else
  echo "desktop-file-validate missing (package desktop-file-utils): desktop entry not validated"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" > "$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log"; fail "the metainfo is not valid"; }
else
  echo "appstreamcli missing (package appstream): metainfo not validated"
fi

# The man page renders without a warning and names every option the program has.
page=$root/usr/share/man/man6/vectorfront.6
if command -v groff > /dev/null; then
  groff -man -ww -z "$page" 2> "$work/groff.log" || true
  [ ! -s "$work/groff.log" ] || { cat "$work/groff.log"; fail "the man page has roff warnings"; }
fi
grep -q '^\.SH CONTROLS' "$page" || fail "the man page has no controls"
grep -q 'Left Ctrl + L' "$page" || fail "the man page's controls are not README's"
options=$("$root/usr/bin/vectorfront" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u)
for option in $options; do
  roff=${option//-/\\\\-}
  grep -q -- "$roff" "$page" || fail "the man page does not describe $option"
done

# The installed program runs from another folder, with a home of its own.
mkdir -p "$work/home" "$work/elsewhere"
(cd "$work/elsewhere" && HOME=$work/home XDG_DATA_HOME= XDG_CONFIG_HOME= \
  "$root/usr/bin/vectorfront" --version) | grep -q '^vectorfront ' || fail "--version from the install tree"
(cd "$work/elsewhere" && HOME=$work/home XDG_DATA_HOME= XDG_CONFIG_HOME= \
  "$root/usr/bin/vectorfront" --headless --frames 100 > /dev/null) || fail "a headless game from the install tree"

[ $status -eq 0 ] && echo "install tree complete and valid"
exit $status
