#!/usr/bin/env bash
# install_layout.sh <build folder> <program folder>: `cmake --install` puts
# qorvalin with qvcmd beside it into the program folder, and nothing else
# anywhere. Installs under a temporary DESTDIR, so no real folder is touched.
set -euo pipefail
build=$1 folder=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR=$stage cmake --install "$build" >/dev/null

expected=$(printf '%s\n' "$stage$folder/qorvalin" "$stage$folder/qvcmd")
installed=$(find "$stage" -type f -o -type l | sort)
if [ "$installed" != "$expected" ]; then
  echo "expected exactly:"; echo "$expected"
  echo "installed:"; echo "${installed:-(nothing)}"
  exit 1
fi
for program in qorvalin qvcmd; do
  [ -x "$stage$folder/$program" ] || { echo "$folder/$program is not executable"; exit 1; }
done
echo "installed side by side in $folder: qorvalin qvcmd"
