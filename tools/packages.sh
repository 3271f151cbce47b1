# Shared by the commands in tools/: installing missing Debian packages and
# the user to build and run as. The virtual X server is in x_session.sh.

# Installs the Debian packages named as arguments when any is missing. Only
# this step needs root: as root it runs apt-get itself, otherwise through
# sudo.
rotaview_install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing packages: ${missing[*]}. Install them as root (apt-get install ${missing[*]}) or install sudo, then run this again." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Started through sudo, a command builds and runs as the user who called sudo
# (when that user may write the working tree), so the build tree stays
# theirs and no program of ours runs as root: ROTAVIEW_AS_USER is the prefix
# for such commands, empty otherwise. ROTAVIEW_AS_USER_RUN is the prefix for
# running the program, which never runs as that root.
ROTAVIEW_AS_USER=()
ROTAVIEW_AS_USER_RUN=()
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    # setpriv replaces itself with the command, which keeps its process id.
    ROTAVIEW_AS_USER_RUN=(setpriv --reuid="$SUDO_USER" --regid="$(id -g "$SUDO_USER")" --init-groups
        env HOME="$(getent passwd "$SUDO_USER" | cut -d: -f6)" USER="$SUDO_USER" LOGNAME="$SUDO_USER")
    # shellcheck disable=SC2016 # expanded by the user's shell
    if "${ROTAVIEW_AS_USER_RUN[@]}" sh -c 'test -w . && { [ ! -e build ] || [ -z "$(find build -maxdepth 1 ! -writable -print -quit)" ]; }'; then
        ROTAVIEW_AS_USER=("${ROTAVIEW_AS_USER_RUN[@]}")
    fi
fi

# What building the program needs (zlib inflates compressed SVG skins),
# Qt's image plugins that read WebP skins, and the Python module's: PyQt6, its .sip files, sip and
# PyQt-builder, Python's headers.
ROTAVIEW_BUILD_PACKAGES=(build-essential cmake qt6-base-dev qt6-svg-dev zlib1g-dev qt6-image-formats-plugins libgl-dev fonts-dejavu-core
    python3-pyqt6 pyqt6-dev sip-tools python3-sipbuild python3-pyqtbuild python3-dev)
# What showing it without a display needs.
ROTAVIEW_XVFB_PACKAGES=(xvfb xauth x11-utils xdotool imagemagick openbox)
# What the benchmarks need besides building (tools/bench.sh): Google
# Benchmark, Xlib for the start-up probe, the virtual X server, and valgrind
# for the consoles' instruction counts.
ROTAVIEW_BENCH_PACKAGES=(libbenchmark-dev libx11-dev xvfb xauth x11-utils valgrind)
# What the test suite and the benchmarks need besides: the desktop-file and
# AppStream validators, pkg-config and binutils for the consumer tests,
# libabigail's tools for the check of the shared libraries' ABI,
# Designer's development files for the plugin and its test, the session
# bus and the accessibility bus for the screen-reader test, doxygen and
# Python for the check that every public name of the installed headers is
# documented (docs/), Python for the build of the C++ blocks of the
# README and docs/*.md (tests/doc_snippets.py), and pytest for the Python
# module's tests.
ROTAVIEW_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream pkgconf binutils abigail-tools
    qt6-base-private-dev qt6-tools-dev libqt6opengl6-dev at-spi2-core python3-pyatspi dbus dbus-x11 doxygen python3 python3-pytest)
