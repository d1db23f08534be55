#!/usr/bin/env python3
"""Instruction counts of the plug-in's own code, under callgrind.

Runs the instruction driver (shell_libraries_instructions) under callgrind once per operation,
with --toggle-collect on the operation's function, so that callgrind counts exactly what runs
inside it (inclusive). The driver runs each operation once before the counts are zeroed, then a
known number of times, and prints the units those runs handled.

A count is split by where the instructions run. From the collected function down, through the
side's own code (src/ for the plug-in, bench/ for a direct baseline) and the runtimes' functions,
every call edge into the host (minihost/) or the shell (emulation/, except its C-runtime stand-ins
crt.cpp and c_heap.cpp) is taken off with its inclusive cost; what is left is the side's own work:
its own code, the C runtime it calls (the stand-ins, memmove, malloc for its scratch table) and,
for a direct baseline, its std::vector and std::u16string. The two owns are not alike: the
plug-in's blocks come from the host heap and its temporary texts from StringAssign (both host),
while the direct side's allocations and copies are its own; so the sides are compared on all/all,
against the floor that the plug-in's host and shell calls set. A call from the host or the shell
back into code of the side, or from a runtime function into the host or the shell where that function
is also called by the host or the shell, would make the split ambiguous; the script then stops
with the reason instead of printing a number.

Each operation runs twice under callgrind, with n and with 2n counted repetitions, and the table
takes the difference of the two files, function by function and edge by edge: the first counted
repetition after callgrind's zeroing leaves some instructions in the functions' own counts that
no call edge holds (a fixed amount, the same for any n), and only the difference is free of it.

Same binary, same input: the same numbers (callgrind counts instructions, not time).

The driver checks every operation before it counts it (the plug-in's paths equal the direct side's,
no protocol fault, nothing left behind) and exits non-zero, saying what differed, when one does not
check out; the script then stops with that line and prints no figure (--fault=NAME passes a
misbehaviour of the plug-in to every run, to see that refusal).
"""
import argparse
import contextlib
import io
import fnmatch
import os
import re
import subprocess
import sys
from collections import defaultdict

# The function callgrind collects in, for each operation of the driver.
PLUGIN_INIT_DONE = "plugin::enumerator::InitDone(*"
PLUGIN_NEXT = "plugin::enumerator::Next(*"
PLUGIN_LOOKUP = "plugin::FindLibraryIdList(*"
DIRECT_INIT_DONE = "bench::DirectCollectAll(*"
DIRECT_NEXT = "bench::CountedBareStep(*"
DIRECT_LOOKUP = "bench::DirectFind(*"

INIT_DONE_SHAPES = ["4x2", "10x1000", "1x100000", "1000x10"]
BREAKDOWN_SHAPES = ["4x2", "10x1000", "1x100000", "1000x10"]
RESIDUAL = "(in no function of the side and on no edge out of it)"
LOOKUP_SIZES = ["10", "5000"]


class CannotSplit(Exception):
    pass


CRT_STAND_INS = ("_wcsicmp", "swscanf_s", "emu_crt_malloc", "emu_crt_realloc", "emu_crt_free")


def file_category(root, file_name):
    """The part of the tree a source file belongs to, or lib (the C and C++ runtimes)."""
    for folder, category in (("minihost", "host"), ("src", "plugin"), ("bench", "bench"), ("emulation", "shell")):
        if file_name.startswith(os.path.join(root, folder) + os.sep):
            if category == "shell" and os.path.basename(file_name) in ("crt.cpp", "c_heap.cpp"):
                return "crt"
            return category
    return "lib"


def categorise(root, function, files):
    """host, shell, crt (the shell's C-runtime stand-ins), plugin, bench or lib.

    By namespace first: a function's first line may come from an inlined header of another part
    (a plug-in function that starts with an inlined std::atomic load), so callgrind's file of a
    function says little. Global functions (the emulated Windows API) go by the files of their
    lines, the tree's own files before the runtime's headers."""
    name = function[2]
    # A function template's name starts with its return type ("bool bench::..."): drop it.
    while True:
        shorter = re.sub(r"^[A-Za-z_][\w:]*\s+(?=[A-Za-z_]\w*::)", "", name)
        if shorter == name:
            break
        name = shorter
    if name.split("(")[0] in CRT_STAND_INS:
        return "crt"
    for prefix, category in (("plugin::", "plugin"), ("plugin_forward_", "plugin"), ("minihost::", "host"),
                             ("minihost_", "host"), ("bench::", "bench"), ("emu::", "shell")):
        if name.startswith(prefix):
            return category
    found = {file_category(root, f) for f in files} - {"lib"}
    for category in ("crt", "shell", "host", "plugin", "bench"):
        if category in found:
            return category
    return "lib"


