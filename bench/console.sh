#!/usr/bin/env bash
# Consoles of many dials, ours against QDial, each run in a process of its
# own on the offscreen platform: 100 and 1,000 dials of 53 × 53 at 1× and 300
# dials of 80 × 80 at 2× (QT_SCALE_FACTOR=2). The two kinds take turns, in an
# order swapped every round, so a drift of the machine's load hits both.
#
#   bench/console.sh CONSOLE_PROGRAM ROUNDS OUT_JSON
#
# OUT_JSON gets {"rounds": R, "consoles": [{"count", "side", "scale", "ours":
# [...], "qdial": [...]}, ...]}, each run being what the program printed.
set -euo pipefail
program=$1
rounds=$2
out=$3

export QT_QPA_PLATFORM=offscreen
consoles=("100 53 1" "1000 53 1" "300 80 2")

run() {
    local kind=$1 count=$2 side=$3 scale=$4
    QT_SCALE_FACTOR=$scale "$program" "$kind" "$count" "$side"
}

entries=()
for console in "${consoles[@]}"; do
    read -r count side scale <<<"$console"
    ours=""
    qdial=""
    for round in $(seq "$rounds"); do
        order=(ours qdial)
        ((round % 2 == 0)) && order=(qdial ours)
        for kind in "${order[@]}"; do
            result=$(run "$kind" "$count" "$side" "$scale")
            echo "console $count × ${side}px at ${scale}×, round $round/$rounds, $kind: $result"
            if [[ $kind == ours ]]; then ours+="${ours:+,}$result"; else qdial+="${qdial:+,}$result"; fi
        done
    done
    entries+=("{\"count\": $count, \"side\": $side, \"scale\": $scale, \"ours\": [$ours], \"qdial\": [$qdial]}")
done

(
    IFS=,
    printf '{"rounds": %d, "consoles": [%s]}\n' "$rounds" "${entries[*]}"
) >"$out"
