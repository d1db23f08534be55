// The instruction driver: runs one operation a known number of times for callgrind, which counts
// only inside the operation's own function (scripts/bench names it with --toggle-collect). The
// operation runs once first, so that what happens once per process (looking up host functions,
// building the shell's caches) is not counted; then the counts are zeroed and the operation runs
// REPEATS times. The driver prints how many units the counted runs handled (stored paths, Next
// steps or children enumerated), so that a count can be given per unit.
//
// Nothing is printed for a run that went wrong. Before counting, the operation is checked on the
// accounted heaps against the direct side (bench/checks.h: the same paths in the same order, or the
// same IDList; no protocol fault; nothing left behind); every counted run compares its own output
// with the direct side's, outside the counted function; and the books are read again at the end.
// Any difference ends the driver with status 1 and a line that says what differed.
//
//   shell_libraries_instructions OPERATION SHAPE_OR_COUNT REPEATS [--fault=NAME]
//     init-done-plain 10x1000 3     the plug-in's InitDone on the plain host and C heaps (every library)
//     init-done-accounted 10x1000 3 the same on the accounted heap
//     init-done-direct 10x1000 3    bench::DirectCollectAll, the same shell calls made by hand
//     next 0 3                      the plug-in's Next over NEXT_SHAPE's paths, REPEATS walks
//     next-direct 0 3               the bare SetText walk of the same paths (CountedBareStep)
//     lookup 5000 3                 FindLibraryIdList, the match enumerated last (plain C heap)
//     lookup-direct 5000 3          bench::DirectFind on the same folder
//   --fault=NAME makes the plug-in misbehave in its checked run (ArmFault in checks.h), for the test
//   that the driver then refuses.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <valgrind/callgrind.h>

#include "c_heap_books.h"
#include "bench_host.h"
#include "bench_names.h"
#include "checks.h"
#include "direct_shell.h"
#include "host/result_codes.h"
#include "next_walk.h"
#include "plain_heaps.h"
#include "shell/holders.h"
#include "shell/library_lookup.h"
#include "win32.h"

