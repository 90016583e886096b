#!/usr/bin/env bash
# Makes the Debian package of the game: vectorfront_VERSION_ARCH.deb in the source folder.
#   scripts/make-deb.sh [OUTPUT-FOLDER]
# It builds the game alone in build/deb (release, no tests), installs it with cmake --install into
# a staging root under /usr (the program in /usr/games, as Debian keeps games), adds what a Debian package carries besides (compressed man page and
# changelog, copyright), and packs it with dpkg-deb. The dependencies are the run-time column of
# the one package list in scripts/install-deps.sh. Where lintian is installed, its report follows.
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(mkdir -p "${1:-.}" && cd "${1:-.}" && pwd)
./scripts/install-deps.sh --game

build=build/deb
stage=$build/stage
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVF_TESTS=OFF -DVF_BENCH=OFF -DVF_WERROR=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games > "$build.log" 2>&1 || { cat "$build.log"; exit 1; }
cmake --build "$build" >> "$build.log" 2>&1 || { cat "$build.log"; exit 1; }
rm -rf "$stage"
DESTDIR=$PWD/$stage cmake --install "$build" --strip >> "$build.log"

version=$("$build/vectorfront" --version | awk '{print $2}')
architecture=$(dpkg --print-architecture)
docs=$stage/usr/share/doc/vectorfront

# Debian keeps manual pages and changelogs compressed, without time stamps in the gzip header.
gzip -9n "$stage/usr/share/man/man6/vectorfront.6"
{
  echo "vectorfront ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- Vectorfront developers <developers@vectorfront.invalid>  $(LC_ALL=C date -R -u -d @"${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}")"
} | gzip -9n > "$docs/changelog.gz"
cat > "$docs/copyright" <<'COPYRIGHT'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vectorfront
Comment: Everything in this package is written by the Vectorfront developers; the game ships no
 font, picture or sound file of anyone else's (fonts come from Debian's DejaVu packages).

Files: *
Copyright: 2026 The Vectorfront developers
License: proprietary
 All rights reserved by the Vectorfront developers until they publish the game under a licence.
COPYRIGHT
# Larger documents are compressed too, as Debian's policy asks.
find "$docs" -type f -name '*.md' -size +4k -exec gzip -9n {} +
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/games/vectorfront"
# Debian's games live in /usr/games, which a root shell's PATH leaves out; the link in /usr/bin
# finds the game from every PATH.
mkdir -p "$stage/usr/bin"
ln -s ../games/vectorfront "$stage/usr/bin/vectorfront"

depends=$(./scripts/install-deps.sh --runtime | sort -u | paste -sd, - | sed 's/,/, /g')
mkdir -p "$stage/DEBIAN"
cat > "$stage/DEBIAN/control" <<CONTROL
Package: vectorfront
Version: $version
Architecture: $architecture
Maintainer: Vectorfront developers <developers@vectorfront.invalid>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Section: games
Priority: optional
Description: real-time strategy game against two computer players
 Vectorfront is a real-time strategy game on one battlefield: you against two
 computer players. Harvest quarks for credits, build from 27 unit types at your
 core, research ten tech levels, and send tanks, artillery, aircraft, mines and
 shield projectors against the enemy cores. Every game can be recorded and
 replayed exactly.
CONTROL

package=$output/vectorfront_${version}_$architecture.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" > /dev/null
echo "$package"
if command -v lintian > /dev/null; then
  echo "lintian:"
  lintian --info "$package" || true
fi
