#!/usr/bin/env bash
# Runs one Windows test program under Wine (ctest's emulator in the Windows build). Qt Test
# writes nothing to a redirected standard output there, so its report goes to a file that is
# printed afterwards; the exit code is the program's.
set -uo pipefail
source "$(dirname "$0")/common.sh"

export WINEPREFIX="${WINEPREFIX:-$win_dir/wine-tests}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko download offers, no desktop integration for the prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}"
# The libraries and plugins straight from where they were built, with MinGW's runtime.
gcc_dir="$(dirname "$("$triplet-gcc-posix" -print-libgcc-file-name)")"
export WINEPATH="$(winpath "$deps_prefix/bin");$(winpath "$gcc_dir");$(winpath "/usr/$triplet/lib")"

# Wine hands no QT_* variable of Linux to its programs (they would confuse a Windows Qt), so the
# test prefix carries them in its own environment: the offscreen platform, the build's plugins
# beside Qt's, and fonts.
prepare_prefix() {
  local marker="$WINEPREFIX/.zarnikcc-tests"
  [ -f "$marker" ] && return
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$marker" ]; then
      timeout 180 "$wine64" wineboot -i >/dev/null 2>&1
      timeout 60 "$wine64" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f \
        >/dev/null 2>&1
      timeout 60 "$wine64" reg add 'HKCU\Environment' /v QT_PLUGIN_PATH \
        /d "$(winpath "$win_dir/build/src/plugins")" /f >/dev/null 2>&1
      # The offscreen platform draws with FreeType from a font folder: Wine's own fonts.
      timeout 60 "$wine64" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'C:\windows\Fonts' \
        /f >/dev/null 2>&1
      timeout 60 "$(dirname "$wine64")/wineserver" -w
      touch "$marker"
    fi
  ) 9>"$WINEPREFIX.lock"
}
prepare_prefix

# Linux programs a test starts (the simulators) carry this mark through Wine: whatever of them
# is still running when the test has ended goes with it, or its open output would keep ctest
# waiting. Wine's own processes are left alone (the prefix's services serve the other tests).
export ZARNIK_WINE_RUN="$$.$RANDOM"
end_leftovers() {
  local dir exe
  for dir in /proc/[0-9]*; do
    [ "${dir#/proc/}" = "$$" ] && continue
    grep -qzx "ZARNIK_WINE_RUN=$ZARNIK_WINE_RUN" "$dir/environ" 2>/dev/null || continue
    exe="$(readlink "$dir/exe" 2>/dev/null)" || continue
    case "$exe" in */wine/* | */wine64* | */wineserver*) continue ;; esac
    kill "${dir#/proc/}" 2>/dev/null
  done
}

report="$(mktemp --suffix=.txt)"
"$wine64" "$@" -o "$(winpath "$report"),txt" </dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null; end_leftovers; rm -f "$report"' EXIT
# Ended before ctest's own limit, so no Wine process outlives its test.
deadline=$((SECONDS + 280))
# A program that finishes its tests and then hangs in its exit (as they did while thread-exit
# destructors read freed memory, src/platform/thread_exit_order_win.cpp) must not hang the run:
# the report is complete by then, it decides, and the program is ended after a grace period
# with a note, so such a hang is seen.
while kill -0 "$pid" 2>/dev/null && ! grep -q '^\*\{9\} Finished testing of' "$report"; do
  if [ $SECONDS -ge $deadline ]; then
    cat "$report"
    echo "FAIL: still running after 280 s"
    exit 1
  fi
  sleep 0.2
done
for _ in $(seq 1 75); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  cat "$report"
  echo "NOTE: the program did not exit 15 s after its last test; ended, judged by its report"
  grep -q '^Totals: .* 0 failed,' "$report"
  exit $?
fi
wait "$pid"
code=$?
if [ ! -s "$report" ] && [ -z "${ZARNIK_WINE_RETRIED:-}" ]; then
  # Nothing ran at all (Wine did not start the program, as happens now and then with many
  # programs starting at once): one more try, said so; a program that fails so twice fails.
  echo "NOTE: the program ended with code $code before its first test; started again"
  trap - EXIT
  rm -f "$report"
  ZARNIK_WINE_RETRIED=1 exec "$0" "$@"
fi
cat "$report"
[ -s "$report" ] || echo "FAIL: the program ended with code $code before its first test"
exit "$code"
