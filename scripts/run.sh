#!/usr/bin/env bash
# Installs what is needed, builds the programs and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=OFF
cmake --build "$root/build-release" -j "$(nproc)"
echo "The client cannot start yet: this build makes its libraries only."
