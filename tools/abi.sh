#!/usr/bin/env bash
# The ABI of the two shared libraries against the baseline kept in abi/, one
# file per library named by its SONAME (abi/librotaview_dial.so.1.abi):
#
#   tools/abi.sh baseline
#       records the baseline, at a release: builds the shared libraries with
#       debug information in build/abi, installs them into build/abi/prefix
#       and writes abi/<SONAME>.abi for each with abidw;
#   tools/abi.sh record PREFIX
#       writes the baseline from libraries already installed in PREFIX (built
#       with -g), such as the shared consumer test's installation in a build
#       tree (build/tests/tests/consumer/installed-shared/prefix);
#   tools/abi.sh check PREFIX
#       compares the libraries installed in PREFIX (built with -g) with their
#       baselines through abidiff. The test suite runs it on the installation
#       that the shared consumer test makes.
#
# Only the types of the installed public headers count. Added functions and
# variables pass, with abidiff's report shown. Everything else that abidiff
# reports fails the check: what it holds incompatible for sure (exit status
# bit 8: a function or variable removed, or its symbol changed), and any
# other change to what the public headers declare (bit 4 once the added
# symbols are left out), such as a changed size or layout of a public class,
# which abidiff 2.2 leaves to a reader but which breaks every program that
# embeds or derives from the class. The public classes keep their state
# behind a private pointer, so a change inside a private class passes. An
# error of abidiff fails too. A library whose SONAME is not the baseline's,
# its major version raised, is not compared: its baseline is due to be
# recorded anew.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command=${1:-}
libraries=(rotaview_platform rotaview_dial)
abidw=${ABIDW:-abidw}
abidiff=${ABIDIFF:-abidiff}
# Set by tools/packages.sh for the baseline, when started through sudo.
ROTAVIEW_AS_USER=()

fail() { echo "abi $command: $*" >&2; exit 1; }

# The installed library folder of PREFIX: lib, or lib/<multiarch>. Checks
# that the public headers are installed too.
library_dir() {
    local found layer
    found=$(find "$1" -name librotaview_dial.so -printf '%h\n' -quit)
    [ -n "$found" ] || fail "no shared librotaview_dial.so installed in $1"
    for layer in platform dial; do
        [ -d "$1/include/rotaview/$layer" ] || fail "$1/include/rotaview/$layer is not installed"
    done
    echo "$found"
}

# The SONAME of the library file $1, which must carry debug information:
# without it abidw and abidiff see symbols only, and abidiff 2.2 compares
# such a library with a baseline as unchanged.
soname_of() {
    readelf -S "$1" | grep -q '\.debug_info' || fail "$1 carries no debug information (build it with -g)"
    readelf -d "$1" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p'
}

# The option ($1) naming each public header folder of PREFIX ($2). The dial's
# interface is built on the platform's classes, so both folders are public
# for both libraries.
header_options() {
    local layer
    for layer in platform dial; do
        printf '%s\n' "$1" "$2/include/rotaview/$layer"
    done
}

# Writes abi/<SONAME>.abi for each library installed in PREFIX ($1), in place
# of the library's earlier baseline, whatever its SONAME. Nothing of the
# build machine goes in: no corpus path, no compilation folder, and source
# locations as file names only, so the same source records the same files.
record() {
    local lib_dir library file soname headers
    lib_dir=$(library_dir "$1") || exit 1
    mapfile -t headers < <(header_options --headers-dir "$1")
    for library in "${libraries[@]}"; do
        file=$(readlink -f "$lib_dir/lib$library.so")
        soname=$(soname_of "$file") || exit 1
        [ -n "$soname" ] || fail "$file has no SONAME"
        rm -f "$root/abi/lib$library.so."*.abi
        "${ROTAVIEW_AS_USER[@]}" "$abidw" "${headers[@]}" --drop-private-types --no-corpus-path --no-comp-dir-path \
            --short-locs --out-file "$root/abi/$soname.abi" "$file" || fail "abidw failed on $file"
        echo "recorded abi/$soname.abi"
    done
}

