#!/usr/bin/env bash
# Builds the Debian package: a Release build in build/pkg, installed under /usr by CPack, leaving
# build/pkg/zarnikcc_<version>_<arch>.deb. Install it with: apt-get install ./build/pkg/zarnikcc_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$root/build/pkg"
bash "$root/scripts/setup.sh"
# Only what the package holds is built: cpack installs without building the tests first.
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DZARNIK_BUILD_SIM=OFF -DZARNIK_SANITIZE=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build "$dir" --parallel "$(nproc)" --target ZarnikCC
rm -f "$dir"/zarnikcc_*.deb
(cd "$dir" && cpack -G DEB)
ls "$dir"/zarnikcc_*.deb
