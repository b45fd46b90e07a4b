#!/usr/bin/env bash
# Cross-builds the Windows glue with MinGW-w64 and runs every tickora-wintests-*.exe under Wine,
# headless, in a Wine prefix of its own that is removed afterwards. Exits non-zero if any test fails.
# Usage: scripts/test-windows.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)

"$here/install-packages.sh" "$here/debian-packages-windows.txt"

build=${1:-$top/build-windows}
cmake -S "$top/windows" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$top/windows/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

shopt -s nullglob
tests=("$build"/bin/tickora-wintests-*.exe)
if ((${#tests[@]} == 0)); then
  echo "No Windows tests were built." >&2
  exit 1
fi

# Debian's wine64 loader; /usr/bin/wine picks it too when no 32-bit Wine is installed.
if command -v wine64 >/dev/null; then
  wine=$(command -v wine64)
elif [[ -x /usr/lib/wine/wine64 ]]; then
  wine=/usr/lib/wine/wine64
else
  wine=$(command -v wine)
fi

prefix=$(mktemp -d "${TMPDIR:-/tmp}/tickora-wine.XXXXXX")
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$prefix"
}
trap cleanup EXIT

echo "Preparing the Wine prefix $prefix"
timeout 300 wineboot -i >/dev/null 2>&1 || { echo "wineboot failed in $prefix" >&2; exit 1; }
# Without a display, Wine's null graphics driver still lets tests create and find top-level windows.
"$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 ||
  { echo "Could not choose Wine's null graphics driver" >&2; exit 1; }
wineserver -k >/dev/null 2>&1 || true

failed=()
for exe in "${tests[@]}"; do
  name=$(basename "$exe")
  echo "== $name (Wine)"
  if ! (cd "$(dirname "$exe")" && timeout 600 "$wine" "$exe"); then
    failed+=("$name")
  fi
done

if ((${#failed[@]})); then
  echo "Windows tests failed: ${failed[*]}" >&2
  exit 1
fi
echo "All Windows tests passed (${#tests[@]} executables)."