# Compares the library file $1 (library $2) installed in PREFIX ($3) with its
# baseline, the public headers of PREFIX on both sides: the baseline keeps
# its locations as file names, and abidiff tells public types by the names
# of the header files. Private types are not dropped while reading: the
# baseline holds them as declarations only already, and abidiff 2.2 aborts
# when it drops them from a recorded file. Fails (returns 1) on an
# incompatible change; exits on an error of abidiff.
check_library() {
    local file=$1 library=$2 prefix=$3 soname baseline earlier headers report rc=0
    soname=$(soname_of "$file") || exit 1
    [ -n "$soname" ] || fail "$file has no SONAME"
    baseline=$root/abi/$soname.abi
    if [ ! -f "$baseline" ]; then
        earlier=$(cd "$root/abi" && ls -- "lib$library.so."*.abi 2>/dev/null) ||
            fail "no baseline for $soname in abi/; record one with: bash tools/abi.sh baseline"
        echo "$soname: a new SONAME, not compared with the baseline $earlier;" \
            "record the new baseline with: bash tools/abi.sh baseline"
        return 0
    fi
    # abidiff 2.2 reads a cut-off file as an empty one and passes it.
    if [[ $(head -n 1 "$baseline") != *" soname='$soname'"* || $(tail -n 1 "$baseline") != "</abi-corpus>" ]]; then
        fail "abi/$soname.abi is not a whole recording of $soname"
    fi
    mapfile -t headers < <(header_options --hd1 "$prefix"; header_options --hd2 "$prefix")
    report=$("$abidiff" "${headers[@]}" "$baseline" "$file" 2>&1) || rc=$?
    # abidiff's exit status is a set of bits: 1 error, 2 usage error,
    # 4 an ABI change, 8 an incompatible ABI change. More is a crash.
    if ((rc & 3 || rc > 15)); then
        printf '%s\n' "$report" >&2
        fail "abidiff could not compare $soname with abi/$soname.abi (exit status $rc)"
    fi
    if ((rc & 8)); then
        printf '%s\n' "$report"
        echo "$soname: INCOMPATIBLE with abi/$soname.abi"
        return 1
    fi
    if ((rc & 4)); then
        printf '%s\n' "$report"
        if ! only_additions "$baseline" "$file" "${headers[@]}"; then
            echo "$soname: INCOMPATIBLE with abi/$soname.abi: a public type or function changed, not only added"
            return 1
        fi
        echo "$soname: functions or variables added against abi/$soname.abi, nothing else changed"
    else
        echo "$soname: the same as abi/$soname.abi"
    fi
}

# Whether the baseline $1 and the library $2 differ in added functions and
# variables only: abidiff, given the header options that follow, reports no
# change once it leaves the added symbols out.
only_additions() {
    local baseline=$1 file=$2 rc=0
    shift 2
    "$abidiff" "$@" --no-added-syms "$baseline" "$file" >/dev/null 2>&1 || rc=$?
    ((rc == 0))
}

# Checks every library installed in PREFIX ($1).
check() {
    local lib_dir library broken=0
    lib_dir=$(library_dir "$1") || exit 1
    for library in "${libraries[@]}"; do
        check_library "$(readlink -f "$lib_dir/lib$library.so")" "$library" "$1" || broken=1
    done
    [ $broken -eq 0 ] || fail "an incompatible ABI change; a release that makes one raises the major version"
}

case $command in
baseline)
    # The baseline is recorded from the build that the check meets: the
    # consumer test's shared installation, which also proves it works.
    cd "$root"
    source tools/packages.sh
    rotaview_install_packages "${ROTAVIEW_BUILD_PACKAGES[@]}" "${ROTAVIEW_TEST_PACKAGES[@]}"
    "${ROTAVIEW_AS_USER[@]}" tests/consumer/consumer_test.sh installed-shared "$root" "$root/build/abi"
    record "$root/build/abi/prefix"
    ;;
record)
    [ $# -eq 2 ] || fail "usage: tools/abi.sh record PREFIX"
    record "$2"
    ;;
check)
    [ $# -eq 2 ] || fail "usage: tools/abi.sh check PREFIX"
    check "$2"
    ;;
*)
    fail "usage: tools/abi.sh baseline | tools/abi.sh record PREFIX | tools/abi.sh check PREFIX"
    ;;
esac
