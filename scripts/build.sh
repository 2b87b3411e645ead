#!/usr/bin/env bash
# Configures (once) and builds the Release tree in build/: scripts/build.sh [TARGET...], every target when
# none is named. BORVAK_JOBS=N limits the build to N jobs at once (default: one per processor).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/scripts/jobs.sh"
if [ ! -f "$here/build/build.ninja" ]; then
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build "$here/build" --target "$@" -- -j"$jobs"
else
  cmake --build "$here/build" -- -j"$jobs"
fi
