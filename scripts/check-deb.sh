#!/usr/bin/env bash
# Makes the Debian package and installs it the way a player would, in a fresh minimal Debian 12
# root (debootstrap, made once and kept in $FRESH): apt-get install ./vectorfront_*.deb, then the
# game from PATH (--version, a headless game) and, for the installed files, dpkg's own check.
# Needs root (chroot) and a few minutes the first time.
#   scripts/check-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
scripts/make-deb.sh "$work" > "$work/make-deb.log"
package=$(head -n 1 "$work/make-deb.log")
sed -n '2,$p' "$work/make-deb.log"  # lintian's report
fresh=${FRESH:-$(dirname "$(mktemp -u)")/fresh-debian}
base=$fresh/bookworm-base.tar
mkdir -p "$fresh"
if [ ! -f "$base" ]; then
  command -v debootstrap > /dev/null || { apt-get update -qq && apt-get install -y -qq debootstrap > /dev/null; }
  echo "making a minimal Debian 12 base (once)..."
  debootstrap --variant=minbase bookworm "$fresh/bookworm" > "$fresh/debootstrap.log" 2>&1
  tar -C "$fresh/bookworm" -cf "$base" . && rm -rf "$fresh/bookworm"
fi
root=$(mktemp -d "$fresh/deb.XXXX")
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cleanup() { umount "$root/proc" 2> /dev/null || true; rm -rf --one-file-system "$root" "$work"; }
trap cleanup EXIT
cp "$package" "$root/tmp/"
name=$(basename "$package")
chroot "$root" bash -c "apt-get update -qq > /dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/$name > /tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }"
echo "== installed $name"
chroot "$root" bash -lc 'set -e; command -v vectorfront; vectorfront --version
  cd /tmp && HOME=/tmp vectorfront --headless --frames 100 --seed 1 --dump /tmp/state.json
  grep -q "\"frame\": *100" /tmp/state.json && echo "a headless game of 100 frames ran from PATH"
  dpkg --verify vectorfront && echo "dpkg --verify: every installed file as packed"
  apt-get remove -y -qq vectorfront > /dev/null 2>&1; hash -r; ! command -v vectorfront && echo "removed cleanly"'
