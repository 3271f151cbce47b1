#!/usr/bin/env bash
# Start-up of rotaview against the same window built from stock Qt widgets
# and against a bare QDial window, watched from outside by the probe: time
# until the window is mapped and peak resident memory.
# Runs on the X server in DISPLAY, which should have no window manager.
#
#   bench/startup.sh PROBE ROTAVIEW STOCK_PROGRAM ROUNDS OUT_JSON
#
# STOCK_PROGRAM shows the stock-Qt window, and with --bare the QDial window.
# One untimed start of each comes first, so all find the same warm file and
# font caches; then they take turns, in an order rotated every round.
set -euo pipefail
probe=$1
rotaview=$2
stock=$3
rounds=$4
out=$5

export QT_QPA_PLATFORM=xcb
# Long enough for the first paint to be done before the peak is read.
settle_ms=500

run() {
    case $1 in
    rotaview) "$probe" Form1 "$settle_ms" "$rotaview" ;;
    stock) "$probe" Form1 "$settle_ms" "$stock" ;;
    qdial) "$probe" QDialWindow "$settle_ms" "$stock" --bare ;;
    esac
}

programs=(rotaview stock qdial)
for program in "${programs[@]}"; do run "$program" >/dev/null; done

declare -A runs=([rotaview]="" [stock]="" [qdial]="")
for round in $(seq "$rounds"); do
    shift_by=$((round % ${#programs[@]}))
    order=("${programs[@]:shift_by}" "${programs[@]:0:shift_by}")
    for program in "${order[@]}"; do
        result=$(run "$program")
        echo "start-up $round/$rounds $program: $result"
        runs[$program]+="${runs[$program]:+,}$result"
    done
done

printf '{"rounds": %d, "rotaview": [%s], "stock": [%s], "qdial": [%s]}\n' \
    "$rounds" "${runs[rotaview]}" "${runs[stock]}" "${runs[qdial]}" >"$out"