namespace bench {

// The counted calls of the Next walk, each a function of its own so that callgrind can count it
// alone: the plug-in's Next as the host calls it, and the direct side's step.
__attribute__((noinline)) int32_t CountedNext(const NextWalk& walk) { return walk.Next(); }
__attribute__((noinline)) void CountedBareStep(NextWalk& walk) { walk.BareStep(); }

namespace {

// What a run gives: the units it handled, or -1 with the reason in `error`.
using Run = std::function<long long(std::string* error)>;

bool ParseShape(const char* text, Shape* shape) {
    return std::sscanf(text, "%dx%d", &shape->libraries, &shape->folders) == 2 && shape->libraries > 0 &&
           shape->folders >= 0;
}

// Runs `once` 1 + repeats times, zeroing the counts after the first; gives the units of the
// counted runs, or -1 when a run failed.
long long Counted(int repeats, const Run& once, std::string* error) {
    if (once(error) < 0) return -1;
    CALLGRIND_ZERO_STATS;
    long long units = 0;
    for (int i = 0; i < repeats; ++i) {
        const long long done = once(error);
        if (done < 0) return -1;
        units += done;
    }
    return units;
}

// Units when `differ` is empty, else -1 with it as the error.
long long Checked(long long units, std::string differ, std::string* error) {
    *error = std::move(differ);
    return error->empty() ? units : -1;
}

long long InitDone(const char* side, Shape shape, int repeats, std::string* error) {
    const std::vector<std::u16string>* expected = nullptr;
    *error = CheckInitDone(shape, &expected);
    if (!error->empty()) return -1;
    UseShape(shape);
    if (std::string(side) == "direct") {
        return Counted(repeats, [expected](std::string* error) -> long long {
            std::vector<std::u16string> paths;
            if (!DirectCollectAll(&paths)) return Checked(0, "the direct walk found no Libraries folder", error);
            return Checked(static_cast<long long>(paths.size()), PathsDiffer(paths, *expected), error);
        }, error);
    }
    PlainHeaps heaps(std::string(side) == "plain");
    if (!heaps.Ready()) return Checked(0, "a heap refused to turn plain: it still holds blocks", error);
    return Counted(repeats, [expected](std::string* error) -> long long {
        std::vector<std::u16string> paths;
        std::string failed = PluginPaths(&paths);
        if (failed.empty()) failed = PathsDiffer(paths, *expected);
        return Checked(static_cast<long long>(paths.size()), failed, error);
    }, error);
}

// Each counted run is one walk over every stored path, each step's output compared with the
// path it must be; Reset between walks is not counted.
long long Next(bool direct, int repeats, std::string* error) {
    NextWalk walk;
    *error = walk.Prepare();
    if (!error->empty()) return -1;
    const size_t steps = walk.Paths().size();
    const auto wrong = [](size_t step) { return "step " + std::to_string(step) + " of the walk handed out another path"; };
    return Counted(repeats, [&](std::string* error) -> long long {
        for (size_t i = 0; i < steps; ++i) {
            if (direct) {
                CountedBareStep(walk);
            } else if (CountedNext(walk) != 0) {
                return Checked(0, "Next failed at step " + std::to_string(i), error);
            }
            if (!walk.HandedOut(i)) return Checked(0, wrong(i), error);
        }
        if (!direct && (walk.Next() != plugin::ERR_END_OF_LIST || walk.Reset() != 0))
            return Checked(0, "the walk did not end after the last path, or did not reset", error);
        return static_cast<long long>(steps);
    }, error);
}

long long Lookup(bool direct, int children, int repeats, std::string* error) {
    *error = CheckLookup(children);
    if (!error->empty()) return -1;
    UseShape({children, 0});
    const std::u16string name = LibraryName(children - 1);
    const plugin::AbsoluteIdList expected(DirectFind(name.c_str()));
    // The scratch table on the emulated C heap without its books, as for InitDone's plain runs (the
    // lookup makes no host-heap call, so the plain host heap changes nothing).
    PlainHeaps heaps(true);
    if (!heaps.Ready()) return Checked(0, "a heap refused to turn plain: it still holds blocks", error);
    return Counted(repeats, [&](std::string* error) -> long long {
        plugin::AbsoluteIdList found;
        if (direct) {
            *found.Out() = DirectFind(name.c_str());
        } else if (!plugin::FindLibraryIdList(name.c_str(), found.Out())) {
            return Checked(0, "FindLibraryIdList found nothing", error);
        }
        const bool same = found.Get() != nullptr && expected.Get() != nullptr && ILIsEqual(found.Get(), expected.Get());
        return Checked(children, same ? "" : "the list found differs from the checked one", error);
    }, error);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    const bool fault_given = argc == 5 && std::string(argv[4]).rfind("--fault=", 0) == 0;
    if (argc != 4 && !fault_given) {
        std::fprintf(stderr, "usage: %s OPERATION SHAPE_OR_COUNT REPEATS [--fault=NAME]\n", argv[0]);
        return 2;
    }
    if (fault_given && !bench::ArmFault(argv[4] + 8)) {
        std::fprintf(stderr, "unknown fault: %s\n", argv[4] + 8);
        return 2;
    }
    const std::string operation = argv[1];
    const int repeats = std::atoi(argv[3]);
    std::string error;
    if (!bench::LoadPlugin(&error)) {
        std::fprintf(stderr, "cannot load the plug-in: %s\n", error.c_str());
        return 1;
    }
    const bool com = SUCCEEDED(CoInitialize(nullptr));
    bench::Shape shape = {0, 0};
    long long units = -1;
    if (operation.rfind("init-done-", 0) == 0 && bench::ParseShape(argv[2], &shape) &&
        (operation == "init-done-plain" || operation == "init-done-accounted" || operation == "init-done-direct")) {
        units = bench::InitDone(operation.c_str() + 10, shape, repeats, &error);
    } else if (operation == "next" || operation == "next-direct") {
        units = bench::Next(operation == "next-direct", repeats, &error);
    } else if (operation == "lookup" || operation == "lookup-direct") {
        units = bench::Lookup(operation == "lookup-direct", std::atoi(argv[2]), repeats, &error);
    } else {
        std::fprintf(stderr, "unknown operation or shape: %s %s\n", argv[1], argv[2]);
        return 2;
    }
    // Read once the runs' objects are gone and the heaps keep books again.
    if (error.empty()) error = bench::Unbalanced();
    if (com) CoUninitialize();
    if (units < 0 || !error.empty()) {
        std::fprintf(stderr, "refused: %s %s: %s\n", argv[1], argv[2], error.empty() ? "a run failed" : error.c_str());
        return 1;
    }
    std::printf("units %lld\n", units);
    return 0;
}