def parse(path):
    """Functions (ob, file, name) with their self cost and the files of their lines, and call
    edges (caller, callee) with inclusive costs."""
    names = {"ob": {}, "fl": {}, "fn": {}}
    compressed = re.compile(r"^\((\d+)\)(?: (.*))?$")

    def name_of(kind, value):
        m = compressed.match(value)
        if not m:
            return value
        if m.group(2) is not None:
            names[kind][m.group(1)] = m.group(2)
        return names[kind][m.group(1)]

    self_cost = defaultdict(int)
    files = defaultdict(set)
    edges = defaultdict(int)
    counts = defaultdict(int)  # (caller, callee) -> calls made
    ob = fl = line_file = None
    fn = None
    cob = cfl = cfn = None
    pending_call = False
    total = None
    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            key, sep, value = line.partition("=")
            if sep and key in ("ob", "fl", "fi", "fe", "fn", "cob", "cfi", "cfl", "cfn", "calls"):
                if key == "ob":
                    ob = name_of("ob", value)
                elif key == "fl":
                    fl = line_file = name_of("fl", value)
                elif key in ("fi", "fe"):
                    line_file = name_of("fl", value)  # inlined code: the cost stays with the function
                elif key == "fn":
                    fn = (ob, fl, name_of("fn", value))
                    line_file = fl
                    cob = cfl = cfn = None
                elif key == "cob":
                    cob = name_of("ob", value)
                elif key in ("cfi", "cfl"):
                    cfl = name_of("fl", value)
                elif key == "cfn":
                    cfn = name_of("fn", value)
                elif key == "calls":
                    pending_call = int(value.split()[0])
                continue
            if line.startswith("totals:"):
                total = int(line.split()[1])
                continue
            if not line[0].isdigit() and line[0] not in "+-*":
                continue  # headers: version, creator, events, summary, ...
            parts = line.split()
            cost = int(parts[1]) if len(parts) > 1 else 0
            if pending_call is not False:
                # Without cfi/cfl the callee's file is the current one (fi/fe of inlined code).
                callee = (cob if cob is not None else ob, cfl if cfl is not None else line_file, cfn)
                edges[(fn, callee)] += cost
                counts[(fn, callee)] += pending_call
                pending_call = False
                cob = cfl = cfn = None
            else:
                self_cost[fn] += cost
                files[fn].add(line_file or "")
    return self_cost, files, edges, counts, total


def difference(longer, shorter):
    """The counts of the longer run less those of the shorter: what its extra repetitions ran."""
    self_long, files, edges_long, counts_long, total_long = longer
    self_short, files_short, edges_short, counts_short, total_short = shorter
    for function, names in files_short.items():
        files[function] |= names
    minus = lambda a, b: {key: a.get(key, 0) - b.get(key, 0) for key in set(a) | set(b)}
    return (minus(self_long, self_short), files, minus(edges_long, edges_short),
            minus(counts_long, counts_short), total_long - total_short)


def split(root, counted, collect, side):
    """Own, host and shell instructions of the counts of a run (parse's five parts).

    Walks the call graph down from the collected function through the side's code (plugin or
    bench) and the runtimes' functions; every edge from there into the host or the shell is
    taken off with its inclusive cost; a C-runtime stand-in counts whole as the side's own."""
    self_cost, files, edges, counts, total = counted
    known = set(self_cost) | {f for pair in edges for f in pair}
    cat = {f: categorise(root, f, files.get(f, {f[1] or ""})) for f in known}
    calls = defaultdict(list)
    for (caller, callee), cost in edges.items():
        if cost > 0:
            calls[caller].append((callee, cost))
    outside = ("host", "shell")
    called_by_outside = {callee for (caller, callee), cost in edges.items() if cost > 0 and cat[caller] in outside}

    roots = [f for f in known if fnmatch.fnmatchcase(f[2], collect)]
    if not roots:
        raise CannotSplit("no function matches %s" % collect)
    inside, queue = set(roots), list(roots)
    buckets = {"host": 0, "shell": 0}
    while queue:
        caller = queue.pop()
        for callee, cost in calls[caller]:
            category = cat[callee]
            if category in outside:
                if caller in called_by_outside and cat[caller] == "lib":
                    raise CannotSplit("%s calls into the %s and is called by the host or the shell too"
                                    % (caller[2], category))
                buckets[category] += cost
            elif category in (side, "lib") and callee not in inside:
                inside.add(callee)
                queue.append(callee)
            elif category not in (side, "lib", "crt"):
                raise CannotSplit("%s calls %s, code of neither side" % (caller[2], callee[2]))
    for function in inside:
        if cat[function] == side and function in called_by_outside:
            raise CannotSplit("the host or the shell calls back into %s" % function[2])
    own = total - buckets["host"] - buckets["shell"]
    # Own instructions by function: each function of the side with its exclusive cost (inlined code
    # counted where it was inlined), and each runtime function or stand-in that the side calls with
    # the inclusive cost of those calls (a runtime function's own count mixes every caller's).
    by_function = defaultdict(int)
    for function in inside:
        if cat[function] == side:
            by_function[function[2]] += self_cost[function]
            for callee, cost in calls[function]:
                if cat[callee] in ("lib", "crt"):
                    by_function[callee[2]] += cost
    # The rest, which the difference of two runs leaves at zero: instructions that neither a function
    # of the side nor a call edge out of it holds.
    by_function[RESIDUAL] = own - sum(by_function.values())
    return {"own": own, "host": buckets["host"], "shell": buckets["shell"], "total": total,
            "by_function": by_function}


