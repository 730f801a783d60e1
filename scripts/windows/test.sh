#!/usr/bin/env bash
# Tests the Windows build (scripts/windows/build.sh) under Wine:
#  1. the logic and window tests, as Windows programs on the offscreen platform (ctest, with
#     scripts/windows/wine-run.sh as the emulator);
#  2. end to end: the installer installed silently into a fresh Wine prefix, the installed
#     ZarnikCC.exe on Xvfb against the Linux addon-sim on loopback: it logs in, fills its player
#     list and writes its daily log; the saved password is sealed (key protected for the Windows
#     user) and opens after a restart; then a silent uninstall leaves nothing of the program.
# Every wait has a deadline; the only network peer is addon-sim on 127.0.0.1.
# Usage: test.sh [unit|e2e] (both by default).
set -euo pipefail
parts="${1:-unit e2e}"
source "$(dirname "$0")/common.sh"

ensure_packages wine64 libasound2 xvfb xauth xdotool imagemagick cmake ninja-build postgresql openssl

version="$(project_version)"
build="$win_dir/build"
setup="$win_dir/ZarnikCC-$version-setup.exe"
if [ ! -f "$setup" ] || [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "No Windows build: run scripts/windows/build.sh first" >&2
  exit 1
fi

# The Linux simulator: the one the caller names, else one a Linux build made, else built now.
addon_sim="${ADDON_SIM:-}"
if [ -z "$addon_sim" ]; then
  for candidate in "$root"/build/*/tools/addon-sim/addon-sim; do
    if [ -x "$candidate" ]; then
      addon_sim="$candidate"
      break
    fi
  done
fi
if [ -z "$addon_sim" ]; then
  cmake -S "$root" -B "$win_dir/linux-sim" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZARNIK_BUILD_TESTS=OFF -DZARNIK_BUILD_CLI=OFF >/dev/null
  cmake --build "$win_dir/linux-sim" --target addon-sim >/dev/null
  addon_sim="$win_dir/linux-sim/tools/addon-sim/addon-sim"
fi

# Wine's home: its sound goes to ALSA's null device (no sound card here, yet a started sound
# is reported as started).
export HOME="$win_dir/wine-home"
mkdir -p "$HOME"
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

work="$(mktemp -d)"
pids=()
pg_data=""
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  if [ -n "$pg_data" ] && [ -f "$pg_data/postmaster.pid" ]; then
    kill -QUIT "$(head -n 1 "$pg_data/postmaster.pid")" 2>/dev/null || true
  fi
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    timeout 20 "$(dirname "$wine64")/wineserver" -k 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

step() { echo "== $*"; }
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# wait_for SECONDS COMMAND...: true once the command succeeds, false after the deadline.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    if [ $SECONDS -ge $deadline ]; then return 1; fi
    sleep 0.5
  done
}
new_prefix() {
  export WINEPREFIX="$1"
  rm -rf "$WINEPREFIX"
  timeout 180 "$wine64" wineboot -i >/dev/null 2>&1 || fail "wineboot in $WINEPREFIX"
  timeout 60 "$(dirname "$wine64")/wineserver" -w || true
}

total=$SECONDS

# 1. The tests of the Windows build.
if [[ " $parts " == *" unit "* ]]; then
step "Windows tests under Wine"
# A fresh prefix, which wine-run.sh prepares for the tests on their first run.
export WINEPREFIX="$win_dir/wine-tests"
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$(nproc)"
timeout 60 "$(dirname "$wine64")/wineserver" -k 2>/dev/null || true
fi
[[ " $parts " == *" e2e "* ]] || exit 0

# 2. End to end.
step "Installing $setup silently"
new_prefix "$win_dir/wine-e2e"
drive_c="$WINEPREFIX/drive_c"
program_dir="$drive_c/Program Files/ZarnikCC"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ZarnikCC.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZarnikCC'
timeout 120 "$wine64" "$setup" /S || fail "the installer"
timeout 60 "$(dirname "$wine64")/wineserver" -w || true
[ -f "$program_dir/ZarnikCC.exe" ] || fail "no ZarnikCC.exe in Program Files"
[ -f "$program_dir/Uninstall.exe" ] || fail "no uninstaller"
[ -f "$start_menu" ] || fail "no Start-menu entry"
timeout 60 "$wine64" reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | tr -d '\r' |
  grep -q "$version" || fail "the uninstaller is not registered with version $version"

step "ZarnikCC against addon-sim"
"$addon_sim" --port 0 --quiet --seed 7 --rate 4 --record "$work/received.txt" \
  >"$work/sim.out" 2>&1 &
pids+=($!)
wait_for 10 grep -q 'listening on' "$work/sim.out" || fail "addon-sim did not start"
port="$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/sim.out")"

appdata="$drive_c/users/$(id -un)/AppData/Roaming/ZarnikCC"
mkdir -p "$appdata"
# A server saved with its password in the clear, as an older version wrote it; the program
# seals it when it saves the server list.
printf '%s\r\n' "[General]" "AutoConnect=1" "AutoReconnect=0" "[Console]" "PlayConsoleSound=1" \
  "[Servers]" "NumServers=1" "Name0=Sim" "Host0=127.0.0.1" "Port0=$port" "User0=admin" \
  "Pass0=admin" >"$appdata/ZarnikCC.ini"

display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || fail "no free X display"
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
wait_for 10 test -S "/tmp/.X11-unix/X${display#:}" || fail "Xvfb did not start"

log="$appdata/Logs/127.0.0.1@$port/$(date +%y-%m-%d).log"
start_program() {
  (cd "$program_dir" && exec "$wine64" "C:\\Program Files\\ZarnikCC\\ZarnikCC.exe") \
    >"$work/program.out" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}
stop_program() {
  kill "$program_pid" 2>/dev/null || true
  timeout 30 "$(dirname "$wine64")/wineserver" -k 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}
logins() { grep -c '^/identify admin ' "$work/received.txt" 2>/dev/null || true; }
log_lines() { [ -f "$log" ] && [ "$(wc -l <"$log")" -ge "$1" ]; }

start_program
wait_for 90 log_lines 5 || fail "no daily log with event lines at $log"
[ "$(logins)" -ge 1 ] || fail "no login reached addon-sim"
wait_for 30 grep -q 'ZRK-0:/listplayers' "$work/received.txt" || fail "no player list asked for"
# The login and the first requests, in their order, the password masked by the simulator.
first="$(head -n 5 "$work/received.txt" | tr -d '\r' | paste -sd '|')"
[ "$first" = "/identify admin ****|/zrk 383|ZRK-3:/listcmds|ZRK-0:/listplayers|ZRK-5:/serverinfo" ] ||
  fail "the first lines sent were: $first"
sleep 3
import -window root "$win_dir/e2e-players.png"
echo "Screenshot: $win_dir/e2e-players.png"
grep -q 'admin admin' "$log" && fail "the password is in the log"

step "Saving the server list: the password is sealed"
# The server editor's OK saves the list: the connect dialog (Ctrl+N), its "manage servers"
# button (the next control), then Alt+O.
main_window="$(xdotool search --name '^Zarnik' | head -n 1)"
[ -n "$main_window" ] || fail "no main window on the display"
xdotool windowfocus --sync "$main_window" key ctrl+n
wait_for 20 xdotool search --name 'Zarnik CC - Connect' >/dev/null || fail "no connect dialog"
connect="$(xdotool search --name 'Zarnik CC - Connect' | head -n 1)"
xdotool windowfocus --sync "$connect" key Tab space
wait_for 20 xdotool search --name 'Zarnik CC - Edit Servers' >/dev/null || fail "no server editor"
editor="$(xdotool search --name 'Zarnik CC - Edit Servers' | head -n 1)"
xdotool windowfocus --sync "$editor" key alt+o
sealed() { grep -q '^Pass0=enc2:' "$appdata/ZarnikCC.ini"; }
wait_for 20 sealed || fail "the password was not sealed"
grep -q '^Pass0=admin' "$appdata/ZarnikCC.ini" && fail "the password is still in the clear"
key="$appdata/zarnikcc.key"
[ -f "$key" ] || fail "no key file at $key"
grep -q 'ZarnikCC protected password keys 1' "$key" || fail "the key file is not protected"
grep -q 'ZarnikCC password keys 1' "$key" && fail "the key file holds the keys in the clear"
stop_program

step "Restart: the sealed password opens"
sent_before="$(wc -l <"$work/received.txt")"
lines_before="$(wc -l <"$log")"
start_program
relogged() { tail -n +"$((sent_before + 1))" "$work/received.txt" | grep -q '^/identify admin '; }
wait_for 90 relogged || fail "no login after the restart"
# The add-on streams events only to a client whose login it accepted.
wait_for 60 log_lines "$((lines_before + 10))" || fail "no events after the restart: login refused?"
tail -n +"$((sent_before + 1))" "$work/received.txt" | grep -q 'ZRK-0:/listplayers' ||
  fail "no player list asked for after the restart"
sleep 2
import -window root "$win_dir/e2e-restart.png"
echo "Screenshot: $win_dir/e2e-restart.png"
stop_program

step "The terminal client: TLS to a team database"
# A private PostgreSQL on loopback that takes TLS connections only (hostssl), its certificate
# from an authority made here; the installed zarnikcc-cli.exe reads statistics from it with the
# certificate checked (verify-full). The server's log tells whether the program's connection
# was encrypted; its tables in the database tell that the program worked over it.
pg_bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$pg_bin/initdb" ] || fail "no PostgreSQL server in /usr/lib/postgresql"
pg="$work/pg"
mkdir -p "$pg/tls"
(cd "$pg/tls" &&
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=team-ca -keyout ca.key \
    -out ca.crt &&
  openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout server.key -out server.csr &&
  printf 'subjectAltName=IP:127.0.0.1\n' >server.ext &&
  openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 \
    -extfile server.ext -out server.crt) >"$pg/openssl.log" 2>&1 ||
  fail "openssl: $(tail -n 3 "$pg/openssl.log")"
chmod 600 "$pg/tls/server.key"
printf 'team-secret\n' >"$pg/pw"
# The server refuses to run as root.
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  chown -R nobody: "$pg"
fi
as_pg "$pg_bin/initdb" -D "$pg/data" -U zarnik --pwfile="$pg/pw" --auth=scram-sha-256 -E UTF8 \
  --no-sync >"$pg/initdb.log" 2>&1 || fail "initdb: $(tail -n 3 "$pg/initdb.log")"
pg_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
printf '%s\n' "port = $pg_port" "listen_addresses = '127.0.0.1'" "unix_socket_directories = ''" \
  "fsync = off" "ssl = on" "ssl_cert_file = '$pg/tls/server.crt'" \
  "ssl_key_file = '$pg/tls/server.key'" "log_connections = on" >>"$pg/data/postgresql.conf"
printf 'hostssl all all 127.0.0.1/32 scram-sha-256\n' >"$pg/data/pg_hba.conf"
as_pg "$pg_bin/pg_ctl" -D "$pg/data" -l "$pg/server.log" -w -t 60 start >/dev/null ||
  fail "PostgreSQL did not start: $(tail -n 5 "$pg/server.log")"
pg_data="$pg/data"
cli_dir="$work/cli"
mkdir -p "$cli_dir"
printf '%s\r\n' "[General]" "AutoReconnect=0" "[TeamDatabase]" "Enabled=1" "Host=127.0.0.1" \
  "Port=$pg_port" "Name=postgres" "User=zarnik" "Pass=team-secret" "SslMode=verify-full" \
  "SslRootCert=$(winpath "$pg/tls/ca.crt")" >"$cli_dir/ZarnikCC.ini"
timeout 120 "$wine64" "C:\\Program Files\\ZarnikCC\\zarnikcc-cli.exe" \
  --config "$(winpath "$cli_dir/ZarnikCC.ini")" --stats --json >"$cli_dir/out.json" 2>"$cli_dir/err.txt" ||
  fail "zarnikcc-cli --stats: $(tr -d '\r' <"$cli_dir/err.txt" | tail -n 3)"
grep -q '"summary"' "$cli_dir/out.json" || fail "no statistics printed"
grep -q 'connection authorized: user=zarnik .*application_name=ZarnikCC SSL enabled' \
  "$pg/server.log" || fail "no TLS connection from the program: $(grep authorized "$pg/server.log")"
tables="$(PGPASSWORD=team-secret timeout 30 "$pg_bin/psql" -tA \
  "host=127.0.0.1 port=$pg_port user=zarnik dbname=postgres sslmode=require" \
  -c "SELECT count(*) FROM information_schema.tables WHERE table_name = 'team_presence'")"
[ "$tables" = 1 ] || fail "the program made no tables in the team database over TLS"
echo "TLS: $(grep -o 'SSL enabled ([^)]*)' "$pg/server.log" | head -n 1)"
as_pg "$pg_bin/pg_ctl" -D "$pg_data" -m immediate -w stop >/dev/null
pg_data=""

step "Silent uninstall"
timeout 120 "$wine64" "C:\\Program Files\\ZarnikCC\\Uninstall.exe" /S || fail "the uninstaller"
timeout 60 "$(dirname "$wine64")/wineserver" -w || true
# The uninstaller copies itself away and returns at once; its copy finishes the work.
gone() { [ ! -e "$program_dir" ] && [ ! -e "$start_menu" ]; }
wait_for 60 gone || fail "left behind: $(find "$program_dir" "$start_menu" 2>/dev/null | head)"
if timeout 60 "$wine64" reg query "$uninstall_key" >/dev/null 2>&1; then
  fail "the uninstaller is still registered"
fi
[ -f "$appdata/ZarnikCC.ini" ] || fail "the user's settings went with the program"

# The prefixes take over a GB; kept only when something failed, to look into.
timeout 30 "$(dirname "$wine64")/wineserver" -k 2>/dev/null || true
rm -rf "$win_dir/wine-tests" "$win_dir/wine-tests.lock" "$win_dir/wine-e2e"
unset WINEPREFIX
echo "Windows tests passed ($((SECONDS - total)) s)"
