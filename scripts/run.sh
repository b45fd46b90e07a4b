#!/usr/bin/env bash
# Sets up, builds and starts Tickora.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
"$here/setup.sh" "$top/build"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display found: Tickora runs without a window (Qt offscreen platform); the schedule still plays."
  export QT_QPA_PLATFORM=offscreen
fi
exec "$top/build/bin/tickora" "$@"
