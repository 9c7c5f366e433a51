#!/usr/bin/env bash
# Builds Quendle and its Debian package: build/quendle_<version>_<arch>.deb.
# Install it with: sudo apt install ./build/quendle_*.deb
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$(nproc)" --target quendle
cd "$top/build"
cpack -G DEB
ls -1 "$top"/build/quendle_*.deb
