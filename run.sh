#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
cmake --preset release -DCOINPUSHER_TESTS=OFF >/dev/null
cmake --build --preset release --target coinpusher
args=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the game headless."
  args+=(--headless)
fi
exec build/release/app/coinpusher "${args[@]}" "$@"
