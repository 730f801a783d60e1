#!/usr/bin/env bash
# Builds ZarnikCC and both simulators, starts them on loopback (the add-on and a TeamSpeak 2 query
# port) and runs ZarnikCC from a demo folder whose configuration connects to the add-on at start
# and watches the voice server.
#   --team-db   also starts a local PostgreSQL team database (in build/demo-run/teamdb, on
#               127.0.0.1 only) and points the demo's history and watchlist at it. Start a
#               second program against it with: build/demo-run/ZarnikCC --config other.ini
#               (an INI with the same [TeamDatabase] section).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
team_db=0
for arg in "$@"; do
  case "$arg" in
    --team-db) team_db=1 ;;
    *) echo "usage: demo.sh [--team-db]" >&2; exit 2 ;;
  esac
done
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
pg_stop=""
if [ "$team_db" = 1 ]; then
  pg_port="${ZARNIK_DEMO_PG_PORT:-54329}"
  pg_bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
  pg_dir="$run/teamdb"
  as_user=()
  # The server refuses to run as root.
  if [ "$(id -u)" -eq 0 ]; then as_user=(runuser -u nobody --); fi
  if [ ! -d "$pg_dir/data" ]; then
    mkdir -p "$pg_dir"
    if [ "$(id -u)" -eq 0 ]; then chown nobody "$pg_dir"; fi
    # A demo database on loopback only, without a password: nothing secret is in it.
    "${as_user[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U zarnik --auth=trust -E UTF8 >/dev/null
    printf "port = %s\nlisten_addresses = '127.0.0.1'\nunix_socket_directories = ''\n" \
      "$pg_port" >> "$pg_dir/data/postgresql.conf"
  fi
  "${as_user[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w start >/dev/null
  pg_stop="${as_user[*]} $pg_bin/pg_ctl -D $pg_dir/data -m fast -w stop"
  if ! grep -q '^\[TeamDatabase\]' "$run/ZarnikCC.ini"; then
    cat >> "$run/ZarnikCC.ini" <<INI
[TeamDatabase]
Enabled=1
Host=127.0.0.1
Port=$pg_port
Name=postgres
User=zarnik
Pass=
SslMode=disable
INI
  fi
  echo "Team database on 127.0.0.1:$pg_port (database postgres, user zarnik)."
fi

"$root/build/demo/tools/addon-sim/addon-sim" --port "$port" --rate 4 &
sim=$!
"$root/build/demo/tools/ts2-sim/ts2-sim" --port "$ts_port" --quiet \
  --scenario "$root/tools/ts2-sim/scenarios/demo.scn" &
ts_sim=$!
trap 'kill $sim $ts_sim 2>/dev/null || true; if [ -n "$pg_stop" ]; then $pg_stop >/dev/null || true; fi' EXIT
sleep 0.5

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running ZarnikCC on a virtual display (xvfb-run); close it with Ctrl+C."
  xvfb-run -a "$run/ZarnikCC"
else
  "$run/ZarnikCC"
fi
