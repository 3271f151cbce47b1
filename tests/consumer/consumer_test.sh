#!/usr/bin/env bash
# Builds tests/consumer against Rotaview the ways another project would and
# runs it on the offscreen platform:
#
#   consumer_test.sh installed-static SOURCE WORK BUILD
#       installs the static libraries of the build tree BUILD into a prefix
#       under WORK, builds the consumer with find_package and with pkg-config;
#   consumer_test.sh installed-shared SOURCE WORK
#       builds (with -g) and installs shared libraries from SOURCE into
#       WORK/prefix, checks their SONAME and exported symbols, builds the
#       consumer with find_package and with pkg-config;
#   consumer_test.sh subdirectory SOURCE WORK
#       builds the consumer with Rotaview pulled in by add_subdirectory.
#
# CMAKE_COMMAND, CXX and CMAKE_GENERATOR name the tools of the calling build.
set -euo pipefail
mode=$1
source=$(cd "$2" && pwd)
work=$3
build=${4:-}
cmake=${CMAKE_COMMAND:-cmake}
cxx=${CXX:-c++}
consumer=$source/tests/consumer
prefix=$work/prefix
export QT_QPA_PLATFORM=offscreen

fail() { echo "consumer test ($mode): $*" >&2; exit 1; }

# The installed library folder: lib, or lib/<multiarch> for the prefix /usr.
libdir() {
    local pc
    pc=$(find "$prefix" -name rotaview-dial.pc -print -quit)
    [ -n "$pc" ] || fail "rotaview-dial.pc is not installed"
    dirname "$(dirname "$pc")"
}

rm -rf "$work"
mkdir -p "$work"

# Configures and builds the consumer project in WORK/$1 with the arguments
# that follow, and runs it.
build_and_run_consumer() {
    local folder=$work/$1
    shift
    "$cmake" -S "$consumer" -B "$folder" -DCMAKE_CXX_COMPILER="$cxx" "$@" >"$folder.log" 2>&1 ||
        { cat "$folder.log"; fail "configuring the consumer failed"; }
    "$cmake" --build "$folder" -j2 >>"$folder.log" 2>&1 || { cat "$folder.log"; fail "building the consumer failed"; }
    "$folder/consumer" || fail "the consumer built in $folder failed"
}

# Builds the consumer once more with nothing but a compiler and pkg-config.
build_and_run_with_pkg_config() {
    local lib cflags libs
    lib=$(libdir)
    export PKG_CONFIG_PATH=$lib/pkgconfig
    cflags=$(pkg-config --cflags rotaview-dial) || fail "pkg-config does not find rotaview-dial"
    libs=$(pkg-config --libs rotaview-dial)
    [[ " $cflags " == *" -I$prefix/include/rotaview "* ]] || fail "pkg-config --cflags: $cflags"
    [[ " $libs " == *" -L$lib "* && " $libs " == *" -lrotaview_dial "* ]] || fail "pkg-config --libs: $libs"
    [ "$(pkg-config --modversion rotaview-dial)" = 1.0.0.0 ] || fail "pkg-config --modversion"
    # shellcheck disable=SC2086 # the flags are words
    "$cxx" -std=c++20 -fPIC "$consumer/main.cpp" -o "$work/consumer-pkg-config" $cflags $libs -Wl,-rpath,"$lib" ||
        fail "building the consumer with pkg-config's flags failed"
    "$work/consumer-pkg-config" || fail "the consumer built with pkg-config's flags failed"
}

