#!/usr/bin/env bash
# Builds the Debian package: a Release build of everything the package installs (the program,
# the terminal client, its man page, the data), in a fresh build/pkg, installed under /usr by
# CPack, leaving build/pkg/zarnikcc_<version>_<arch>.deb. Install it with:
#   apt-get install ./build/pkg/zarnikcc_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build/pkg"
bash "$root/scripts/setup.sh"
# A fresh folder each time: nothing left from an earlier build can end up in the package.
rm -rf "$dir"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZARNIK_BUILD_SIM=OFF -DZARNIK_BUILD_TESTS=OFF -DZARNIK_SANITIZE=OFF -DZARNIK_WERROR=OFF
# Every target of the build is one the package installs.
cmake --build "$dir" --parallel "$(nproc)"
(cd "$dir" && cpack -G DEB)
ls "$dir"/zarnikcc_*.deb
