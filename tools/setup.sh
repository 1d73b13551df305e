#!/usr/bin/env bash
# Installs the Debian packages the project builds against, only those that are missing.
# As root it runs apt-get; otherwise it prints the one line to run and stops.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libssl-dev libglm-dev
  libbullet-dev
  libsdl2-dev libepoxy-dev libstb-dev libegl-dev libgl1-mesa-dri
  libopenal-dev libsndfile1-dev
  libimgui-dev libcpp-httplib-dev libcurl4-openssl-dev
  fonts-dejavu-core
  # the real-window test: a virtual X server, input sent through it, a picture of the window
  xvfb xdotool x11-apps
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
