#!/usr/bin/env bash
# Measures the real program's figures under a private X server (Xvfb) with a notification area
# (wmdocker), with private HOME/XDG folders and a schedule of 1,000 entries:
#   1. start to the window shown: Tickora and a bare Qt window showing the same rows
#      (build/tools/tickora-reference-window), side by side, runs interleaved;
#   2. resident memory of Tickora with the window shown, beside the bare Qt window's: at rest, once
#      the sound output opened ahead for the first sound has been closed again for want of a sound
#      (30 s after the start), and, for comparison, 5 s after the start while it is still held;
#   3. CPU of Tickora over one minute, started hidden in the notification area;
#   4. wake-ups at rest, hidden in the notification area, over one minute: Tickora beside a Qt
#      program that has only an icon there and its menu, and no timer
#      (build/tools/tickora-reference-tray). Tickora has a chime every quarter hour and its 1,000
#      entries, none of which falls into the minute measured (the run waits for a quarter hour to
#      pass if one would), counted from 35 s after the start, when the output opened ahead for the
#      first sound has been closed again. A wake-up is a thread going off a CPU and back: the sum over
#      /proc/PID/task/*/status of voluntary_ctxt_switches and nonvoluntary_ctxt_switches, after minus
#      before, over all threads of the process (a thread that ends meanwhile takes its count along,
#      so the run says how many did). A thread that sleeps in poll, on a futex or a timer and wakes
#      counts one switch per wake-up; one that is pushed off a CPU without sleeping counts too.
#      Tickora's threads are listed by name, so that what wakes can be seen;
#   5. a schedule whose one entry has a text of 60 MB in the file, due at the start: time, CPU and
#      peak memory from the start to the close (through the relay) once the window is shown;
#   6. the wake-ups of 4. again with 20 countdown timers running, all ending hours later;
#   7. how late a countdown timer's sound comes after its end: the program on OpenAL's wave output,
#      a timer ending 12.5 s after the start. Idle, the output pauses and its writer writes nothing;
#      the timer's sound resumes it, and the writer goes on from the file's start. The file's first
#      change after the pause (its modification time, looked at every few milliseconds) plus the
#      sound's first sample in what was written since (build/tools/tickora-wave-onsets) is when the
#      sound was heard, later by up to one period of the output (some 20 ms) than it was.
# Usage: scripts/measure-figures.sh [--build DIR] [--runs N] [--entries N] [--cpu-seconds S]
#                                   [--wake-seconds S] [--text-mb N] [--only-timers]
# --only-timers measures 4., 6. and 7. alone.
# Needs: Xvfb, xwininfo (x11-utils), wmdocker; the build's tickora, tickora-reference-window and
# tickora-reference-tray.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"
runs=15
entries=1000
cpu_seconds=60
wake_seconds=60
text_mb=60
only_timers=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --entries) entries=$2; shift 2 ;;
    --cpu-seconds) cpu_seconds=$2; shift 2 ;;
    --wake-seconds) wake_seconds=$2; shift 2 ;;
    --text-mb) text_mb=$2; shift 2 ;;
    --only-timers) only_timers=1; shift ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

program="$build/bin/tickora"
reference="$build/tools/tickora-reference-window"
reference_tray="$build/tools/tickora-reference-tray"
timer="$build/tools/tickora-window-shown-timer"
onsets="$build/tools/tickora-wave-onsets"
for needed in "$program" "$reference" "$reference_tray" "$timer" "$onsets"; do
  [[ -x "$needed" ]] || { echo "missing $needed: build first (cmake --build $build)" >&2; exit 1; }
done
for tool in Xvfb xwininfo wmdocker /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/debian-packages.txt)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/tickora-figures.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Private folders: nothing of the real user's is read or touched.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Tickora" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
export QT_QPA_PLATFORM=xcb ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=0

# The schedule: entries one minute apart from 00:00, every third inactive, the shipped sounds in turn.
ini="$XDG_CONFIG_HOME/Tickora/Tickora.ini"
sounds=(Kuckucksuhr.wav Gong.wav Glocke.wav Piepton.wav Melodie.mp3 "")
{
  printf '[MainForm]\r\nWidth=1200\r\nHeight=900\r\n[Settings]\r\nPlayerVolume=50\r\n'
  printf 'StandardSoundFilename=Kuckucksuhr.wav\r\nStandardSoundModus=0\r\n[Zeitplan]\r\n'
  for ((i = 0; i < entries; i++)); do
    printf 'Item%d=%d | %02d:%02d | %s\r\n' $((i + 1)) $((i % 3 != 2)) $((i / 60 % 24)) $((i % 60)) \
      "${sounds[i % ${#sounds[@]}]}"
  done
} > "$ini"
cp "$ini" "$work/Tickora.ini.orig"

