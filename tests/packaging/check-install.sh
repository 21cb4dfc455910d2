#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what the desktop and the launcher rely on.
# Usage: check-install.sh <build dir> <application id> <version> <icon size>...
set -euo pipefail
build=$1 app_id=$2 version=$3
shift 3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  lib/vellora/vellora
  "lib/vellora/Vellora Resources/Vellora Main Help"
  "lib/vellora/Vellora Resources/PrintBoard Help"
  "lib/vellora/Vellora Resources/Vellora KS"
  "lib/vellora/Vellora 4.0 User's Guide.pdf"
  lib/vellora/vellora-installed
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  share/icons/hicolor/scalable/apps/vellora.svg
)
for size in "$@"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/vellora.png")
done
status=0
for f in "${expected[@]}"; do
  if [ ! -s "$prefix/$f" ]; then
    echo "missing: $f"
    status=1
  fi
done
[ -x "$prefix/lib/vellora/vellora" ] || { echo "not executable: lib/vellora/vellora"; status=1; }

# A relative link keeps working when the whole prefix is moved (a staged package, DESTDIR).
link=$(readlink "$prefix/bin/vellora" || true)
if [ "$link" != ../lib/vellora/vellora ]; then
  echo "bin/vellora is not the relative link to ../lib/vellora/vellora: '$link'"
  status=1
fi
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/vellora" --version) || {
  echo "the launcher failed: $out"
  status=1
}
if [ "$out" != "Vellora $version" ]; then
  echo "the launcher printed '$out', expected 'Vellora $version'"
  status=1
fi
exit $status
