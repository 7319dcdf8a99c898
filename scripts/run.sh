#!/usr/bin/env bash
# Installs what is needed, builds the client, makes the demo installation,
# starts the stand-in game service on 127.0.0.1 and runs the client against
# it. Without a display the client runs headless and closes itself after
# GAME_AUTO_CLOSE_MS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=OFF
cmake --build "$root/build-release" -j "$(nproc)" --target game nif_text
# With a display the client starts at its login screen.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  export DEMO_LOGIN_SCREEN=${DEMO_LOGIN_SCREEN:-1}
fi
exec bash "$root/tools/run_demo.sh" "$root/build-release/bin/game" "$root/build-release/demo"
