// The instruction driver: runs one operation a known number of times for callgrind, which counts
// only inside the operation's own function (scripts/bench names it with --toggle-collect). The
// operation runs once first, so that what happens once per process (looking up host functions,
// building the shell's caches) is not counted; then the counts are zeroed and the operation runs
// REPEATS times. The driver prints how many units the counted runs handled (stored paths, Next
// steps or children enumerated), so that a count can be given per unit.
//
//   shell_libraries_instructions OPERATION SHAPE_OR_COUNT REPEATS
//     init-done-plain 10x1000 3     the plug-in's InitDone on the plain host and C heaps (every library)
//     init-done-accounted 10x1000 3 the same on the accounted heap
//     init-done-direct 10x1000 3    bench::DirectCollectAll, the same shell calls made by hand
//     next 0 3                      the plug-in's Next over NEXT_SHAPE's paths, REPEATS walks
//     next-direct 0 3               the bare SetText walk of the same paths (CountedBareStep)
//     lookup 5000 3                 FindLibraryIdList, the match enumerated last (plain C heap)
//     lookup-direct 5000 3          bench::DirectFind on the same folder
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <valgrind/callgrind.h>

#include "books/c_heap_books.h"
#include "bench_host.h"
#include "bench_names.h"
#include "direct_shell.h"
#include "plain_heaps.h"
#include "minihost/objptr_client.h"
#include "next_walk.h"
#include "host/result_codes.h"
#include "shell/library_lookup.h"
#include "win32.h"

namespace bench {

// The counted calls of the Next walk, each a function of its own so that callgrind can count it
// alone: the plug-in's Next as the host calls it, and the direct side's step.
__attribute__((noinline)) int32_t CountedNext(const NextWalk& walk) { return walk.Next(); }
__attribute__((noinline)) void CountedBareStep(NextWalk& walk) { walk.BareStep(); }

namespace {

constexpr char16_t LIBRARIES_GUID[] = u"{A302545D-DEFF-464b-ABE8-61C8648D939B}";

bool ParseShape(const char* text, Shape* shape) {
    return std::sscanf(text, "%dx%d", &shape->libraries, &shape->folders) == 2 && shape->libraries > 0 &&
           shape->folders >= 0;
}

// Runs `once` 1 + repeats times, zeroing the counts after the first; gives the units of the
// counted runs, or -1 when a run failed.
long long Counted(int repeats, const std::function<long long()>& once) {
    if (once() < 0) return -1;
    CALLGRIND_ZERO_STATS;
    long long units = 0;
    for (int i = 0; i < repeats; ++i) {
        const long long done = once();
        if (done < 0) return -1;
        units += done;
    }
    return units;
}

// One InitDone of every library on a new enumerator; gives the paths it stored.
long long PluginInitDone() {
    minihost::ObjPtrClient enumerator(TheHost(), EnumeratorClass());
    if (enumerator.Create() != 0 || enumerator.Init() != 0 || !enumerator.SetInput(LIBRARIES_GUID)) return -1;
    if (enumerator.InitDone() != 0) return -1;
    int32_t last = 0;
    const long long paths = static_cast<long long>(enumerator.NextAll(&last).size());
    enumerator.Close();
    enumerator.Destroy();
    return paths;
}

long long InitDone(const char* heap, Shape shape, int repeats) {
    UseShape(shape);
    PlainHeaps heaps(std::strcmp(heap, "plain") == 0);
    if (!heaps.Ready()) return -1;
    return Counted(repeats, PluginInitDone);
}

long long DirectInitDone(Shape shape, int repeats) {
    UseShape(shape);
    return Counted(repeats, [] {
        std::vector<std::u16string> paths;
        return DirectCollectAll(&paths) ? static_cast<long long>(paths.size()) : -1;
    });
}

// Each counted run is one walk over every stored path; Reset between walks is not counted.
long long Next(bool direct, int repeats) {
    NextWalk walk;
    if (!walk.Prepare()) return -1;
    const long long steps = static_cast<long long>(walk.Paths().size());
    return Counted(repeats, [&]() -> long long {
        if (direct) {
            for (long long i = 0; i < steps; ++i) CountedBareStep(walk);
            return steps;
        }
        for (long long i = 0; i < steps; ++i)
            if (CountedNext(walk) != 0) return -1;
        if (walk.Next() != plugin::ERR_END_OF_LIST || walk.Reset() != 0) return -1;
        return steps;
    });
}

long long Lookup(bool direct, int children, int repeats) {
    UseShape({children, 0});
    const std::u16string name = LibraryName(children - 1);
    // The scratch table on the emulated C heap without its books, as for InitDone's plain runs.
    if (!emu::UsePlainCHeap()) return -1;
    return Counted(repeats, [&]() -> long long {
        PIDLIST_ABSOLUTE found = nullptr;
        if (direct) {
            found = DirectFind(name.c_str());
        } else if (!plugin::FindLibraryIdList(name.c_str(), &found)) {
            found = nullptr;
        }
        if (found == nullptr) return -1;
        ILFree(found);
        return children;
    });
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OPERATION SHAPE_OR_COUNT REPEATS\n", argv[0]);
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
    if (operation.rfind("init-done-", 0) == 0 && bench::ParseShape(argv[2], &shape)) {
        const std::string side = operation.substr(10);
        if (side == "direct") {
            units = bench::DirectInitDone(shape, repeats);
        } else if (side == "plain" || side == "accounted") {
            units = bench::InitDone(side.c_str(), shape, repeats);
        }
    } else if (operation == "next" || operation == "next-direct") {
        units = bench::Next(operation == "next-direct", repeats);
    } else if (operation == "lookup" || operation == "lookup-direct") {
        units = bench::Lookup(operation == "lookup-direct", std::atoi(argv[2]), repeats);
    } else {
        std::fprintf(stderr, "unknown operation or shape: %s %s\n", argv[1], argv[2]);
        return 2;
    }
    if (com) CoUninitialize();
    if (units < 0) {
        std::fprintf(stderr, "%s %s: a run failed\n", argv[1], argv[2]);
        return 1;
    }
    std::printf("units %lld\n", units);
    return 0;
}
