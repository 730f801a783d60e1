#!/usr/bin/env bash
# Checks a built package (default: build/pkg/zarnikcc_*.deb): dpkg-deb reads it, it holds the
# program, the terminal client, the man page, the menu entry, the icon, the metadata, the sounds
# and the translations, and the metadata passes appstreamcli.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deb="${1:-}"
if [ -z "$deb" ]; then
  deb="$(ls "$root"/build/pkg/zarnikcc_*.deb | head -n 1)"
fi
app_id=io.github.zarnikcc.ZarnikCC

dpkg-deb --info "$deb" >/dev/null
listing="$(dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|')"
missing=0
for path in \
  /usr/bin/ZarnikCC \
  /usr/bin/zarnikcc-cli \
  /usr/share/man/man1/zarnikcc-cli.1 \
  "/usr/share/applications/$app_id.desktop" \
  "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
  "/usr/share/icons/hicolor/48x48/apps/$app_id.png" \
  "/usr/share/metainfo/$app_id.metainfo.xml" \
  /usr/share/zarnikcc/Sound/hit.wav \
  /usr/share/zarnikcc/Sound/notify.wav \
  /usr/share/zarnikcc/translations/zarnikcc_de.qm; do
  if ! grep -qxF "$path" <<<"$listing" && ! grep -qxF "$path.gz" <<<"$listing"; then
    echo "check-package: $path is missing from $deb" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ]

unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$unpacked/usr/share/applications/$app_id.desktop"
echo "check-package: $(basename "$deb") holds every file and passes the validators"
