#!/usr/bin/env bash
# Builds ZarnikCC and both simulators, starts them on loopback (the add-on and a TeamSpeak 2 query
# port) and runs ZarnikCC from a demo folder whose configuration connects to the add-on at start
# and watches the voice server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/demo" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build/demo" --parallel "$(nproc)" --target ZarnikCC addon-sim ts2-sim

port="${ZARNIK_DEMO_PORT:-27960}"
ts_port="${ZARNIK_DEMO_TS_PORT:-51234}"
run="$root/build/demo-run"
mkdir -p "$run"
cp "$root/build/demo/src/ZarnikCC" "$run/ZarnikCC"
# The sounds the build made, found beside the program.
cp -r "$root/build/demo/src/Sound" "$run/"
if [ ! -f "$run/ZarnikCC.ini" ]; then
  # A first start: one saved server, the simulator's administrator account. The password is
  # stored protected at the first save of the server list.
  cat > "$run/ZarnikCC.ini" <<INI
[General]
AutoConnect=1
[Servers]
NumServers=1
Name0=Demo add-on
Host0=127.0.0.1
Port0=$port
User0=admin
Pass0=admin
INI
fi
if ! grep -q '^\[Teamspeak\]' "$run/ZarnikCC.ini"; then
  # The watch of the simulated voice server, with announcements in the game.
  cat >> "$run/ZarnikCC.ini" <<INI
[Teamspeak]
EnableTSWatch=1
ServerAddress=127.0.0.1
Port=8767
QueryPort=$ts_port
SendEventsToGame=1
INI
fi
"$root/build/demo/tools/addon-sim/addon-sim" --port "$port" --rate 4 &
sim=$!
"$root/build/demo/tools/ts2-sim/ts2-sim" --port "$ts_port" --quiet \
  --scenario "$root/tools/ts2-sim/scenarios/demo.scn" &
ts_sim=$!
trap 'kill $sim $ts_sim 2>/dev/null || true' EXIT
sleep 0.5

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running ZarnikCC on a virtual display (xvfb-run); close it with Ctrl+C."
  xvfb-run -a "$run/ZarnikCC"
else
  "$run/ZarnikCC"
fi
