#!/usr/bin/env bash
# Consoles of many dials, ours against QDial, each run in a process of its
# own on the offscreen platform: 100 and 1,000 dials of 53 × 53 at 1× and 300
# dials of 80 × 80 at 2× (QT_SCALE_FACTOR=2); ours also with a value arc on
# every dial (ours-arc), and a console of plain QWidgets that draw nothing
# (bare), the floor every kind stands on. The kinds take turns, in an order turned round
# every round, so a drift of the machine's load hits each.
# Then, unless CALLGRIND is 0 or valgrind is missing, each kind runs once
# more under callgrind, which counts the instructions of the timed part alone
# (MeasureConsole in bench/console_window.cpp): a figure the machine's load
# does not move, to read beside the wall-clock times.
#
#   bench/console.sh CONSOLE_PROGRAM ROUNDS OUT_JSON [CALLGRIND]
#
# OUT_JSON gets {"rounds": R, "consoles": [{"count", "side", "scale", "ours":
# [...], "ours_arc": [...], "qdial": [...], "bare": [...], "ours_ir": N, "qdial_ir": N}, ...]}, each run being
# what the program printed; an instruction count is null when not measured.
set -euo pipefail
program=$1
rounds=$2
out=$3
callgrind=${4:-1}
if [[ $callgrind != 0 ]] && ! command -v valgrind >/dev/null; then
    echo "console: valgrind is missing, so no instruction counts" >&2
    callgrind=0
fi

export QT_QPA_PLATFORM=offscreen
consoles=("100 53 1" "1000 53 1" "300 80 2")

run() {
    local kind=$1 count=$2 side=$3 scale=$4
    QT_SCALE_FACTOR=$scale "$program" "$kind" "$count" "$side"
}

# Prints the instructions of one run's timed part, or null.
instructions() {
    local kind=$1 count=$2 side=$3 scale=$4 file
    if [[ $callgrind == 0 ]]; then
        echo null
        return
    fi
    file=$(mktemp)
    QT_SCALE_FACTOR=$scale valgrind --tool=callgrind --toggle-collect='*MeasureConsole*' \
        --callgrind-out-file="$file" "$program" "$kind" "$count" "$side" >/dev/null 2>&1 || true
    sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$file" | grep . || echo null
    rm -f "$file"
}

entries=()
for console in "${consoles[@]}"; do
    read -r count side scale <<<"$console"
    ours=""
    ours_arc=""
    qdial=""
    bare=""
    for round in $(seq "$rounds"); do
        order=(ours ours-arc qdial bare)
        ((round % 3 == 2)) && order=(qdial bare ours ours-arc)
        ((round % 3 == 0)) && order=(bare ours-arc qdial ours)
        for kind in "${order[@]}"; do
            result=$(run "$kind" "$count" "$side" "$scale")
            echo "console $count × ${side}px at ${scale}×, round $round/$rounds, $kind: $result"
            case $kind in
            ours) ours+="${ours:+,}$result" ;;
            ours-arc) ours_arc+="${ours_arc:+,}$result" ;;
            bare) bare+="${bare:+,}$result" ;;
            *) qdial+="${qdial:+,}$result" ;;
            esac
        done
    done
    ours_ir=$(instructions ours "$count" "$side" "$scale")
    qdial_ir=$(instructions qdial "$count" "$side" "$scale")
    echo "console $count × ${side}px at ${scale}×, instructions (callgrind): ours $ours_ir, qdial $qdial_ir"
    entries+=("{\"count\": $count, \"side\": $side, \"scale\": $scale, \"ours\": [$ours], \"ours_arc\": [$ours_arc], \"qdial\": [$qdial], \"bare\": [$bare], \"ours_ir\": $ours_ir, \"qdial_ir\": $qdial_ir}")
done

(
    IFS=,
    printf '{"rounds": %d, "consoles": [%s]}\n' "$rounds" "${entries[*]}"
) >"$out"
