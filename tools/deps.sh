#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Sourced by run.sh and test.sh; usage: ensure_packages <list-name>.

BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libbullet-dev libsdl2-dev libepoxy-dev libstb-dev nlohmann-json3-dev
  openjdk-17-jdk-headless
  fonts-dejavu-core
)
RUN_PACKAGES=(libgl1-mesa-dri libegl-mesa0 libegl1 libgl1)
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  tzdata xvfb xauth xdotool libgl1-mesa-dri libegl-mesa0 libosmesa6
  openjdk-17-jdk-headless mono-mcs mono-runtime
  clang-14 libclang-rt-14-dev clang-format-14
  dpkg-dev desktop-file-utils
)

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || printf '%s ' "$p"
  done
}

ensure_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq </dev/null || return 1
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing </dev/null || return 1
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    return 1
  fi
}
