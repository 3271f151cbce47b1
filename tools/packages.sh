# Installs the Debian packages named as arguments when any is missing.
# Sourced by run.sh and test.sh.
rotaview_install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What building the program needs.
ROTAVIEW_BUILD_PACKAGES=(build-essential cmake qt6-base-dev libgl-dev fonts-dejavu-core)
# What showing it without a display needs.
ROTAVIEW_XVFB_PACKAGES=(xvfb xauth x11-utils xdotool imagemagick openbox)
# What the test suite and the benchmarks need besides.
ROTAVIEW_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
    qt6-base-private-dev qt6-tools-dev libqt6opengl6-dev at-spi2-core python3-pyatspi dbus dbus-x11)

# Starts Xvfb on a free display number; sets DISPLAY and ROTAVIEW_XVFB_PID.
rotaview_start_xvfb() {
    local number=90
    while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do number=$((number + 1)); done
    Xvfb ":${number}" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    ROTAVIEW_XVFB_PID=$!
    export DISPLAY=":${number}"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "Xvfb did not start on ${DISPLAY}" >&2
    return 1
}
