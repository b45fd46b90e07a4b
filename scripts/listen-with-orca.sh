#!/usr/bin/env bash
# Lets the screen reader Orca use the built Tickora, driven by keys, and prints what Orca says.
# Everything runs privately: an X server (Xvfb), a session bus with the accessibility bus, Orca with
# Speech Dispatcher speaking into ALSA's null device, and Tickora with private HOME/XDG folders and a
# small schedule. Tickora plays through OpenAL's own null output: OpenAL's ALSA output would spin on
# the clockless null device at a full core while a sound plays and starve Orca. Orca runs through the
# interpreter with tests/listening/orca-speech-log.py, which writes what it says as it says it and
# leaves any other Orca on the machine alone.
# Usage: scripts/listen-with-orca.sh [--build DIR] [key ...]
#   The keys are xdotool key names, pressed one after another with a pause for Orca to speak; the
#   default walks the list, toggles a row, tabs through the buttons and opens a menu and a dialog.
# Needs: orca, xdotool, espeak-ng, speech-dispatcher-espeak-ng (in scripts/debian-packages.txt).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
if [[ "${1:-}" == "--build" ]]; then
  build=$(cd "$2" && pwd)
  shift 2
fi
keys=("$@")
((${#keys[@]})) || keys=(Down Down space space Tab Tab Tab alt+e Escape ctrl+n Escape)

program="$build/bin/tickora"
[[ -x "$program" ]] || { echo "missing $program: build first" >&2; exit 1; }
for tool in Xvfb orca xdotool dbus-run-session espeak-ng; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install orca xdotool espeak-ng speech-dispatcher-espeak-ng)" >&2; exit 1; }
done
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x "$launcher" ]] || { echo "missing $launcher (at-spi2-core)" >&2; exit 1; }

work=$(mktemp -d /tmp/tickora-orca.XXXXXX)
xvfb=""
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  # Orca's Speech Dispatcher runs on by itself.
  speechd_pid="$work/runtime/speech-dispatcher/pid/speech-dispatcher.pid"
  [[ -s "$speechd_pid" ]] && kill "$(cat "$speechd_pid")" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Tickora" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
# Without a sound card Speech Dispatcher would wait on the audio device after Orca's first sentence.
printf 'pcm.!default { type null }\n' > "$HOME/.asoundrc"
printf 'AudioOutputMethod "alsa"\nDefaultModule espeak-ng\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultLanguage "de"\n' \
  > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
printf '[MainForm]\r\nWidth=1200\r\nHeight=900\r\n[Zeitplan]\r\nItem1=1 | 07:00 | Kuckucksuhr.wav\r\nItem2=1 | 07:01 | Gong.wav\r\nItem3=0 | 07:02 | Glocke.wav\r\nItem4=1 | 07:03 |\r\n' \
  > "$XDG_CONFIG_HOME/Tickora/Tickora.ini"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do [[ -s "$work/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

log="$work/orca.log"
export TICKORA_PROGRAM="$program" TICKORA_KEYS="${keys[*]}" TICKORA_ORCA_LOG="$log" TICKORA_LAUNCHER="$launcher" \
  TICKORA_ORCA_SCRIPT="$top/tests/listening/orca-speech-log.py"
dbus-run-session -- bash -c '
  export GSETTINGS_BACKEND=memory QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANGUAGE="${LANGUAGE:-de}"
  "$TICKORA_LAUNCHER" --launch-immediately >/dev/null 2>&1 &
  sleep 1
  /usr/bin/python3 "$TICKORA_ORCA_SCRIPT" "$TICKORA_ORCA_LOG" >/dev/null 2>&1 &
  sleep 6
  ALSOFT_DRIVERS=null "$TICKORA_PROGRAM" >/dev/null 2>&1 &
  program=$!
  sleep 4
  # No window manager: the window is given the keyboard directly.
  xdotool search --name "Tickora V1.01" windowfocus
  sleep 3
  for key in $TICKORA_KEYS; do
    xdotool key "$key"
    sleep 1.5
  done
  kill "$program"
  sleep 1
' 2>/dev/null

echo "What Orca said:"
sed -e "s/^SPEECH OUTPUT: '//" -e "s/'$//" "$log"
