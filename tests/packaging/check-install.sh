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

# KWin lends its fake input and window list only to the program the installed entry names by its
# real path.
entry="$prefix/share/applications/$app_id.desktop"
if ! grep -qx "Exec=$prefix/lib/vellora/vellora" "$entry"; then
  echo "the installed entry does not name the program's real path: $(grep '^Exec=' "$entry")"
  status=1
fi
if ! grep -qx 'X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input,org_kde_plasma_window_management' \
    "$entry"; then
  echo "the installed entry does not ask KWin for fake input and the window list"
  status=1
fi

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