def run(driver, out_dir, operation, argument, repeats, collect, reuse, fault):
    out = os.path.join(out_dir, "callgrind.%s.%s.%dx.out" % (operation, argument, repeats))
    if reuse:
        with open(out + ".units") as f:
            return out, int(f.read())
    command = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--toggle-collect=" + collect,
               driver, operation, argument, str(repeats)] + (["--fault=" + fault] if fault else [])
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    units = re.search(r"^units (\d+)$", done.stdout, re.M)
    if done.returncode != 0 or not units:
        # The driver's own lines (it says what differed), without valgrind's.
        said = [line for line in done.stderr.splitlines() if not re.match(r"^==\d+==", line)]
        sys.exit("instructions: no table: %s %s exited %d:\n%s" % (
            operation, argument, done.returncode, "\n".join(said[-20:]) or done.stderr[-2000:]))
    with open(out + ".units", "w") as f:
        f.write(units.group(1))
    return out, int(units.group(1))


def per_unit(root, driver, out_dir, operation, argument, repeats, collect, side, reuse, fault):
    short_path, short_units = run(driver, out_dir, operation, argument, repeats, collect, reuse, fault)
    long_path, long_units = run(driver, out_dir, operation, argument, 2 * repeats, collect, reuse, fault)
    counts = split(root, difference(parse(long_path), parse(short_path)), collect, side)
    units = long_units - short_units
    if units <= 0:
        sys.exit("instructions: %s %s handled nothing" % (operation, argument))
    per = {key: value / units for key, value in counts.items() if key != "by_function"}
    per["by_function"] = {name: value / units for name, value in counts["by_function"].items()}
    return per, units


def short_name(function):
    """A function's name without its namespace, return type or argument list."""
    if function == RESIDUAL:
        return function
    if re.match(r"^0x[0-9a-f]+$", function):
        return function + " (no symbol: a PLT entry, the jump into a runtime call)"
    name = re.sub(r"\(.*$", "", function)
    name = re.sub(r"^.*\s(?=\S+$)", "", name)
    for prefix in ("plugin::", "bench::"):
        name = name.replace(prefix, "")
    return name.replace("(anonymous namespace)::", "") or function[:70]


