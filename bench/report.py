#!/usr/bin/env python3
"""Prints the goals table from the benchmark results.

    report.py DIAL_JSON FULL_RANGE_JSON FULL_RANGE_EXIT STARTUP_JSON CONSOLE_JSON

DIAL_JSON and FULL_RANGE_JSON are Google Benchmark's JSON output of the two
runs of rotaview_bench, FULL_RANGE_EXIT the exit status of the second (a
crash there is a failed goal, not a broken report), STARTUP_JSON what
bench/startup.sh wrote, CONSOLE_JSON what bench/console.sh wrote. Each figure is the median of its repetitions'
wall-clock times; the consoles' rows add the interquartile range of their rounds and callgrind's instruction
counts. Rows against a reference carry no goal and are not counted.
"""

import json
import re
import statistics
import sys


def load_benchmarks(path):
    """Name -> {"times": [...], "counters": [...], "error": str or None}."""
    try:
        with open(path) as file:
            data = json.load(file)
    except (OSError, ValueError):
        return None
    runs = {}
    for run in data.get("benchmarks", []):
        if run.get("run_type") != "iteration":
            continue
        name = re.sub(r"/(iterations|repeats):\d+", "", run.get("run_name", run["name"]))
        entry = runs.setdefault(name, {"times": [], "counters": [], "error": None, "unit": run.get("time_unit", "ns")})
        if run.get("error_occurred"):
            entry["error"] = run.get("error_message", "failed")
            continue
        entry["times"].append(run["real_time"])
        entry["counters"].append(run)
    return runs


# The looks beyond the classic dial, by their benchmarks' prefix: two
# filmstrips, one of a knob whose pointer turns from frame to frame and one
# whose every frame is a disc of another colour, so every change of frame
# changes every pixel of the disc.
LOOKS = (("arc", "a value arc"), ("flat", "the flat face"), ("knobstrip", "a filmstrip skin of a knob"),
         ("filmstrip", "a filmstrip skin of coloured discs"), ("svg", "an SVG skin"))

TO_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def median_seconds(runs, name):
    """(seconds, None) or (None, reason)."""
    if runs is None:
        return None, "no results"
    entry = runs.get(name)
    if entry is None:
        return None, "not run"
    if entry["error"]:
        return None, entry["error"]
    if not entry["times"]:
        return None, "no timing"
    return statistics.median(entry["times"]) * TO_SECONDS[entry["unit"]], None


def fmt_time(seconds):
    if seconds is None:
        return "-"
    if seconds >= 1:
        return f"{seconds:.2f} s"
    if seconds >= 1e-3:
        return f"{seconds * 1e3:.2f} ms"
    return f"{seconds * 1e6:.1f} µs"


def fmt_ratio(ratio):
    return f"{ratio:.3f}" if ratio < 10 else f"{ratio:,.0f}" if ratio >= 1000 else f"{ratio:.1f}"


def over(value, goal):
    """How far a value lies above its goal, in words."""
    factor = value / goal
    if factor < 2:
        return f"{(factor - 1) * 100:.1f}% over"
    return f"{factor:.1f}× the goal" if factor < 100 else f"{factor:,.0f}× the goal"


class Table:
    def __init__(self):
        self.rows = []
        self.met = 0
        self.total = 0

    def ratio_row(self, measure, ours, base, goal, ours_label=None, base_label=None, spread=None):
        """A row whose goal is ours ÷ base ≤ goal; with goal None, a reference row that is not counted.

        spread, when given, is the (low, high) range of the ratios of runs taken side by side: it is shown
        beside the ratio, and the verdict says when it straddles the goal.
        """
        (a, why_a), (b, why_b) = ours, base
        counted = goal is not None
        self.total += counted
        goal_text = f"≤ {goal:g}" if counted else "-"
        failed = "FAIL: " if counted else "reference: "
        if a is None or b is None:
            self.rows.append((measure, fmt_time(a), fmt_time(b), "-", goal_text, failed + (why_a or why_b)))
            return
        ratio = a / b
        if not counted:
            verdict = "reference"
        elif ratio <= goal:
            self.met += 1
            verdict = "pass"
        else:
            verdict = f"FAIL: {over(ratio, goal)}"
        ratio_text = fmt_ratio(ratio)
        if spread is not None:
            ratio_text += f" ({spread[0]:.2f}–{spread[1]:.2f})"
            if counted and spread[0] <= goal < spread[1]:
                verdict += "; unsteady: the runs' ratios straddle the goal"
        self.rows.append((measure, ours_label or fmt_time(a), base_label or fmt_time(b), ratio_text, goal_text,
                          verdict))

    def plain_row(self, measure, ours, base, ratio, goal, ok, verdict=None):
        self.total += 1
        self.met += ok
        self.rows.append((measure, ours, base, ratio, goal, verdict or ("pass" if ok else "FAIL")))

    def print(self):
        header = ("measure", "ours", "baseline", "ratio", "goal", "result")
        widths = [max(len(str(row[i])) for row in self.rows + [header]) for i in range(len(header))]
        line = lambda row: "| " + " | ".join(str(c).ljust(w) for c, w in zip(row, widths)) + " |"
        print(line(header))
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for row in self.rows:
            print(line(row))
        print(f"\n{self.met} of {self.total} goals met.")


