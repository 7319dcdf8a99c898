#!/usr/bin/env bash
# Builds the demo installation (tools/content), starts the stand-in game service on
# 127.0.0.1 and runs the client against it: it logs in, enters the world and
# runs its frames until it is closed. Without a display the client runs
# headless and closes itself after GAME_AUTO_CLOSE_MS (default 40 s).
#
#   tools/run_demo.sh <path of the game program> [demo folder]
#
# DEMO_LOGIN_SCREEN=1 starts the client at its login screen instead of the
# command line's log-in, the demo account (password "demo") filled in.
# DEMO_SILENT=1 makes the service fall silent once its creatures are gone,
# so that the link watch ends the session. DEMO_REGION=3 then moves the
# player by a zone change into the demo dungeon. DEMO_ZONE_BOUNCE=30 moves the
# player 30 times between two regions instead (to measure zone changes);
# DEMO_ZONE_BOUNCE_CUE=199 holds the first move back until the client sends
# a frame of that code (the sit key's request).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$(realpath "${1:?usage: run_demo.sh <game program> [demo folder]}")
demo=$(realpath -m "${2:-$(dirname "$game")/../demo}")
tcp_port=${DEMO_TCP_PORT:-10622}
udp_port=${DEMO_UDP_PORT:-10623}

# The installation is built by the content pipeline with the nif_text tool
# of the same build (CONTENT_TOOLS names another folder of built tools).
# DEMO_INSTALL_CACHE names a folder shared by many demo runs (the on-screen
# tests): its installation is brought up to date under a lock and copied
# into a new demo folder, which then needs no build of its own.
tools=${CONTENT_TOOLS:-$(dirname "$game")/../tools}
if [ -n "${DEMO_INSTALL_CACHE:-}" ] && [ ! -e "$demo/install" ]; then
  mkdir -p "$DEMO_INSTALL_CACHE" "$demo"
  (
    flock 9
    /usr/bin/python3 "$root/tools/content" --out "$DEMO_INSTALL_CACHE/install" --tools "$tools"
    cp -a "$DEMO_INSTALL_CACHE/install" "$demo/install"
  ) 9> "$DEMO_INSTALL_CACHE/lock"
else
  /usr/bin/python3 "$root/tools/content" --out "$demo/install" --tools "$tools"
fi
mkdir -p "$demo/appdata" "$demo/documents"
options=()
if [ "${DEMO_SILENT:-0}" = 1 ]; then
  options=(--silent)
fi
if [ -n "${DEMO_REGION:-}" ]; then
  options+=(--zone-change "$DEMO_REGION")
fi
if [ -n "${DEMO_ZONE_BOUNCE:-}" ]; then
  options+=(--zone-bounce "$DEMO_ZONE_BOUNCE")
fi
if [ -n "${DEMO_ZONE_BOUNCE_CUE:-}" ]; then
  options+=(--zone-bounce-cue "$DEMO_ZONE_BOUNCE_CUE")
fi
python3 "$root/tools/standin_service/demo_world.py" --udp-port "$udp_port" --seconds "${DEMO_SECONDS:-30}" \
  "${options[@]}" > "$demo/world.json"
rm -f "$demo/service.ports"
python3 "$root/tools/standin_service/standin_service.py" --script "$demo/world.json" \
  --tcp-port "$tcp_port" --udp-port "$udp_port" --log "$demo/service.log" \
  --port-file "$demo/service.ports" --max-seconds 3600 &
service=$!
trap 'kill "$service" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -s "$demo/service.ports" ] && break
  sleep 0.1
done

export GAME_APPDATA_DIR="$demo/appdata" GAME_DOCUMENTS_DIR="$demo/documents"
# Each demo installation keeps its own instance lock, so that a second demo
# (or a test) running elsewhere on the machine does not stop at the
# several-instances question.
export GAME_LOCK_DIR="${GAME_LOCK_DIR:-$demo/locks}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
  export GAME_AUTO_CLOSE_MS=${GAME_AUTO_CLOSE_MS:-40000}
fi
cd "$demo/install"
status=0
if [ "${DEMO_LOGIN_SCREEN:-0}" = 1 ]; then
  # The saved account name (each byte raised by one) fills the login screen.
  user_dat="$demo/appdata/Halbrook/Embervale/Demo/user.dat"
  if [ ! -f "$user_dat" ]; then
    mkdir -p "$(dirname "$user_dat")"
    printf '[main]\nsaveinfo=1\naccount=efnp\n' > "$user_dat"
    chmod 600 "$user_dat"
  fi
  "$game" 127.0.0.1 "$tcp_port" 1 || status=$?
else
  "$game" 127.0.0.1 "$tcp_port" 1 demo "${DEMO_PASSWORD:-demo}" Hero 1 || status=$?
fi
echo "The client ended with status $status. Service log: $demo/service.log; client logs: $demo/documents"
