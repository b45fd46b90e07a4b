#!/bin/sh
# Builds the fuzzer with clang and runs it for the given number of seconds (default 300),
# starting from the seed files and keeping what it learns in a corpus beside the build.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${FUZZ_BUILD_DIR:-$here/../build-fuzz}
seconds=${1:-300}
CXX=${CXX:-clang++} cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j2
mkdir -p "$build/corpus" "$build/findings"
ASAN_OPTIONS=detect_leaks=1 "$build/tickora-fuzz-settings" "$build/corpus" "$here/seeds" \
    -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$build/findings/" -print_final_stats=1
