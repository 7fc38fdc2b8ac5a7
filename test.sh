#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)
cmake --preset release -DCOINPUSHER_TESTS=ON
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs" "$@"
# A short run of the settings-file reader's fuzz target; tools/fuzz/run.sh 60 runs it for a minute.
tools/fuzz/run.sh 10
# Every C++ file formatted with the repository's .clang-format; names those that are not.
tools/check-format.sh