# The Designer plugin, installed into another prefix than the one the build
# was configured for, loads the libraries installed beside it.
check_plugin_finds_its_libraries() {
    local moved=$work/moved plugin resolved
    "$cmake" --install "$work/rotaview" --prefix "$moved" >/dev/null
    plugin=$(find "$moved" -name 'librotaview_designer.so' -print -quit)
    [ -n "$plugin" ] || fail "the Designer plugin is not installed"
    resolved=$(ldd "$plugin" | awk '$1 == "librotaview_dial.so.1" {print $3}')
    [[ "$resolved" == "$moved"/* ]] || fail "the moved plugin loads librotaview_dial.so.1 from '$resolved'"
}

# The Python module, where the build made one, installed into the prefix:
# it loads the shared libraries installed beside it and makes a dial.
check_python_module() {
    local cache=$work/rotaview/CMakeCache.txt python init module resolved
    grep -q '^ROTAVIEW_BUILD_PYTHON:BOOL=ON' "$cache" || return 0
    python=$(sed -n 's/^ROTAVIEW_PYTHON_EXECUTABLE:FILEPATH=//p' "$cache")
    init=$(find "$prefix" -path '*-packages/rotaview/__init__.py' -print -quit)
    [ -n "$init" ] || fail "the Python module is not installed"
    module=$(find "$(dirname "$init")" -name '_rotaview*.so' -print -quit)
    resolved=$(ldd "$module" | awk '$1 == "librotaview_dial.so.1" {print $3}')
    [[ "$resolved" == "$prefix"/* ]] || fail "the Python module loads librotaview_dial.so.1 from '$resolved'"
    PYTHONPATH=$(dirname "$(dirname "$init")") QT_QPA_PLATFORM=offscreen "$python" -c '
from PyQt6.QtWidgets import QApplication
import rotaview
app = QApplication([])
dial = rotaview.TDialButton()
dial.SetPosition(30)
assert dial.Position() == 30' || fail "the installed Python module does not make a dial"
}

check_installed_layout() {
    local lib file
    lib=$(libdir)
    for file in "$prefix"/include/rotaview/dial/DialButton.h "$prefix"/include/rotaview/dial/Export.h \
        "$prefix"/include/rotaview/platform/control/CustomControl.h "$prefix"/include/rotaview/platform/Export.h \
        "$lib"/cmake/Rotaview/RotaviewConfig.cmake "$lib"/cmake/Rotaview/RotaviewConfigVersion.cmake \
        "$prefix"/share/licenses/rotaview/LICENSE; do
        [ -f "$file" ] || fail "$file is not installed"
    done
    [ ! -e "$prefix/bin/rotaview" ] || fail "the program was installed with the libraries"
}

# The shared libraries: versioned SONAME, the public API exported and
# nothing else of ours.
check_shared_libraries() {
    local lib library soname
    lib=$(libdir)
    for library in rotaview_platform rotaview_dial; do
        [ -f "$lib/lib$library.so.1.0.0" ] || fail "lib$library.so.1.0.0 is not installed"
        [ -L "$lib/lib$library.so" ] || fail "lib$library.so (the link for linking) is missing"
        soname=$(readelf -d "$lib/lib$library.so.1.0.0" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')
        [ "$soname" = "lib$library.so.1" ] || fail "lib$library has SONAME '$soname'"
    done
    local dial_symbols platform_symbols dial_all
    dial_symbols=$(nm -D -C --defined-only "$lib/librotaview_dial.so.1.0.0")
    platform_symbols=$(nm -D -C --defined-only "$lib/librotaview_platform.so.1.0.0")
    grep -q ' PointToRad(TPoint, TPoint)$' <<<"$dial_symbols" || fail "PointToRad is not exported"
    grep -q ' TCustomDialButton::SetParams(int, int, int)$' <<<"$dial_symbols" || fail "TCustomDialButton is not exported"
    grep -q ' TCustomControl::SetBounds(int, int, int, int)$' <<<"$platform_symbols" || fail "TCustomControl is not exported"
    # Thrown in one library and caught in a program: the exception's type
    # information must be shared.
    grep -q ' typeinfo for EInvalidOperation$' <<<"$dial_symbols$platform_symbols" || fail "EInvalidOperation's typeinfo is not exported"
    # Internal code stays inside: members defined in the headers (inline) and
    # template code instantiated for the library's own types are local
    # symbols of the library, where a build without hidden visibility makes
    # them global and exports them.
    dial_all=$(nm -C "$lib/librotaview_dial.so.1.0.0")
    grep -q ' t TDialTickList::TDialTickList()$' <<<"$dial_all" || fail "inline members are not hidden"
    grep -q ' t .*std::vector<TDialTick' <<<"$dial_all" || fail "template code for TDialTick is not hidden"
    ! grep -q 'std::vector<TDialTick' <<<"$dial_symbols" || fail "template code for TDialTick is exported"
}

case $mode in
installed-static)
    [ -n "$build" ] || fail "no build tree given"
    for component in Rotaview_Runtime Rotaview_Development; do
        "$cmake" --install "$build" --prefix "$prefix" --component "$component" >/dev/null
    done
    [ -f "$(libdir)/librotaview_dial.a" ] || fail "the build tree holds no static library"
    check_installed_layout
    build_and_run_consumer find-package -DCMAKE_PREFIX_PATH="$prefix"
    build_and_run_with_pkg_config
    ;;
installed-shared)
    # Only the libraries: no program, tests or benchmarks, no optimisation.
    # With debug information, which the ABI check (tools/abi.sh) reads from
    # this installation.
    "$cmake" -S "$source" -B "$work/rotaview" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS=-g -DBUILD_SHARED_LIBS=ON \
        -DROTAVIEW_BUILD_APP=OFF -DROTAVIEW_BUILD_BENCH=OFF -DROTAVIEW_BUILD_DESIGNER_PLUGIN=ON \
        -DCMAKE_INSTALL_PREFIX="$prefix" >"$work/rotaview.log" 2>&1 ||
        { cat "$work/rotaview.log"; fail "configuring Rotaview failed"; }
    "$cmake" --build "$work/rotaview" -j2 >>"$work/rotaview.log" 2>&1 || { cat "$work/rotaview.log"; fail "building Rotaview failed"; }
    "$cmake" --install "$work/rotaview" >/dev/null
    check_installed_layout
    check_shared_libraries
    build_and_run_consumer find-package -DCMAKE_PREFIX_PATH="$prefix"
    readelf -d "$work/find-package/consumer" | grep -q 'NEEDED.*\[librotaview_dial\.so\.1\]' ||
        fail "the consumer does not load librotaview_dial.so.1"
    build_and_run_with_pkg_config
    check_plugin_finds_its_libraries
    check_python_module
    ;;
subdirectory)
    build_and_run_consumer subdirectory -DROTAVIEW_SOURCE_DIR="$source"
    # A host gets the libraries only.
    for folder in app tests bench; do
        [ ! -e "$work/subdirectory/rotaview/$folder" ] || fail "the host's build holds Rotaview's $folder"
    done
    ;;
*)
    fail "unknown mode"
    ;;
esac
echo "consumer test ($mode): passed"
