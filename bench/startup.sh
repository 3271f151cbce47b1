#!/usr/bin/env bash
# Start-up of rotaview against the minimal QDial program, watched from outside
# by the probe: time until the window is mapped and peak resident memory.
# Runs on the X server in DISPLAY, which should have no window manager.
#
#   bench/startup.sh PROBE ROTAVIEW QDIAL_PROGRAM ROUNDS OUT_JSON
#
# One untimed start of each comes first, so both find the same warm file and
# font caches; then the two alternate, in swapped order every other round.
set -euo pipefail
probe=$1
rotaview=$2
qdial=$3
rounds=$4
out=$5

export QT_QPA_PLATFORM=xcb
# Long enough for the first paint to be done before the peak is read.
settle_ms=500

run() {
    case $1 in
    rotaview) "$probe" Form1 "$settle_ms" "$rotaview" ;;
    qdial) "$probe" QDialWindow "$settle_ms" "$qdial" ;;
    esac
}

run rotaview >/dev/null
run qdial >/dev/null

rotaview_runs=()
qdial_runs=()
for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then order=(rotaview qdial); else order=(qdial rotaview); fi
    for program in "${order[@]}"; do
        result=$(run "$program")
        echo "start-up $round/$rounds $program: $result"
        if [ "$program" = rotaview ]; then rotaview_runs+=("$result"); else qdial_runs+=("$result"); fi
    done
done

join() {
    local IFS=,
    echo "$*"
}
printf '{"rounds": %d, "rotaview": [%s], "qdial": [%s]}\n' "$rounds" "$(join "${rotaview_runs[@]}")" "$(join "${qdial_runs[@]}")" >"$out"
