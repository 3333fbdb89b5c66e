#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
share/applications/org.korvander.Korvander.desktop
share/doc/korvander/changelog.gz
share/doc/korvander/copyright
share/doc/korvander/examples/demo.mus
share/icons/hicolor/128x128/apps/korvander.png
share/icons/hicolor/16x16/apps/korvander.png
share/icons/hicolor/24x24/apps/korvander.png
share/icons/hicolor/32x32/apps/korvander.png
share/icons/hicolor/48x48/apps/korvander.png
share/icons/hicolor/64x64/apps/korvander.png
share/korvander/translations/korvander_de.qm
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
[ "$(head -1 <<<"$out")" = "korvandr $version" ] || fail "--version printed '$out'"
grep -q '^License GPLv3+: GNU GPL version 3 or later' <<<"$out" || fail "--version names no licence: '$out'"
# The installed program finds its translations beside itself: asked for German, its help is
# another text than the English one (and the English one stays as it was).
english="$(cd / && env -u DISPLAY LANGUAGE=en "$prefix/bin/korvandr" --help)"
german="$(cd / && env -u DISPLAY LANGUAGE=de LANG=de_DE.UTF-8 "$prefix/bin/korvandr" --help)"
[ "$(head -1 <<<"$english")" = "Usage: korvandr [options] [file]" ] || fail "--help printed '$english'"
[ -n "$german" ] && [ "$german" != "$english" ] || fail "LANGUAGE=de: --help printed '$german'"
status=0
(cd / && env -u DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/korvandr" --no-such-option 2>/dev/null) || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with status $status"

entry="$prefix/share/applications/org.korvander.Korvander.desktop"
metainfo="$prefix/share/metainfo/org.korvander.Korvander.metainfo.xml"
grep -q '^Exec=korvandr %f$' "$entry" || fail "desktop entry's Exec line"
grep -q '^MimeType=application/x-korvander;$' "$entry" || fail "desktop entry's type"
grep -q '^Icon=korvander$' "$entry" || fail "desktop entry's icon"
grep -q 'pattern="\*.mus"' "$prefix/share/mime/packages/korvander.xml" || fail "MIME type lacks *.mus"
# The metainfo is named after its id and launches the installed entry.
grep -q '<id>org.korvander.Korvander</id>' "$metainfo" || fail "metainfo's id"
launchable="$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"
[ "$launchable" = org.korvander.Korvander.desktop ] || fail "metainfo launches '$launchable'"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "metainfo's licence"
grep -q '<url type="homepage">https\?://' "$metainfo" || fail "metainfo's home page"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo lacks the release"
gzip -t "$prefix/share/man/man1/korvandr.1.gz" || fail "man page is not gzip"
man="$(zcat "$prefix/share/man/man1/korvandr.1.gz")"
grep -q "^.TH KORVANDR 1 .*Korvander $version" <<<"$man" || fail "man page header"
# Machine-readable, with the licence's text where Debian keeps it.
copyright="$prefix/share/doc/korvander/copyright"
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "copyright is not machine-readable"
grep -q '^License: GPL-3+$' "$copyright" || fail "copyright's licence"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not point to the GPL's text"
if grep -q '@[A-Z_]*@' "$copyright" "$metainfo"; then fail "a placeholder was left unconfigured"; fi
# The validators come with the scripts' packages (appstream, desktop-file-utils).
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli validate: $(appstreamcli validate --no-net "$metainfo")"
desktop-file-validate "$entry" || fail "desktop-file-validate"
echo "installed layout and program are as expected"
