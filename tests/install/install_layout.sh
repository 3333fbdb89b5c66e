#!/usr/bin/env bash
# install_layout.sh BUILD_DIR VERSION: installs BUILD_DIR into a temporary prefix and checks
# that exactly the expected files land there and that the installed program runs.
set -euo pipefail
build="$1"
version="$2"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/korv-install.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/korvandr
lib/korvander/libkorvlib.so
share/applications/korvander.desktop
share/doc/korvander/changelog.gz
share/doc/korvander/copyright
share/doc/korvander/examples/demo.mus
share/icons/hicolor/128x128/apps/korvander.png
share/icons/hicolor/16x16/apps/korvander.png
share/icons/hicolor/24x24/apps/korvander.png
share/icons/hicolor/32x32/apps/korvander.png
share/icons/hicolor/48x48/apps/korvander.png
share/icons/hicolor/64x64/apps/korvander.png
share/man/man1/korvandr.1.gz
share/metainfo/org.korvander.Korvander.metainfo.xml
share/mime/packages/korvander.xml"
actual="$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)"
[ "$actual" = "$(echo "$expected" | LC_ALL=C sort)" ] ||
    fail "installed files differ:"$'\n'"$(diff <(echo "$expected" | LC_ALL=C sort) <(echo "$actual") || true)"

[ -x "$prefix/bin/korvandr" ] || fail "korvandr is not executable"
# The program finds its library by a run path relative to itself, never by the build folder.
runpath="$(LC_ALL=C readelf -d "$prefix/bin/korvandr" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')"
[ "$runpath" = '$ORIGIN/../lib/korvander' ] || fail "run path is '$runpath'"

# Started from elsewhere, without a display and without the build's library path.
out="$(cd / && env -u LD_LIBRARY_PATH -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/korvandr" --version)"
[ "$out" = "korvandr $version" ] || fail "--version printed '$out'"
status=0
(cd / && env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/korvandr" --no-such-option 2>/dev/null) || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with status $status"

grep -q '^Exec=korvandr %f$' "$prefix/share/applications/korvander.desktop" || fail "desktop entry's Exec line"
grep -q 'pattern="\*.mus"' "$prefix/share/mime/packages/korvander.xml" || fail "MIME type lacks *.mus"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.korvander.Korvander.metainfo.xml" ||
    fail "metainfo lacks the release"
gzip -t "$prefix/share/man/man1/korvandr.1.gz" || fail "man page is not gzip"
zcat "$prefix/share/man/man1/korvandr.1.gz" | grep -q "^.TH KORVANDR 1 .*Korvander $version" || fail "man page header"
# The validators run where they are installed (appstream, desktop-file-utils).
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.korvander.Korvander.metainfo.xml" >/dev/null ||
        fail "appstreamcli validate: $(appstreamcli validate --no-net "$prefix/share/metainfo/org.korvander.Korvander.metainfo.xml")"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/korvander.desktop" || fail "desktop-file-validate"
fi
echo "installed layout and program are as expected"
