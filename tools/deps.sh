# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by ./run, ./test and .ci/run: installs the Debian packages the build needs.
# TagLib and libcue read audio files and cue sheets, FFmpeg's libraries decode and measure them;
# ICU transliterates texts of other scripts; flac, vorbis-tools, lame and ffmpeg make the test
# files for them; poppler-utils turns printed PDFs into text and pictures for the print tests.
# locales lets the collation tests compile en_US.UTF-8 on a machine that has no locale but C.
KORV_PACKAGES="cmake g++ make pkg-config qt6-base-dev qt6-multimedia-dev libcdio-dev libcdio-paranoia-dev \
googletest libgtest-dev libbenchmark-dev fonts-liberation2 libgl1-mesa-dev \
libtag1-dev libcue-dev libicu-dev libavformat-dev libavcodec-dev libswresample-dev libavutil-dev \
flac vorbis-tools lame ffmpeg poppler-utils locales"

# The package and its checks: cpack's .deb asks dpkg-dev's dpkg-shlibdeps for its dependencies;
# the install and package tests validate with appstream, desktop-file-utils and lintian; the
# association's test has the desktop's caches built by shared-mime-info and desktop-file-utils.
KORV_PACKAGES="$KORV_PACKAGES dpkg-dev appstream desktop-file-utils lintian shared-mime-info"

# Recording a side: libebur128 measures each song's loudness, libsndfile writes the side file.
KORV_PACKAGES="$KORV_PACKAGES libebur128-dev libsndfile1-dev"

# Translations: lupdate and lrelease (qt6-l10n-tools) with their CMake functions (qt6-tools-dev),
# and Qt's own texts in other languages for its dialogs (qt6-translations-l10n).
KORV_PACKAGES="$KORV_PACKAGES qt6-l10n-tools qt6-tools-dev qt6-translations-l10n"

korv_missing_packages() {
    local missing=""
    for p in $KORV_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    echo "$missing"
}

korv_install_deps() {
    local missing
    missing=$(korv_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing:$missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null
    else
        echo "Missing Debian packages. Install them with:"
        echo "  sudo apt-get install$missing"
        return 1
    fi
}

# korv_build DIR [CMAKE OPTIONS...]: configures and builds. KORV_JOBS (default: every core)
# bounds the compile jobs, and also the test jobs of the scripts, on a shared machine.
korv_jobs() {
    echo "${KORV_JOBS:-$(nproc)}"
}

korv_build() {
    local dir="$1"; shift
    cmake -S "$KORV_ROOT" -B "$dir" "$@" >/dev/null && cmake --build "$dir" -j"$(korv_jobs)"
}
