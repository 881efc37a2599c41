#!/usr/bin/env python3
"""Writes bench/results.md: one table of every figure `make bench` measures.

    write_results.py BENCH_JSON INSTRUCTIONS_TSV SIDE_BY_SIDE_DIR [WINDOW_TSV] > bench/results.md

BENCH_JSON is Google Benchmark's --benchmark_out (with repetitions: the medians
are taken), INSTRUCTIONS_TSV what bench/frame_instructions.sh prints, and
SIDE_BY_SIDE_DIR a folder where side-by-side scripts leave their rows (files
*.md, table rows of "| figure | ours | peer | ratio | budget |"); a missing or
empty folder leaves the save comparison marked as still to come. WINDOW_TSV holds
rows "figure<TAB>value<TAB>budget[<TAB>unit]" (unit %, unless given) of the game
measured whole (several runs of each figure: their median is shown), from
bench/idle_cpu.sh and bench/memory.sh.
"""
import datetime
import json
import os
import statistics
import subprocess
import sys

FRAME_BUDGET = 10_000_000  # instructions of a steady frame on the software renderer
SCREENS = ["start", "tutorial", "main", "cuisine", "question"]
CONTENT = ["1", "4", "16"]


def number(v):
    if float(v).is_integer():
        return f"{int(v):,}"
    if v >= 100:
        return f"{v:,.0f}"
    if v >= 10:
        return f"{v:.1f}"
    return f"{v:.2f}"


def medians(path):
    """Median of each benchmark: its time, unit, counters and label."""
    with open(path) as f:
        data = json.load(f)
    rows = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        if b.get("run_type") != "aggregate" and name in rows:
            continue  # a single run without repetitions: the first one
        rows[name] = b
    return data.get("context", {}), rows


KNOWN_FIELDS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
                "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}


def shown_name(name):
    """The benchmark's name without Google Benchmark's run options."""
    return "/".join(part for part in name.split("/") if part != "real_time" and not part.startswith("min_time:"))


def benchmark_table(rows):
    out = ["| benchmark | median | budget | within | also |", "|---|---|---|---|---|"]
    for name, b in rows.items():
        unit = b.get("time_unit", "ns")
        name = shown_name(name)
        if b.get("error_occurred"):
            out.append(f"| `{name}` | failed: {b.get('error_message', '')} | | | |")
            continue
        time = b["real_time"]
        budget = b.get("budget")
        within = "—" if budget is None else ("yes" if time <= budget else "**no**")
        counters = [f"{k} {number(v)}" for k, v in b.items()
                    if k not in KNOWN_FIELDS and k != "budget" and isinstance(v, (int, float))]
        if b.get("label"):
            counters.insert(0, b["label"])
        budget_text = "—" if budget is None else f"{number(budget)} {unit}"
        out.append(f"| `{name}` | {number(time)} {unit} | {budget_text} | {within} | {', '.join(counters)} |")
    return out


def instruction_table(path):
    counts = {}
    with open(path) as f:
        next(f, None)
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 4:
                counts[(parts[0], parts[1])] = (int(parts[2]), parts[3])
    out = ["| screen | content ×1 | ×4 | ×16 | budget | within |", "|---|---|---|---|---|---|"]
    for screen in SCREENS:
        cells = [counts.get((screen, c)) for c in CONTENT]
        if not any(cells):
            continue
        text = [f"{c[0]:,}" if c else "—" for c in cells]
        within = "yes" if all(c and c[0] <= FRAME_BUDGET for c in cells) else "**no**"
        out.append(f"| {screen} | {' | '.join(text)} | {FRAME_BUDGET:,} | {within} |")
    objects = [counts.get(("main", c)) for c in CONTENT]
    if all(objects):
        out.append("")
        out.append("Objects in the scene with the content ×1, ×4, ×16: " +
                   ", ".join(f"{int(o[1]):,}" for o in objects) + ".")
    return out


def scaling_table(rows):
    """Save and load with the content multiplied: each grows no faster than the bytes saved."""
    figures = [("durable SaveGame", "BM_SaveGame/durable:1/content:{}"),
               ("SaveGame without fsync", "BM_SaveGame/durable:0/content:{}"),
               ("LoadGame", "BM_LoadGame/content:{}")]
    out = ["| figure | content ×1 | ×4 | ×16 | time ×4/×1, ×16/×1 | bytes ×4/×1, ×16/×1 | at most linear |",
           "|---|---|---|---|---|---|---|"]
    found = False
    for title, pattern in figures:
        runs = []
        for c in CONTENT:
            b = next((b for name, b in rows.items() if shown_name(name) == pattern.format(c)), None)
            runs.append(b)
        if not all(runs) or any(b.get("error_occurred") for b in runs):
            continue
        found = True
        times = [b["real_time"] for b in runs]
        sizes = [b.get("bytes", 0) for b in runs]
        unit = runs[0].get("time_unit", "ns")
        files = [b.get("files", 0) for b in runs]
        cells = [f"{number(t)} {unit} ({number(round(n / 1024))} KiB, {number(k)} files)"
                 for t, n, k in zip(times, sizes, files)]
        time_growth = [times[i] / times[0] for i in (1, 2)]
        byte_growth = [sizes[i] / sizes[0] if sizes[0] else 0 for i in (1, 2)]
        linear = all(t <= b for t, b in zip(time_growth, byte_growth))
        out.append(f"| {title} | {' | '.join(cells)} | {time_growth[0]:.2f}, {time_growth[1]:.2f} | "
                   f"{byte_growth[0]:.2f}, {byte_growth[1]:.2f} | {'yes' if linear else '**no**'} |")
    return out if found else []


