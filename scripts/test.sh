#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest.
# Usage: scripts/test.sh [--sanitize]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
if [[ "${1:-}" == "--sanitize" ]]; then
  build="$top/build-sanitize"
  "$here/setup.sh" "$build" -DTICKORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  build="$top/build"
  "$here/setup.sh" "$build"
  # The Windows glue, cross-compiled and run under Wine; sanitizers do not apply there.
  "$here/test-windows.sh"
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 300