# The same schedule, its entries beginning a few minutes after a run of $2 seconds from now, so that
# none sounds during it; chime mode $1 (0 none, 3 every quarter hour).
write_later_schedule() {
  local first=$(( (10#$(date +%H) * 60 + 10#$(date +%M) + $2 / 60 + 3) % 1440 )) minute i
  {
    printf '[MainForm]\r\nWidth=1200\r\nHeight=900\r\n[Settings]\r\nPlayerVolume=50\r\n'
    printf 'StandardSoundFilename=Kuckucksuhr.wav\r\nStandardSoundModus=%d\r\n[Zeitplan]\r\n' "$1"
    for ((i = 0; i < entries; i++)); do
      minute=$(( (first + i) % 1440 ))
      printf 'Item%d=%d | %02d:%02d | %s\r\n' $((i + 1)) $((i % 3 != 2)) $((minute / 60)) $((minute % 60)) \
        "${sounds[i % ${#sounds[@]}]}"
    done
  } > "$ini"
}
# At rest: the sound output opened ahead for the first sound at the start is closed again for want of
# a sound after 30 s.
settle_seconds=35

# A private X server with a notification area.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 600); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
wmdocker >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Docker"' && break
  sleep 0.05
done

now_ns() { date +%s%N; }

# Milliseconds from the start until the X server maps a top-level window with the title $1, and
# the program's process number. The timer waits for the server's notice instead of polling, so it
# takes no processor time from the program it measures.
time_to_window() {
  local title=$1; shift
  local result
  result=$("$timer" "$title" 30 "$@" 2>/dev/null) || { echo "$title: no window shown" >&2; return 1; }
  local ms pid
  read -r ms pid <<<"$result"
  pids+=("$pid")
  echo "${ms%.*} $pid"
}

stop_and_wait() {
  kill -TERM "$1" 2>/dev/null || true
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  kill -KILL "$1" 2>/dev/null || true
}

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else print int((a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }

echo "Tickora figures: $entries entries, $runs start-up runs each, CPU over $cpu_seconds s ($(nproc) cores, $(date -u +%FT%TZ))"

if (( ! only_timers )); then
# 1. Start-up, interleaved so that both see the same machine load. One warm-up run each first.
tickora_times=()
reference_times=()
for ((run = 0; run <= runs; run++)); do
  cp "$work/Tickora.ini.orig" "$ini"
  read -r ms pid < <(time_to_window "Tickora V1.01" "$program")
  stop_and_wait "$pid"
  (( run > 0 )) && tickora_times+=("$ms")
  read -r ms pid < <(time_to_window "Tickora-Referenz" "$reference" "$work/Tickora.ini.orig")
  stop_and_wait "$pid"
  (( run > 0 )) && reference_times+=("$ms")
done
tickora_start=$(printf '%s\n' "${tickora_times[@]}" | median)
reference_start=$(printf '%s\n' "${reference_times[@]}" | median)
ratio=$(awk -v a="$tickora_start" -v b="$reference_start" 'BEGIN { printf "%.2f", a / b }')
echo "start to window shown: Tickora ${tickora_start} ms, bare Qt window ${reference_start} ms," \
     "ratio $ratio (goal: at most 1.10)"
echo "  runs Tickora:   ${tickora_times[*]}"
echo "  runs reference: ${reference_times[*]}"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# 2. Resident memory with the window shown: 5 s after the start, while the sound output opened
# ahead for the first sound is still held, and at rest, once the output has been closed for want of a
# sound (after $idle_close s). No entry is due meanwhile: a sound would hold the output again.
idle_close=35
write_later_schedule 0 $((idle_close + 10))
cp "$ini" "$work/Tickora.ini.rest"
read -r ms pid < <(time_to_window "Tickora V1.01" "$program")
sleep 5
tickora_start_rss=$(rss_kb "$pid")
sleep $((idle_close - 5))
tickora_rss=$(rss_kb "$pid")
stop_and_wait "$pid"
read -r ms pid < <(time_to_window "Tickora-Referenz" "$reference" "$work/Tickora.ini.rest")
sleep 5
reference_rss=$(rss_kb "$pid")
stop_and_wait "$pid"
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
echo "resident memory at rest: Tickora $(mb "$tickora_rss") MB (goal: under 45 MB); bare Qt window" \
     "$(mb "$reference_rss") MB; ratio $(awk -v a="$tickora_rss" -v b="$reference_rss" 'BEGIN { printf "%.2f", a / b }')" \
     "(goal: at most 1.10); 5 s after the start, the output still open: $(mb "$tickora_start_rss") MB"

# 3. CPU while hidden in the notification area: user + system time of the process over the minute.
cp "$work/Tickora.ini.orig" "$ini"
"$program" /systemstartup >/dev/null 2>&1 &
pid=$!
pids+=("$pid")
for _ in $(seq 600); do
  [[ -f "$XDG_RUNTIME_DIR/Tickora-windows/$pid" ]] && break
  sleep 0.05
done
[[ -f "$XDG_RUNTIME_DIR/Tickora-windows/$pid" ]] || { echo "hidden start did not come up" >&2; exit 1; }
sleep 5
viewable=$(xwininfo -name "Tickora V1.01" 2>/dev/null | grep -c 'Map State: IsViewable' || true)
# Nanoseconds on a CPU, all threads of the process (the scheduler's own count, finer than ticks).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d", sum }'; }
before=$(cpu_ns "$pid")
sleep "$cpu_seconds"
after=$(cpu_ns "$pid")
stop_and_wait "$pid"
cpu=$(awk -v d=$((after - before)) -v s="$cpu_seconds" 'BEGIN { printf "%.4f", d / 1e9 / s * 100 }')
echo "CPU hidden in the notification area: ${cpu} % of a core over ${cpu_seconds} s" \
     "($(( (after - before) / 1000000 )) ms on a CPU; goal: under 0.05 %; windows viewable: $viewable)"

fi

# 4. Wake-ups at rest, hidden in the notification area.
# "<thread id> <name> <switches>" for each thread of the process $1.
thread_switches() {
  local task name
  for task in /proc/"$1"/task/*; do
    name=$(tr ' ' '_' < "$task/comm" 2>/dev/null) || continue
    awk -v tid="${task##*/}" -v name="$name" '/^(non)?voluntary_ctxt_switches:/ { n += $2 }
      END { if (NR) print tid, name, n }' "$task/status" 2>/dev/null || true
  done
}
# Reads the snapshots $1 (before) and $2 (after): "<total> <threads ended> <name:count ...>".
wake_count() {
  awk 'NR == FNR { before[$1] = $3; next }
       { d = $3 - (($1 in before) ? before[$1] : 0); total += d; seen[$1] = 1; list = list " " $2 ":" d }
       END { for (t in before) if (!(t in seen)) ended++; printf "%d %d%s\n", total, ended, list }' "$1" "$2"
}
# Starts "$@" in the background, lets it settle, and counts its wake-ups over the measured time
# into $work/wakes.
count_wakes() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  sleep "$settle_seconds"
  thread_switches "$pid" > "$work/switches.before"
  sleep "$wake_seconds"
  thread_switches "$pid" > "$work/switches.after"
  stop_and_wait "$pid"
  wake_count "$work/switches.before" "$work/switches.after" > "$work/wakes"
}
# No quarter hour (a chime) within the run: wait for the next one to pass if it would fall inside.
span=$((settle_seconds + wake_seconds + 10))
to_quarter=$((900 - $(date +%s) % 900))
(( to_quarter > span )) || sleep $((to_quarter + 2))
write_later_schedule 3 "$span"
count_wakes "$program" /systemstartup
read -r tickora_wakes tickora_ended tickora_threads < "$work/wakes"
count_wakes "$reference_tray"
read -r tray_wakes tray_ended _ < "$work/wakes"
echo "wake-ups at rest, hidden in the notification area, over ${wake_seconds} s: Tickora ${tickora_wakes}," \
     "tray-only Qt program ${tray_wakes}; difference $((tickora_wakes - tray_wakes)) (goal: at most 3)"
echo "  Tickora by thread:${tickora_threads:+ $tickora_threads}" \
     "$( (( tickora_ended + tray_ended > 0 )) && echo "($tickora_ended of Tickora's and $tray_ended of the other's threads ended meanwhile, uncounted)")"

# 6. The same with 20 countdown timers running, ending hours after the run: their ends are all they
# may wake for.
timers_section() {
  local i end
  printf '[Kurzzeitwecker]\r\n'
  for ((i = 1; i <= 20; i++)); do
    end=$(date -d "@$(( $(date +%s) + 3 * 3600 + i * 60 ))" +%Y-%m-%dT%H:%M:%S.000%:z)
    printf 'Wecker%d=%s | %d | Gong.wav | Wecker %d\r\n' "$i" "$end" $((3 * 3600 + i * 60)) "$i"
  done
}
to_quarter=$((900 - $(date +%s) % 900))
(( to_quarter > span )) || sleep $((to_quarter + 2))
write_later_schedule 3 "$span"
timers_section >> "$ini"
count_wakes "$program" /systemstartup
read -r timers_wakes timers_ended timers_threads < "$work/wakes"
echo "wake-ups at rest with 20 timers running, hidden, over ${wake_seconds} s: Tickora ${timers_wakes}" \
     "(without timers ${tickora_wakes}; difference $((timers_wakes - tickora_wakes)); goal: none added)"
echo "  Tickora by thread:${timers_threads:+ $timers_threads}"

# 7. A timer's sound against its end, in OpenAL's wave output.
wave_config="$work/alsoft-wave.conf"
lateness=()
for ((run = 1; run <= 5; run++)); do
  wave="$work/timer-$run.wav"
  rm -f "$wave"
  printf '[general]\ndrivers=wave\nfrequency=44100\nchannels=stereo\nsample-type=float32\n[wave]\nfile=%s\n' \
    "$wave" > "$wave_config"
  start_s=$(date +%s)
  end_ns=$(( (start_s + 12) * 1000000000 + 500000000 ))
  end_iso=$(date -d "@$((start_s + 12)).5" +%Y-%m-%dT%H:%M:%S.%3N%:z)
  printf '[Settings]\r\nPlayerVolume=100\r\nStandardSoundModus=0\r\n[Kurzzeitwecker]\r\n' > "$ini"
  printf 'Wecker1=%s | 12 | Piepton.wav | Messung\r\n' "$end_iso" >> "$ini"
  env -u ALSOFT_DRIVERS ALSOFT_CONF="$wave_config" "$program" /systemstartup >/dev/null 2>&1 &
  pid=$!
  pids+=("$pid")
  # Idle, the output pauses and the writer stops writing; the timer's sound resumes it. The file's
  # first change after the pause is the first period written after the resume.
  while (( $(now_ns) < end_ns - 1500000000 )); do sleep 0.1; done
  paused=$(stat -c %.9Y "$wave" 2>/dev/null || echo 0)
  resumed=""
  while (( $(now_ns) < end_ns + 3000000000 )); do
    written=$(stat -c %.9Y "$wave" 2>/dev/null || echo 0)
    [[ "$written" != "$paused" ]] && { resumed=$written; break; }
    sleep 0.002
  done
  while (( $(now_ns) < end_ns + 2000000000 )); do sleep 0.2; done
  stop_and_wait "$pid"
  onset=$("$onsets" "$wave" 0.05 0.5 | head -n1)
  if [[ -z "$resumed" || -z "$onset" ]]; then
    echo "  run $run: no sound written after the end" >&2
    continue
  fi
  lateness+=("$(awk -v w="$resumed" -v s="$onset" -v e="$end_ns" 'BEGIN { printf "%d", (w * 1e9 + s * 1e9 - e) / 1e6 }')")
done
if (( ${#lateness[@]} > 0 )); then
  echo "a timer's sound after its end: median $(printf '%s\n' "${lateness[@]}" | median) ms," \
       "runs ${lateness[*]} ms (goal: within 100 ms)"
fi
(( only_timers )) && exit 0

# 5. A text of megabytes from the file: the entry is due in the start minute and said after its sound.
{
  now_hhmm=$(date +%H:%M)
  printf '[Settings]\r\nStandardSoundModus=0\r\n[Zeitplan]\r\nItem1=1 | %s | Piepton.wav\r\n' "$now_hhmm"
  printf '[Zeitplan-Zusatz]\r\nEintrag1=%s | Piepton.wav |  | Tabletten nehmen ' "$now_hhmm"
  head -c $((text_mb * 1000 * 1000)) /dev/zero | tr '\0' 'x'
  printf '\r\n'
} > "$ini"
rm -f "$work/long-text.time"
read -r ms pid < <(time_to_window "Tickora V1.01" /usr/bin/time -f '%e %U %S %M' -o "$work/long-text.time" "$program")
relay="$XDG_RUNTIME_DIR/Tickora"
mkdir -p -m 700 "$relay"
printf 1 > "$relay/.ProgramClose.$$" && mv -f "$relay/.ProgramClose.$$" "$relay/ProgramClose"
for _ in $(seq 1200); do [[ -s "$work/long-text.time" ]] && break; sleep 0.05; done
[[ -s "$work/long-text.time" ]] || { echo "the run with the long text did not end" >&2; exit 1; }
read -r elapsed user system peak_kb < <(tail -n1 "$work/long-text.time")
saved_mb=$(awk -v b="$(stat -c %s "$ini")" 'BEGIN { printf "%.1f", b / 1e6 }')
echo "a ${text_mb} MB text: window shown after ${ms} ms; start to close ${elapsed} s," \
     "CPU $(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }') s," \
     "peak memory $(awk -v k="$peak_kb" 'BEGIN { printf "%.0f", k / 1024 }') MB (goal: under 6 s and 400 MB);" \
     "settings file after the close ${saved_mb} MB"
