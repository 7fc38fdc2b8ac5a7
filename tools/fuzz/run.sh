#!/usr/bin/env bash
# Builds the settings-file reader's fuzz target with clang (libFuzzer, with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs it.
#   tools/fuzz/run.sh [seconds]      default 60; ./test.sh runs it for a few seconds
# The corpus grows in build/fuzz/corpus; crashes land in build/fuzz as crash-*.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
out=build/fuzz
mkdir -p "$out/corpus"
cxx=${FUZZ_CXX:-clang++-14}
sources=(tools/fuzz/NrbfReaderFuzzer.cpp game/storage/NrbfReader.cpp game/storage/NrbfWriter.cpp
         game/storage/Hashtable.cpp game/storage/SettingValue.cpp engine/log/Log.cpp)
binary=$out/nrbf_reader_fuzzer
if [ ! -x "$binary" ] || [ -n "$(find "${sources[@]}" game/storage/*.h -newer "$binary" 2>/dev/null)" ]; then
  "$cxx" -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -pthread \
    "${sources[@]}" -o "$binary"
fi
cp -n tools/fuzz/seeds/* "$out/corpus/" 2>/dev/null || true
log=$out/last-run.log
if ! "$binary" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=65536 \
  -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus" >"$log" 2>&1; then
  cat "$log"
  echo "fuzz target failed: the input is in $out/crash-* (or leak-*, timeout-*, oom-*)" >&2
  exit 1
fi
grep -E "^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))" "$log"
