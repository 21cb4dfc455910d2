#!/usr/bin/env bash
# `make deb` builds a Debian package that dpkg-deb reads, with its dependencies declared and the
# program, its launcher and its documents inside.
# Usage: check-deb.sh <source dir> <build dir> <version> <build type>
set -euo pipefail
src=$1 build=$2 version=$3 type=$4
command -v dpkg-deb >/dev/null || { echo "skipped: dpkg-deb is not installed"; exit 77; }
rm -f "$build"/vellora_*.deb
# The build folder keeps its own build type (make's default would switch a Debug folder).
make -s -C "$src" deb BUILD="$build" CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=$type" >/dev/null
deb=$(ls "$build"/vellora_"$version"*.deb)
info=$(dpkg-deb --info "$deb")
echo "$info"
status=0
for field in "Package: vellora" "Version: $version" "Depends:.*libqt6widgets6" "Depends:.*qt6-qpa-plugins" \
             "Depends:.*qt6-wayland" "Depends:.*libwayland-client0" "Depends:.*libxkbcommon0"; do
  grep -q "$field" <<<"$info" || { echo "the package's control lacks: $field"; status=1; }
done
contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/vellora ./usr/lib/vellora/vellora "./usr/lib/vellora/Vellora Resources/Vellora Main Help" \
         "./usr/lib/vellora/Vellora 4.0 User's Guide.pdf" ./usr/lib/vellora/vellora-installed \
         ./usr/share/applications/org.vellora.Vellora.desktop; do
  grep -qF "$f" <<<"$contents" || { echo "the package lacks: $f"; status=1; }
done
# The package's entry names the program where the package puts it (KWin's trust needs it).
entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/org.vellora.Vellora.desktop)
grep -qx "Exec=/usr/lib/vellora/vellora" <<<"$entry" ||
  { echo "the package's entry does not name /usr/lib/vellora/vellora: $(grep '^Exec=' <<<"$entry")"; status=1; }
grep -q "^X-KDE-Wayland-Interfaces=.*org_kde_kwin_fake_input" <<<"$entry" ||
  { echo "the package's entry does not ask KWin for fake input"; status=1; }
exit $status
