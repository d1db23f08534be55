#!/usr/bin/env python3
"""The scaling plot: InitDone's time against the paths it stores, from Google Benchmark's JSON.

Two panels, one per series of profiles (one library of more and more folders; more and more
libraries of 10 folders each), each with the plug-in on the plain and on the accounted host heap
and the direct enumeration. Both axes are logarithmic, so a line of slope 1 is linear scaling.
Writes an SVG with gnuplot and prints its path.
"""
import argparse
import json
import os
import re
import subprocess
import sys

SIDES = [("plugin-plain", "plug-in, plain heap"), ("plugin-accounted", "plug-in, accounted heap"),
         ("direct", "direct enumeration")]
SERIES = [(r"1x\d+", "one library of n folders"), (r"\d+x10", "n/10 libraries of 10 folders")]
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def runs(json_path):
    """(side, shape) -> (paths, milliseconds) of every InitDone run of the file."""
    with open(json_path) as f:
        data = json.load(f)
    found = {}
    for run in data.get("benchmarks", []):
        if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
            continue
        m = re.match(r"^InitDone/([^/]+)/(\d+x\d+)(?:/|$)", run.get("run_name", run["name"]))
        if not m or "paths" not in run:
            continue
        found[(m.group(1), m.group(2))] = (run["paths"], run["real_time"] * TO_MS[run["time_unit"]])
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("json")
    parser.add_argument("svg")
    args = parser.parse_args()
    found = runs(args.json)
    data_path = os.path.splitext(args.svg)[0] + ".dat"
    with open(data_path, "w") as out:
        for pattern, _ in SERIES:
            for side, _ in SIDES:
                points = sorted(v for (s, shape), v in found.items() if s == side and re.fullmatch(pattern, shape))
                # 1x10 belongs to both series; a series needs two points to be a line.
                if len(points) < 2:
                    sys.exit("plot: too few runs of %s for %s in %s" % (side, pattern, args.json))
                out.write("# %s %s: paths milliseconds\n" % (side, pattern))
                out.writelines("%g %g\n" % point for point in points)
                out.write("\n\n")  # gnuplot's index: one block per series and side, in this order
    script = [
        "set terminal svg size 1100,480 dynamic enhanced font 'sans,12' background '#ffffff'",
        "set output '%s'" % args.svg,
        "set multiplot layout 1,2 title 'InitDone: time against stored paths (log-log)'",
        "set logscale xy",
        "set grid",
        "set key top left",
        "set xlabel 'paths stored'",
        "set ylabel 'ms per InitDone'",
    ]
    index = 0
    for _, title in SERIES:
        plots = []
        for _, label in SIDES:
            plots.append("'%s' index %d with linespoints title '%s'" % (data_path, index, label))
            index += 1
        script += ["set title '%s'" % title, "plot " + ", ".join(plots)]
    script.append("unset multiplot")
    done = subprocess.run(["gnuplot"], input="\n".join(script) + "\n", text=True, stderr=subprocess.PIPE)
    if done.returncode != 0:
        sys.exit("plot: gnuplot failed: %s" % done.stderr)
    print(args.svg)


if __name__ == "__main__":
    main()