def full_range_row(table, runs, exit_status):
    measure = "full 32-bit range, Frequency 1"
    goal = "< 50 ms each; peak RSS +< 16 MiB"
    if exit_status != 0 and not runs:
        table.plain_row(measure, "-", "-", "-", goal, False, f"FAIL: the run crashed (exit status {exit_status})")
        return
    rebuild, why_rebuild = median_seconds(runs, "full_range/rebuild")
    redraw, why_redraw = median_seconds(runs, "full_range/redraw")
    if rebuild is None or redraw is None:
        reason = why_rebuild or why_redraw
        if exit_status != 0:
            reason = f"the run crashed (exit status {exit_status}); {reason}"
        table.plain_row(measure, "-", "-", "-", goal, False, "FAIL: " + reason)
        return
    growth = max(c.get("peak_rss_growth_MiB", 0.0) for name in ("full_range/rebuild", "full_range/redraw")
                 for c in runs[name]["counters"])
    first = max(c.get("first_build_ms", 0.0) for c in runs["full_range/rebuild"]["counters"]) / 1e3
    slowest = max(rebuild, redraw, first)
    ok = slowest < 0.050 and growth < 16 and exit_status == 0
    ours = f"rebuild {fmt_time(rebuild)} (first {fmt_time(first)}), redraw {fmt_time(redraw)}, +{growth:.1f} MiB"
    table.plain_row(measure, ours, "-", "-", goal, ok)


def startup_rows(table, path):
    try:
        with open(path) as file:
            data = json.load(file)
        ours, stock, bare = data["rotaview"], data["stock"], data["qdial"]
    except (OSError, ValueError, KeyError):
        ours = stock = bare = None
    if not ours or not stock:
        for measure, goal in (("start-up time", "≤ 1.05"), ("start-up peak memory", "≤ 1")):
            table.plain_row(measure, "-", "-", "-", goal, False, "FAIL: no start-up results")
        return
    median = lambda runs, key: statistics.median(run[key] for run in runs)
    seconds = lambda runs: (median(runs, "shown_ms") / 1e3, None)
    kib = lambda runs: (median(runs, "maxrss_kib"), None)
    mib = lambda runs: f"{median(runs, 'maxrss_kib') / 1024:.1f} MiB"
    table.ratio_row(f"start-up time, rotaview ÷ stock-Qt window (median of {len(ours)})",
                    seconds(ours), seconds(stock), 1.05)
    table.ratio_row("start-up peak memory, rotaview ÷ stock-Qt window", kib(ours), kib(stock), 1.0,
                    mib(ours), mib(stock))
    if not bare:
        return
    table.ratio_row("start-up time, rotaview ÷ bare QDial window", seconds(ours), seconds(bare), None)
    table.ratio_row("start-up peak memory, rotaview ÷ bare QDial window", kib(ours), kib(bare), None,
                    mib(ours), mib(bare))


def quartiles(values):
    """(first quartile, third quartile) of the values, the spread the table shows."""
    if len(values) < 2:
        return values[0], values[0]
    first, _, third = statistics.quantiles(values, n=4, method="inclusive")
    return first, third


def fmt_spread_ms(values):
    """The median of times in milliseconds with their interquartile range, e.g. "3.48 ms (3.40–3.61)"."""
    low, high = quartiles(values)
    return f"{statistics.median(values):.2f} ms ({low:.2f}–{high:.2f})"


def fmt_instructions(count):
    return f"{count / 1e6:,.1f} M"


def console_start_up(table, name, ours, qdial):
    """The start-up row: medians with their interquartile ranges, and the range of the rounds' own ratios.

    Each round runs ours and QDial side by side, so the ratio of a round sees one state of the machine;
    when the middle half of those ratios straddles the goal, the verdict says so.
    """
    times = lambda runs: [run["startup_ms"] for run in runs]
    median = lambda runs: (statistics.median(times(runs)) / 1e3, None) if runs else (None, "no runs")
    measure = f"console start-up, {name}, ours ÷ QDial (median of {len(ours)}, interquartile range)"
    if not ours or not qdial:
        table.ratio_row(measure, median(ours), median(qdial), 0.5)
        return
    rounds = [a / b for a, b in zip(times(ours), times(qdial))]
    table.ratio_row(measure, median(ours), median(qdial), 0.5, fmt_spread_ms(times(ours)),
                    fmt_spread_ms(times(qdial)), quartiles(rounds))


