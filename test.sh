#!/usr/bin/env bash
# Builds and runs every test in every flavour: Linux, Linux with sanitizers,
# and the Windows DLLs under Wine.  Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh
jobs=$(nproc)
export WINEPREFIX="${WINEPREFIX:-$PWD/build/wineprefix}"
status=0
for flavour in linux linux-sanitize windows; do
  echo "=== $flavour"
  cmake --preset "$flavour" >/dev/null
  cmake --build --preset "$flavour" -j "$jobs"
  ctest --preset "$flavour" -j "$jobs" || status=1
  echo "=== $flavour done at ${SECONDS}s"
done
exit $status
