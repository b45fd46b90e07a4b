#!/bin/bash
# Brings the translation files up to date with the texts of the sources: every
# translations/tickora_<language>.ts, or the files named (a new name starts a new language, e.g.
# translations/tickora_fr.ts). Texts no longer in the sources are dropped, and no line numbers are
# kept, so that a change of the code alone changes no translation file. Run it after changing a
# text, then translate what is new with Qt Linguist (linguist translations/tickora_fr.ts) and build.
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
  for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" "$(command -v lupdate || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then lupdate=$candidate; break; fi
  done
fi
if [ -z "$lupdate" ]; then
  echo "lupdate not found (Debian package qt6-l10n-tools)" >&2
  exit 1
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  files=(translations/tickora_*.ts)
fi
for ts in "${files[@]}"; do
  case $(basename "$ts") in
    tickora_*.ts) ;;
    *) echo "not a translation file of the program (translations/tickora_<language>.ts): $ts" >&2; exit 2 ;;
  esac
  language=$(basename "$ts" .ts)
  language=${language#tickora_}
  "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h \
    -source-language de_DE -target-language "$language" src -ts "$ts"
done
