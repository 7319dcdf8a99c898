#!/usr/bin/env bash
# Installs what is needed, builds the programs, makes the demo installation
# and runs the client on it. Without a display the client runs headless and
# closes its window by itself after GAME_AUTO_CLOSE_MS (default 5 s).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF -DGAME_BENCH=OFF
cmake --build "$root/build-release" -j "$(nproc)" --target game

demo=${GAME_DEMO_DIR:-$root/build-release/demo}
python3 "$root/tools/make_demo_install.py" "$demo"
export GAME_APPDATA_DIR="$demo/appdata" GAME_DOCUMENTS_DIR="$demo/documents"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
  export GAME_AUTO_CLOSE_MS=${GAME_AUTO_CLOSE_MS:-5000}
fi
cd "$demo/install"
exec "$root/build-release/bin/game" "$@"