def print_breakdown(shape, plain):
    """The plug-in's own instructions per stored path by function, largest first."""
    rows = sorted(plain["by_function"].items(), key=lambda item: (-item[1], item[0]))  # ties by name
    print("  %s: own %.0f per stored path" % (shape, plain["own"]))
    shown = 0.0
    for function, cost in rows:
        if cost < 0.5:
            break
        print("    %7.1f  %s" % (cost, short_name(function)))
        shown += cost
    if plain["own"] - shown >= 0.05:
        print("    %7.1f  (functions under half an instruction each)" % (plain["own"] - shown))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--driver", required=True)
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--out", required=True, help="directory for callgrind's files")
    parser.add_argument("--repeats", type=int, default=1, help="n: runs of n and of 2n repetitions")
    parser.add_argument("--reuse", action="store_true", help="read the files of the last run again")
    parser.add_argument("--quick", action="store_true", help="the smallest case of each table, once (for CI)")
    parser.add_argument("--fault", help="a misbehaviour of the plug-in for the driver (its --fault=NAME)")
    args = parser.parse_args()
    init_done_shapes, lookup_sizes = (INIT_DONE_SHAPES, LOOKUP_SIZES) if not args.quick else (["4x2"], ["10"])
    if args.quick:
        args.repeats = 1
    root = os.path.realpath(args.root)
    os.makedirs(args.out, exist_ok=True)
    measure = lambda operation, argument, collect, side: per_unit(
        root, args.driver, args.out, operation, argument, args.repeats, collect, side, args.reuse, args.fault)

    # Printed only once every run has checked out and been split: a refusal leaves no figure behind.
    table = io.StringIO()
    try:
        with contextlib.redirect_stdout(table):
            print("\nInstructions per unit (callgrind: a run of %d counted repetitions less a run of %d, each after"
                  % (2 * args.repeats, args.repeats))
            print("one warm-up; same binary and input, same counts; each run checked first: same paths as the")
            print("direct side's, no protocol fault, nothing left behind). own: the side's own code and the C")
            print("runtime it calls (the stand-ins of _wcsicmp and swscanf_s, memmove, malloc for a scratch")
            print("table); host: the mini host's calls (its heap, StringAssign, the string methods); shell: the")
            print("emulated shell. The two owns hold different work: the plug-in's blocks come from the host")
            print("heap and its temporary text from StringAssign, so they count as host, while the direct side")
            print("allocates and copies in its own std::vector and std::u16string; so own/own compares nothing")
            print("and the goals are judged on all/all against floor. all = own + host + shell; floor: the")
            print("plug-in's all/all if its own code cost nothing, the limit that the host and shell calls set")
            print("\nInitDone, per stored path (every library; host on the plain heap, and on the accounted one)")
            print("  %-9s %7s %7s %9s %7s %7s | %7s %7s %7s | %7s %6s" % (
                "profile", "own", "host", "accounted", "shell", "all", "direct", "shell", "all", "all/all", "floor"))
            plains = {}
            for shape in init_done_shapes:
                plain, _ = measure("init-done-plain", shape, PLUGIN_INIT_DONE, "plugin")
                plains[shape] = plain
                accounted, _ = measure("init-done-accounted", shape, PLUGIN_INIT_DONE, "plugin")
                direct, _ = measure("init-done-direct", shape, DIRECT_INIT_DONE, "bench")
                print("  %-9s %7.0f %7.0f %9.0f %7.0f %7.0f | %7.0f %7.0f %7.0f | %7.2f %6.2f" % (
                    shape, plain["own"], plain["host"], accounted["host"], plain["shell"], plain["total"],
                    direct["own"], direct["shell"], direct["total"], plain["total"] / direct["total"],
                    (plain["host"] + plain["shell"]) / direct["total"]))

            print("\nInitDone's own instructions per stored path, by function (plain heap; callgrind's exclusive")
            print("count of each plug-in function, inlined code included; a C-runtime function or stand-in with")
            print("the inclusive cost of the plug-in's calls of it)")
            for shape in BREAKDOWN_SHAPES:
                if shape in plains:
                    print_breakdown(shape, plains[shape])

            print("\nNext, per step (host: SetText; the bare walk's also its Reset calls, once a walk)")
            plugin, _ = measure("next", "0", PLUGIN_NEXT, "plugin")
            direct, _ = measure("next-direct", "0", DIRECT_NEXT, "bench")
            print("  %-9s %7s %7s %7s | %7s %7s %7s | %7s %6s" % ("", "own", "host", "all", "direct", "host", "all",
                                                                "all/all", "floor"))
            print("  %-9s %7.1f %7.1f %7.1f | %7.1f %7.1f %7.1f | %7.2f %6.2f" % (
                "Next", plugin["own"], plugin["host"], plugin["total"], direct["own"], direct["host"], direct["total"],
                plugin["total"] / direct["total"], plugin["host"] / direct["total"]))
            print("  (counted from Next's first instruction: the external table's forwarding entry before it, three")
            print("  instructions without a symbol of their own, is not in the plug-in's figure)")

            print("\nFindLibraryIdList, per child of the Libraries folder (the match enumerated last)")
            print("  %-9s %7s %7s %7s | %7s %7s %7s | %7s %6s" % ("children", "own", "shell", "all", "direct", "shell",
                                                                "all", "all/all", "floor"))
            for size in lookup_sizes:
                plugin, _ = measure("lookup", size, PLUGIN_LOOKUP, "plugin")
                direct, _ = measure("lookup-direct", size, DIRECT_LOOKUP, "bench")
                print("  %-9s %7.0f %7.0f %7.0f | %7.0f %7.0f %7.0f | %7.2f %6.2f" % (
                    size, plugin["own"], plugin["shell"], plugin["total"], direct["own"], direct["shell"],
                    direct["total"], plugin["total"] / direct["total"], plugin["shell"] / direct["total"]))
    except CannotSplit as reason:
        sys.exit("instructions: cannot split the counts: %s" % reason)
    sys.stdout.write(table.getvalue())


if __name__ == "__main__":
    main()
