#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# package_check.sh BUILD_DIR VERSION: builds the .deb with cpack into a temporary folder and
# checks what Debian asks of it: the files cmake --install lays out and nothing else, no
# maintainer scripts (the library's folder is private, so no ldconfig), a description that
# reads as one paragraph, dependencies found from the binaries, hardened binaries stripped as
# Debian strips them, and no lintian warning or error.
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/korv-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb="$work/out/korvander_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = korvander ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version '$(field Version)'"
[ -n "$(field Homepage)" ] || fail "no home page"
depends="$(field Depends)"
for needed in libc6 libqt6widgets6 libcdio19 fonts-liberation2; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# The extended description: each line indented by exactly one space, or dpkg and apt show it
# unwrapped, line by line.
description="$(field Description)"
[ "$(echo "$description" | head -1)" = "music database and cassette insert printing" ] ||
    fail "synopsis '$(echo "$description" | head -1)'"
long="$(echo "$description" | tail -n +2)"
[ -n "$long" ] || fail "no extended description"
if grep -qv '^ [^ ]' <<<"$long"; then
    fail "description lines shown verbatim:"$'\n'"$(grep -v '^ [^ ]' <<<"$long")"
fi

# Only control and md5sums: no postinst or postrm calling ldconfig.
control="$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | LC_ALL=C sort)"
[ "$control" = "$(printf 'control\nmd5sums')" ] || fail "control files: $(echo $control)"

# The package holds what the install rules lay out, under /usr.
cmake --install "$build" --prefix "$work/installed" >/dev/null
installed="$(cd "$work/installed" && find . -type f -o -type l | sed 's|^\./|usr/|' | LC_ALL=C sort)"
packaged="$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort)"
[ "$packaged" = "$installed" ] ||
    fail "package differs from the install:"$'\n'"$(diff <(echo "$installed") <(echo "$packaged") || true)"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
program="$work/root/usr/bin/korvandr"
library="$work/root/usr/lib/korvander/libkorvlib.so"
for elf in "$program" "$library"; do
    name="${elf#"$work/root/"}"
    dynamic="$(LC_ALL=C readelf -dW "$elf")"
    grep -q '(FLAGS).*BIND_NOW' <<<"$dynamic" || fail "$name is not bound at start (-z now)"
    grep -q GNU_RELRO <<<"$(LC_ALL=C readelf -lW "$elf")" || fail "$name has no read-only relocations (-z relro)"
    symbols="$(LC_ALL=C readelf --dyn-syms -W "$elf")"
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$name has no stack protector"
    sections="$(LC_ALL=C readelf -SW "$elf")"
    if grep -Eq ' \.(comment|symtab|debug_info) ' <<<"$sections"; then
        fail "$name is not stripped: $(grep -Eo ' \.(comment|symtab|debug_info) ' <<<"$sections" | xargs)"
    fi
done
grep -q '(FLAGS_1).*PIE' <<<"$(LC_ALL=C readelf -dW "$program")" || fail "the program is not position-independent"
# The library's string and memory calls are the checked ones (-D_FORTIFY_SOURCE=2).
grep -Eq ' __(memcpy|memmove|snprintf|fprintf)_chk' <<<"$(LC_ALL=C readelf --dyn-syms -W "$library")" ||
    fail "the library has no fortified calls"

# lintian: no error and no warning (status 1 is its verdict on errors, 2 a failure of its own).
status=0
lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1 || status=$?
[ "$status" -le 1 ] || fail "lintian did not run: $(cat "$work/lintian.txt")"
if grep -Eq '^[EW]: ' "$work/lintian.txt"; then
    fail "lintian: $(cat "$work/lintian.txt")"
fi
echo "the package is as Debian wants it"