def side_by_side(folder):
    rows = []
    if folder and os.path.isdir(folder):
        for name in sorted(os.listdir(folder)):
            if name.endswith(".md"):
                with open(os.path.join(folder, name)) as f:
                    rows += [line.rstrip("\n") for line in f if line.startswith("|")]
    out = ["<!-- side-by-side: rows come from the scripts that `make bench` runs (bench/*_side_by_side.sh) -->",
           "| figure | ours (median) | peer (median) | ratio | budget |", "|---|---|---|---|---|"]
    if rows:
        out += rows
    else:
        out.append("| durable saving moment after one played dish against the peer's durable save | "
                   "*to come* | *to come* | *to come* | at most 0.3 |")
        out.append("")
        out.append("**Not measured:** no side-by-side script left its rows (bench/*_side_by_side.sh).")
    return out


def window_table(path):
    """Medians of the window game's figures, each beside its budget."""
    runs = {}
    try:
        with open(path) as f:
            for line in f:
                parts = line.rstrip("\n").split("\t")
                if len(parts) == 3:
                    parts.append("%")
                if len(parts) == 4:
                    runs.setdefault(parts[0], ([], parts[2], parts[3]))[0].append(float(parts[1]))
    except OSError:
        pass
    if not runs:
        return ["**Not measured:** bench/idle_cpu.sh left no rows."]
    out = ["| figure | median | runs | budget | within |", "|---|---|---|---|---|"]
    for figure, (values, budget, unit) in runs.items():
        values.sort()
        median = statistics.median(values)
        within = "—" if budget == "-" else ("yes" if median <= float(budget) else "**no**")
        out.append(f"| {figure} | {median:.2f} {unit} | {', '.join(f'{v:.2f}' for v in values)} | "
                   f"{'—' if budget == '-' else budget + ' ' + unit} | {within} |")
    return out


def main():
    bench_json, instructions, folder = sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else ""
    window = sys.argv[4] if len(sys.argv) > 4 else ""
    context, rows = medians(bench_json)
    try:
        commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True, text=True,
                                cwd=os.path.dirname(os.path.abspath(__file__))).stdout.strip()
    except OSError:
        commit = ""
    when = datetime.date.today().isoformat()
    cpus = context.get("num_cpus", "?")
    reps = next((b.get("repetitions") for b in rows.values() if b.get("repetitions")), 1)
    lines = [
        "# Benchmark results",
        "",
        f"Written by `make bench` on {when}" + (f" at {commit}" if commit else "") +
        f", on a machine of {cpus} CPUs shared with others: times are medians of {reps} runs and noisy;"
        " instruction counts (callgrind) do not depend on the load. Compare ratios taken in one run.",
        "",
        "## A steady frame on SDL's software renderer: instructions (callgrind)",
        "",
        "The whole game drawn every frame as a window without a GPU draws it (bench/software_game.h), "
        "with the content multiplied by 1, 4 and 16 (each cuisine's questions repeated).",
        "",
    ]
    lines += instruction_table(instructions)
    lines += ["", "## The whole game: an idle window's share of a core, and resident memory", "",
              "The game in a window under Xvfb on SDL's software renderer, with no sound device, while the player "
              "does nothing: CPU time over 20 s on each screen (bench/idle_cpu.sh); and the resident memory of "
              "ten minutes of scripted play (every cuisine opened and each of its dishes shown, over and over), "
              "its peak and at the end, in a window and headless (bench/memory.sh, cq-memory). Several runs each.", ""]
    lines += window_table(window)
    lines += ["", "## Google Benchmark medians", "",
              "Steady frames (`BM_SteadyFrame`) have their budget in instructions, in the table above; "
              "allocs/frame and layouts/frame must be 0 where they are counted.", ""]
    lines += benchmark_table(rows)
    lines += ["", "## Saves, side by side with the peer", "",
              "The peer (../shared/peers/save_peer.cs, run with Mono) rewrites all 13 files in place at each save "
              "and flushes them, not atomically; the game's saving moment replaces atomically only the files whose "
              "bytes changed: after one played dish the player record and that cuisine's questions "
              "(bench/save_side_by_side.py, on a tmpfs and on the disk).", ""]
    lines += side_by_side(folder)
    scaling = scaling_table(rows)
    if scaling:
        lines += ["", "## Save and load with the content ×1, ×4, ×16", "",
                  "Google Benchmark medians of `BM_SaveGame` and `BM_LoadGame` with 11, 44 and 176 cuisines of "
                  "fixture questions, each in its own file; a figure grows at most linearly when its time grows "
                  "by no more than the bytes saved.", ""]
        lines += scaling
    print("\n".join(lines))


if __name__ == "__main__":
    main()
