#!/usr/bin/env bash
# Checks a built .deb: writes its contents beside it (contents.txt), fails when a file would
# land outside /usr or a dependency is missing, and runs lintian on it (installed here when
# missing), failing on errors. --no-lintian leaves lintian out (the test suite's quick check).
# Usage: scripts/check-package.sh [--no-lintian] PACKAGE.deb
set -euo pipefail
lintian=yes
if [ "${1:-}" = "--no-lintian" ]; then
  lintian=no
  shift
fi
deb="$1"
dir="$(dirname "$deb")"

dpkg-deb -c "$deb" > "$dir/contents.txt"
outside="$(awk '{ print $6 }' "$dir/contents.txt" | grep -v -E '^\./(usr/.*)?$' || true)"
if [ -n "$outside" ]; then
  echo "check-package: files outside /usr in $deb:" >&2
  echo "$outside" >&2
  exit 1
fi
echo "check-package: $(wc -l < "$dir/contents.txt") entries, all under /usr (list in $dir/contents.txt)"
dpkg-deb -f "$deb" Package Version Depends
# The libraries the program links and the fonts package its resource tree links to.
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 fonts-roboto-unhinted; do
  if ! grep -q -E "(^|, )$needed( |,|$)" <<< "$depends"; then
    echo "check-package: $deb does not depend on $needed" >&2
    exit 1
  fi
done
[ "$lintian" = yes ] || exit 0

if ! command -v lintian >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "check-package: installing lintian"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends lintian >/dev/null
fi
# Root is how this machine runs; lintian only warns about it.
lintian --display-info "$deb" 2>&1 | grep -v '^running with root privileges' | tee "$dir/lintian.txt" || true
if grep -q '^E:' "$dir/lintian.txt"; then
  echo "check-package: lintian reports errors" >&2
  exit 1
fi
