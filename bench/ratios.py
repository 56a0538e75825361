#!/usr/bin/env python3
"""The ratio of each measured work to its baseline, from a run of vantrel_bench or of
vantrel_startup_bench.

    build-release/vantrel_bench --benchmark_repetitions=13 \\
        --benchmark_enable_random_interleaving=true \\
        --benchmark_out=run.json --benchmark_out_format=json
    bench/ratios.py run.json

Each pair is shown with the min and the median real time of its repetitions and the
ratios min/min and median/median.
"""
import json
import statistics
import sys

PAIRS = [
    ("Rewrite/945", "ReadWrite/945"),
    ("Rewrite/100000", "ReadWrite/100000"),
    ("LoadLevelTable/945", "Read/945"),
    ("LoadLevelTable/100000", "Read/100000"),
    ("CreateEpisode/44", "CopyAndSync/44"),
    ("StartVantrel", "StartBareWindow"),
]
SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def times(path):
    """The real times in seconds of every repetition, by benchmark name."""
    with open(path) as f:
        run = json.load(f)
    found = {}
    for b in run["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        name = b.get("run_name", b["name"])
        for suffix in ("/real_time", "/manual_time"):
            name = name.replace(suffix, "")
        found.setdefault(name, []).append(b["real_time"] * SCALE[b.get("time_unit", "ns")])
    return found


def shown(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = times(sys.argv[1])
    print(f"{'work':<24}{'baseline':<20}{'work min/median':<22}{'baseline min/median':<22}ratio min / median")
    for work, base in PAIRS:
        if work not in found or base not in found:
            print(f"{work:<24}{base:<20}(not in the run)")
            continue
        w, b = found[work], found[base]
        wmin, wmed, bmin, bmed = min(w), statistics.median(w), min(b), statistics.median(b)
        print(f"{work:<24}{base:<20}{shown(wmin) + ' / ' + shown(wmed):<22}"
              f"{shown(bmin) + ' / ' + shown(bmed):<22}{wmin / bmin:.2f} / {wmed / bmed:.2f}x"
              f"  (n={len(w)}/{len(b)})")


if __name__ == "__main__":
    main()
