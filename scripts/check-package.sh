#!/usr/bin/env bash
# Builds the Debian package from a clean clone of the committed project and tries it as a user would,
# on a fresh Debian 12: installs it with apt (which pulls its dependencies), starts tickora hidden under
# Xvfb, sees it run and answer the relay, removes the package and lists what is left of it.
# Needs root (debootstrap and chroot) and network access to Debian's mirror.
# Usage: scripts/check-package.sh [WORK_DIR]
#   WORK_DIR (default /var/tmp/tickora-package-check) keeps a pristine Debian tree between runs;
#   delete it for a really fresh one. Set DEB_BUILD_OPTIONS=nocheck to skip the tests in the build,
#   TICKORA_DEB=path/to/tickora_*.deb to check a package built before instead of building one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
work=${1:-/var/tmp/tickora-package-check}
started=$(date +%s)
step() { printf '\n== %s (%ss)\n' "$1" "$(($(date +%s) - started))"; }

[[ $(id -u) -eq 0 ]] || { echo "check-package.sh needs root (debootstrap, chroot)" >&2; exit 1; }
mkdir -p "$work"

if [[ -n "${TICKORA_DEB:-}" ]]; then
  deb=$(realpath "$TICKORA_DEB")
  echo "checking the package given: $deb"
else
  step "Building the package from a clean clone"
  rm -rf "$work/source"
  git clone -q "$top" "$work/source/tickora"
  command -v dpkg-buildpackage >/dev/null || apt-get install -y -qq --no-install-recommends dpkg-dev >/dev/null
  (cd "$work/source/tickora" && apt-get build-dep -y -qq ./ >/dev/null && dpkg-buildpackage -us -uc -b)
  deb=$(ls "$work"/source/tickora_*.deb)
  echo "built: $deb"
fi

step "Checking it with lintian, desktop-file-validate and appstreamcli"
apt-get install -y -qq --no-install-recommends lintian desktop-file-utils appstream >/dev/null
lintian --fail-on error,warning --info "$deb"
unpacked="$work/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/tickora.desktop"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml

step "A fresh Debian 12"
base="$work/debian12"
if [[ ! -x "$base/usr/bin/apt-get" ]]; then
  apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources | head -n 1)
  debootstrap --variant=minbase bookworm "$base" "$mirror" >"$work/debootstrap.log" 2>&1
  cp /etc/apt/sources.list.d/debian.sources "$base/etc/apt/sources.list.d/"
  rm -f "$base/etc/apt/sources.list"
fi
root="$work/tree"
rm -rf "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for m in proc sys dev dev/pts; do mount --bind "/$m" "$root/$m"; done
trap 'for m in dev/pts dev sys proc; do umount "$root/$m" 2>/dev/null || true; done' EXIT
cp "$deb" "$root/root/"
in_tree() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "$1"
}

step "Installing it with apt"
in_tree 'apt-get update -qq && apt-get install -y -qq ./root/tickora_*.deb >/dev/null && dpkg -L tickora > /root/files.txt'
echo "installed $(wc -l <"$root/root/files.txt") paths; tickora --version says: $(in_tree 'tickora --version')"

step "Starting tickora hidden under Xvfb, then closing it through the relay"
in_tree 'apt-get install -y -qq --no-install-recommends xvfb xauth >/dev/null'
in_tree '
  export HOME=/root/user XDG_CONFIG_HOME=/root/user/.config XDG_RUNTIME_DIR=/root/user/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  Xvfb -displayfd 3 -nolisten tcp 3>/root/display >/dev/null 2>&1 & xvfb=$!
  trap "kill $xvfb 2>/dev/null || true" EXIT
  for _ in $(seq 100); do [[ -s /root/display ]] && break; sleep 0.1; done
  DISPLAY=:$(cat /root/display) ALSOFT_DRIVERS=null tickora /systemstartup >/root/tickora.log 2>&1 & program=$!
  # Running: it holds its lock and has made itself findable by its window caption.
  for _ in $(seq 300); do [[ -n $(ls -A "$XDG_RUNTIME_DIR/Tickora-windows" 2>/dev/null) ]] && break; sleep 0.1; done
  kill -0 $program || { echo "tickora ended at once:"; cat /root/tickora.log; exit 1; }
  [[ -n $(ls -A "$XDG_RUNTIME_DIR/Tickora-windows" 2>/dev/null) ]] || { echo "tickora did not start:"; cat /root/tickora.log; exit 1; }
  relay="$XDG_RUNTIME_DIR/Tickora"
  mkdir -p -m 700 "$relay"
  printf 1 > "$relay/.ProgramSetFocus.$$" && mv "$relay/.ProgramSetFocus.$$" "$relay/ProgramSetFocus"
  for _ in $(seq 300); do [[ -e $relay/ProgramSetFocus ]] || break; sleep 0.1; done
  [[ ! -e $relay/ProgramSetFocus ]] || { echo "tickora did not take the focus request"; exit 1; }
  echo "tickora runs (process $program) and took a request to come to the front"
  mkdir -p -m 700 "$relay"
  printf 1 > "$relay/.ProgramClose.$$" && mv "$relay/.ProgramClose.$$" "$relay/ProgramClose"
  for _ in $(seq 300); do kill -0 $program 2>/dev/null || break; sleep 0.1; done
  if kill -0 $program 2>/dev/null; then echo "tickora did not close on request"; exit 1; fi
  wait $program && echo "tickora closed through the relay with exit code 0"
  [[ -f $XDG_CONFIG_HOME/Tickora/Tickora.ini ]] && echo "and saved its settings: $XDG_CONFIG_HOME/Tickora/Tickora.ini"
'

step "Removing the package"
in_tree 'apt-get remove -y -qq tickora >/dev/null'
left=$(in_tree 'while read -r path; do [[ -e $path && ! -d $path ]] && echo "$path"; done < /root/files.txt
  for folder in /usr/lib/tickora /usr/share/doc/tickora; do [[ -e $folder ]] && echo "$folder"; done; true')
if [[ -n "$left" ]]; then
  echo "left behind after removal:"
  echo "$left"
  exit 1
fi
echo "nothing of the package's files is left; the user's settings stay:"
in_tree 'ls -l /root/user/.config/Tickora'
in_tree 'apt-get purge -y -qq tickora >/dev/null 2>&1 || true; ls /root/user/.config/Tickora/Tickora.ini >/dev/null && echo "purging leaves them too"'

step "Done"
