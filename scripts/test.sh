#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and warnings as errors, checks the formatting,
# runs every test, builds and checks the Debian package, then cross-builds the Windows program
# and tests it under Wine (its libraries are built from source on the first run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/check-format.sh"
bash "$root/scripts/build.sh" "$root/build/test" -DCMAKE_BUILD_TYPE=Debug \
  -DZARNIK_SANITIZE=ON -DZARNIK_WERROR=ON -DZARNIK_SHARED_LIBS=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build/test" --output-on-failure --timeout 300 -j "$(nproc)"
# The parsers of outside input, fuzzed briefly.
bash "$root/scripts/fuzz.sh"
# The README's install command from this checkout, and what the package holds.
bash "$root/scripts/package.sh"
bash "$root/scripts/check-package.sh"
# The Windows build: its tests under Wine and the installed program end to end, against the
# simulator just built.
bash "$root/scripts/windows/build.sh"
ADDON_SIM="$root/build/test/tools/addon-sim/addon-sim" bash "$root/scripts/windows/test.sh"
