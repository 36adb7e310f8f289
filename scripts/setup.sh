#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and zarn-host need; skips what is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libjsoncpp-dev libcairo2-dev libpango1.0-dev libfontconfig-dev fonts-wqy-microhei
  uuid-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libgtk-3-dev xvfb xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
