#!/usr/bin/env bash
# Builds every module in both flavours, copies the Windows DLLs into dist/
# and runs a short example scenario through the stand-in gauge host.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-packages.sh
jobs=$(nproc)
for flavour in linux windows; do
  cmake --preset "$flavour" >/dev/null
  cmake --build --preset "$flavour" -j "$jobs"
done

mkdir -p dist
for module in velmora tavrin oskel pirrow quenby lodrin sarvik mellitt; do
  cp "build/windows/bin/$module.dll" dist/
done
echo "Windows DLLs in dist/: $(cd dist && echo *.dll)"

echo
echo "Example: the starter switch in the stand-in gauge host"
build/linux/bin/panelhost examples/starter_switch.scn
