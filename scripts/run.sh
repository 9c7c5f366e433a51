#!/usr/bin/env bash
# Installs what is missing, builds, and opens Quendle.
# With --demo it first makes a small batch of sample episodes in demo/ and
# starts with a private working folder whose settings point at it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Only the window and its Resources; the tests and benchmarks build with scripts/test.sh.
bash "$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$(nproc)" --target quendle
if [ "${1:-}" = "--demo" ]; then
  bash "$top/scripts/make-demo.sh" "$top/demo" >/dev/null
  export TMPDIR="$top/demo/tmp"
  echo "Demo batch in $top/demo/media; outputs go to $top/demo/output"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display here. Start Quendle under a virtual one:"
  echo "  xvfb-run -a -s '-screen 0 1920x1080x24' bash $top/scripts/run.sh ${1:-}"
  exit 1
fi
exec "$top/build/bin/quendle"
