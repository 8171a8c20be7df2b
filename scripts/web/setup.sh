#!/usr/bin/env bash
# Installs what the browser build needs (emscripten, Chromium, dpkg-dev for source packages,
# fontTools to cut the page's fonts) and a deb-src entry beside the machine's deb entries, only
# when something is missing.
# The native build never runs this.
set -euo pipefail

packages=(emscripten chromium dpkg-dev python3 python3-fonttools xz-utils)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup-web: need root or sudo" >&2; exit 1; }
  sudo="sudo"
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# Source packages need a deb-src entry that mirrors the deb entry (same mirror and suites).
src_list=/etc/apt/sources.list.d/calvessa-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "${src_list%.sources}.list" >/dev/null
  fi
  need_update=1
fi

[ ${#missing[@]} -eq 0 ] && [ $need_update -eq 0 ] && exit 0
export DEBIAN_FRONTEND=noninteractive
echo "setup-web: installing ${missing[*]:-(source entries only)}"
$sudo apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