def above_floor_rows(table, name, ours, qdial, bare):
    """Reference rows: start-up and memory per dial above the bare widgets' console, ours ÷ QDial.

    The bare console is the floor every kind pays for being painted widgets in a window; what is left
    above it is what the dial itself costs.
    """
    if not (ours and qdial and bare):
        return
    floor = {key: statistics.median(run[key] for run in bare) for key in ("startup_ms", "kib_per_dial")}
    for key, what, unit, scale in (("startup_ms", "start-up", "ms", 1e-3), ("kib_per_dial", "memory per dial", "KiB", 1)):
        above = [statistics.median(run[key] for run in runs) - floor[key] for runs in (ours, qdial)]
        labels = [f"{value:.2f} {unit}" for value in above]
        table.ratio_row(f"console {what}, {name}, above a bare widget's ({floor[key]:.2f} {unit}), ours ÷ QDial",
                        (above[0] * scale, None), (above[1] * scale, None), None, *labels)


def console_rows(table, path):
    """Start-up and memory per dial of each console, ours ÷ QDial, medians of the rounds; instructions for reference."""
    try:
        with open(path) as file:
            consoles = json.load(file)["consoles"]
    except (OSError, ValueError, KeyError):
        consoles = None
    if not consoles:
        for measure, goal in (("console start-up", "≤ 0.5"), ("console memory per dial", "≤ 1")):
            table.plain_row(measure, "-", "-", "-", goal, False, "FAIL: no console results")
        return
    def median(runs, key, scale=1.0):
        return (statistics.median(run[key] for run in runs) * scale, None) if runs else (None, "no runs")

    for console in consoles:
        name = f"{console['count']:,} dials of {console['side']}×{console['side']} at {console['scale']}×"
        ours, qdial = console.get("ours") or [], console.get("qdial") or []
        console_start_up(table, name, ours, qdial)
        ours_ir, qdial_ir = console.get("ours_ir"), console.get("qdial_ir")
        if ours_ir and qdial_ir:
            table.ratio_row(f"console instructions, {name}, ours ÷ QDial (callgrind)", (ours_ir, None),
                            (qdial_ir, None), None, fmt_instructions(ours_ir), fmt_instructions(qdial_ir))
        label = lambda runs: f"{median(runs, 'kib_per_dial')[0]:.1f} KiB" if runs else None
        table.ratio_row(f"console memory per dial, {name}, ours ÷ QDial", median(ours, "kib_per_dial"),
                        median(qdial, "kib_per_dial"), 1.0, label(ours), label(qdial))
        above_floor_rows(table, name, ours, qdial, console.get("bare") or [])
        # The same console with a value arc on every dial keeps the console's goals.
        arc = console.get("ours_arc") or []
        console_start_up(table, name + ", a value arc on every dial", arc, qdial)
        table.ratio_row(f"console memory per dial, {name}, a value arc on every dial, ours ÷ QDial",
                        median(arc, "kib_per_dial"), median(qdial, "kib_per_dial"), 1.0, label(arc), label(qdial))


def detail(runs, family, counts):
    cells = []
    for count in counts:
        seconds, why = median_seconds(runs, f"{family}/{count}")
        cells.append(f"{count}: {fmt_time(seconds) if seconds is not None else why}")
    return ", ".join(cells)


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    dial = load_benchmarks(sys.argv[1])
    full_range = load_benchmarks(sys.argv[2])
    full_range_exit = int(sys.argv[3])

    table = Table()
    for side in (53, 300):
        ours = median_seconds(dial, f"value_change/ours/{side}")
        table.ratio_row(f"value change → pixels, {side}×{side}, ours ÷ floor",
                        ours, median_seconds(dial, f"value_change/floor/{side}"), 1.3)
        table.ratio_row(f"value change → pixels, {side}×{side}, ours ÷ QDial",
                        ours, median_seconds(dial, f"value_change/qdial/{side}"), 0.2)
    # A notch steps as an arrow key does, and both come through Qt's event
    # delivery, so the two should cost the same; a tenth is within the noise
    # of these runs. The bare change of value is there for reference.
    for side in (53, 300):
        wheel = median_seconds(dial, f"wheel_notch/ours/{side}")
        table.ratio_row(f"a wheel notch → pixels, {side}×{side}, ours ÷ our key step", wheel,
                        median_seconds(dial, f"key_step/ours/{side}"), 1.1)
        table.ratio_row(f"a wheel notch → pixels, {side}×{side}, ours ÷ our value change", wheel,
                        median_seconds(dial, f"value_change/ours/{side}"), None)
    # The skewed conversions are a few powers in extended precision beside
    # the whole paint of the pointer.
    for side in (53, 300):
        table.ratio_row(f"value change → pixels, skewed ÷ unskewed, {side}×{side}",
                        median_seconds(dial, f"skewed_value_change/ours/{side}"),
                        median_seconds(dial, f"value_change/ours/{side}"), 1.1)
    # A look beyond the classic one redraws its arc or its skin with the
    # pointer; it may cost half as much again as the classic dial, and stays
    # below QDial's change.
    for look, name in LOOKS:
        for side in (53, 300):
            changed = median_seconds(dial, f"{look}_value_change/ours/{side}")
            table.ratio_row(f"value change → pixels, {name} ÷ classic, {side}×{side}", changed,
                            median_seconds(dial, f"value_change/ours/{side}"), 1.5)
            table.ratio_row(f"value change → pixels, {name} ÷ QDial, {side}×{side}", changed,
                            median_seconds(dial, f"value_change/qdial/{side}"), 1.0)
    # A turn through the range, value by value, shows what the skins' kept
    # pictures give when every step asks for a frame or a turn: for
    # reference beside the classic dial's turn.
    for look, name in LOOKS:
        for side in (53, 300):
            table.ratio_row(f"a turn value by value → pixels, {name} ÷ classic, {side}×{side}",
                            median_seconds(dial, f"{look}_turn/ours/{side}"),
                            median_seconds(dial, f"turn/ours/{side}"), None)
    for side in (53, 300):
        table.ratio_row(f"full paint, classic, {side}×{side}, ours ÷ QDial",
                        median_seconds(dial, f"full_paint_classic/ours/{side}"),
                        median_seconds(dial, f"full_paint_classic/qdial/{side}"), 0.5)
    for side in (53, 300):
        table.ratio_row(f"full paint, themed, {side}×{side}, ours ÷ QDial",
                        median_seconds(dial, f"full_paint_themed/ours/{side}"),
                        median_seconds(dial, f"full_paint_themed/qdial/{side}"), 1.0)
    table.ratio_row("tick rebuild, 10^7 ÷ 10^3 ticks",
                    median_seconds(dial, "tick_rebuild/1e7"), median_seconds(dial, "tick_rebuild/1e3"), 2)
    table.ratio_row("face redraw, 10^7 ÷ 12 ticks",
                    median_seconds(dial, "face_redraw/1e7"), median_seconds(dial, "face_redraw/12"), 1.5)
    full_range_row(table, full_range, full_range_exit)
    startup_rows(table, sys.argv[4])
    console_rows(table, sys.argv[5])
    table.print()
    print("\nOurs is the main window's dial (range -30..1000 at 500, a tick every 100, button edge 20, pointer size 40);"
          "\nQDial has the same range, value and style, with a notch every 100; the floor is a widget of the same size"
          "\nwhose paint copies one 12×12 rectangle from an image. The stock-Qt window is the main window built from"
          "\nQDial, QRadioButtons, QSlider and QPlainTextEdit with the same texts; the bare QDial window shows one QDial"
          "\nand no text. In-process figures are medians of wall-clock times on the offscreen platform; start-up"
          "\nfigures are medians on Xvfb. A console is a window of many dials of one size in a grid, ours"
          "\n(SetParams(i % 100, 0, 100)) or QDial (0..100 at i % 100, notches shown), timed in a process of its own"
          "\nfrom the first new until it is shown and every dial painted once; memory is the growth of resident"
          "\nmemory over that time, per dial. Its figures are medians of the rounds on the offscreen platform, with"
          "\nthe interquartile range of the times and of the rounds' own ratios (ours and QDial run side by side in"
          "\neach round) in brackets; its instructions are callgrind's count of the timed part of one run of each."
          "\nA key step is an Up or Down key event and a wheel notch a wheel event of"
          "\n120 sent to our dial (WheelPolicy wpAlways, SmallChange 100): each makes the same change of value.")

    print("\nTick rebuild: " + detail(dial, "tick_rebuild", ("1e3", "1e5", "1e6", "1e7")))
    print("Face redraw:  " + detail(dial, "face_redraw", ("12", "1e3", "1e5", "1e6", "1e7")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
