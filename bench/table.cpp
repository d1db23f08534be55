/*
 * Prints the benchmark results as text tables, most of them setting the plug-in's time beside a
 * direct run's. PrintTable calls the sections in turn; they share no state beyond the results and
 * the output stream. A section finds its runs by name, and Find gives null for a run that is
 * absent or failed. Time and Ratio turn that null into "-", and Verdict then says "not measured",
 * so that a missing figure is not mistaken for a zero that meets a goal.
 */
#include "table.h"

#include "bench_names.h"
#include "heap_rule.h"

namespace bench {
namespace {

constexpr double INIT_DONE_GOAL = 1.3;
constexpr double NEXT_GOAL = 1.2;
// Work that grows linearly takes 10 times as long for 10 times the input, so 11 leaves a tenth to
// spare. Growth as n log n from 1000 to 10000 would give about 13.3 and miss; quadratic growth
// would give 100.
constexpr double SCALING_GOAL = 11;
constexpr double DLL_GOAL_KIB = 64;

// The pointer leads into the map itself, so it holds only while the results stay unchanged.
const Measured* Find(const Results& results, const std::string& name) {
    auto found = results.find(name);
    return found == results.end() || found->second.failed ? nullptr : &found->second;
}

// A counter that the run did not set reads as 0, the same as one that counted nothing.
double Counter(const Measured& measured, const char* name) {
    auto found = measured.counters.find(name);
    return found == measured.counters.end() ? 0 : found->second;
}

// The unit follows the size of the value: 2.5e-7 s prints as "250.0 ns" and 0.0042 s as "4.20 ms".
std::string Time(const Measured* measured) {
    if (measured == nullptr) return "-";
    const double s = measured->seconds;
    char text[32];
    if (s < 1e-6) std::snprintf(text, sizeof text, "%.1f ns", s * 1e9);
    else if (s < 1e-3) std::snprintf(text, sizeof text, "%.2f us", s * 1e6);
    else if (s < 1) std::snprintf(text, sizeof text, "%.2f ms", s * 1e3);
    else std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
}

// The format must take exactly one double; text beyond 31 characters is cut.
std::string Number(double value, const char* format = "%.2f") {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// a / b, or "-" when either is missing.
std::string Ratio(const Measured* a, const Measured* b, double* ratio) {
    // Here *ratio is left as it was. Callers therefore start it at 0 and test the text for "-"
    // before they judge the number, since 0 would pass every upper limit.
    if (a == nullptr || b == nullptr || b->seconds <= 0) return "-";
    *ratio = a->seconds / b->seconds;
    return Number(*ratio);
}

// When known is false, met is ignored, so callers may pass a comparison made on an unset ratio.
const char* Verdict(bool known, bool met) { return !known ? "not measured" : met ? "met" : "MISSED"; }

// Both heaps' runs are divided by the same direct run, but the verdict rests on the plain ratio
// alone. A row with one run missing still prints its other figures.
void InitDoneRows(const Results& results, std::FILE* out) {
    std::fprintf(out, "\nInitDone end to end through the mini host, every library, against a direct enumeration\n"
                      "into std::vector<std::u16string> (same shell calls), on the plain host heap (a release\n"
                      "host's: the C heap, no books) and on the accounted one (the tests'); goal, judged on the\n"
                      "plain heap: plug-in/direct <= %.1f\n",
                 INIT_DONE_GOAL);
    std::fprintf(out, "  %-10s %8s %12s %12s %12s %7s %9s  %s\n", "profile", "paths", "plain", "accounted", "direct",
                 "ratio", "accounted", "goal");
    bool missed = false;
    for (const Shape& shape : InitDoneShapes()) {
        const Measured* plain = Find(results, InitDoneRun(PLAIN, shape));
        const Measured* accounted = Find(results, InitDoneRun(ACCOUNTED, shape));
        const Measured* direct = Find(results, InitDoneRun(DIRECT, shape));
        double ratio = 0, accounted_ratio = 0;
        const std::string shown = Ratio(plain, direct, &ratio);
        const std::string accounted_shown = Ratio(accounted, direct, &accounted_ratio);
        const std::string paths = direct != nullptr ? Number(Counter(*direct, PATHS), "%.0f") : "-";
        // The unrounded ratio is judged: 1.304 prints as 1.30 and is still a miss.
        std::fprintf(out, "  %-10s %8s %12s %12s %12s %7s %9s  %s\n", ShapeName(shape).c_str(), paths.c_str(),
                     Time(plain).c_str(), Time(accounted).c_str(), Time(direct).c_str(), shown.c_str(),
                     accounted_shown.c_str(), Verdict(shown != "-", ratio <= INIT_DONE_GOAL));
        // Remembered across the rows so that the explanation is printed once, below the whole
        // table.
        missed |= shown != "-" && ratio > INIT_DONE_GOAL;
    }
    if (missed)
        std::fprintf(out, "  MISSED: where the time goes is in the instruction table (printed after this one), split into\n"
                          "  the plug-in's own code, the host-heap calls that the containers' rules fix (about 5 per path,\n"
                          "  table below) and the shell's calls; its \"floor\" is the ratio that the plug-in would reach\n"
                          "  if its own code ran no instruction at all.\n");
}

void NextRows(const Results& results, std::FILE* out) {
    std::fprintf(out, "\nNext, called as a release host calls it (straight through the registered table), against a\n"
                      "bare SetText of the same text on the host's string (%s paths, walked round);\n"
                      "goal: ratio <= %.1f with 0 host-heap and 0 shell calls per Next\n",
                 ShapeName(NEXT_SHAPE).c_str(), NEXT_GOAL);
    const Measured* plugin = Find(results, NextRun(PLUGIN));
    const Measured* bare = Find(results, NextRun(SET_TEXT));
    double ratio = 0;
    const std::string shown = Ratio(plugin, bare, &ratio);
    // With no run to read, -1 stands in, which cannot pass for the 0 calls that the goal asks for.
    const double heap = plugin != nullptr ? Counter(*plugin, HOST_HEAP_CALLS) : -1;
    const double shell = plugin != nullptr ? Counter(*plugin, SHELL_CALLS) : -1;
    std::fprintf(out, "  %12s %12s %7s %16s %16s  %s\n", "Next", "SetText", "ratio", "heap calls/Next", "shell calls/Next",
                 "goal");
    // The goal needs all three conditions. The call counts are averages, so a single heap call in
    // 4000 steps gives 0.00025 and a miss; %.4g shows that value where two decimals would print
    // 0.00.
    std::fprintf(out, "  %12s %12s %7s %16s %16s  %s\n", Time(plugin).c_str(), Time(bare).c_str(), shown.c_str(),
                 plugin != nullptr ? Number(heap, "%.4g").c_str() : "-", plugin != nullptr ? Number(shell, "%.4g").c_str() : "-",
                 Verdict(shown != "-", ratio <= NEXT_GOAL && heap == 0 && shell == 0));
    // This explanation concerns timing alone, so it is held back when heap or shell calls were
    // counted, for which code placement is no reason.
    if (shown != "-" && ratio > NEXT_GOAL && heap == 0 && shell == 0)
        std::fprintf(out, "  MISSED: the two calls take some 25 ns each, and their ratio moves with where the linker\n"
                          "  puts the code, from build to build; the instruction table gives Next's own cost.\n");
    // Shown for information: this ratio has no verdict and does not affect the one above.
    const Measured* measured = Find(results, NextRun(MEASURED));
    double measured_ratio = 0;
    const std::string measured_shown = Ratio(measured, bare, &measured_ratio);
    std::fprintf(out, "  (through the mini host's measuring thunk, a check of the tests: %s, ratio %s)\n",
                 Time(measured).c_str(), measured_shown.c_str());
}

void LookupRows(const Results& results, std::FILE* out) {
    std::fprintf(out, "\nFindLibraryIdList, the match enumerated last, against a direct walk comparing names\n");
    std::fprintf(out, "  %-10s %12s %12s %7s\n", "children", "plug-in", "direct", "ratio");
    // Rows are printed for LookupSizes, while RegisterLookup runs AllLookupSizes; a size run but
    // not listed here does not appear in this table.
    for (int children : LookupSizes()) {
        const Measured* plugin = Find(results, LookupRun(PLUGIN, children));
        const Measured* direct = Find(results, LookupRun(DIRECT, children));
        double ratio = 0;
        const std::string shown = Ratio(plugin, direct, &ratio);
        std::fprintf(out, "  %-10d %12s %12s %7s\n", children, Time(plugin).c_str(), Time(direct).c_str(), shown.c_str());
    }
}

void HeapRows(const Results& results, std::FILE* out) {
    std::fprintf(out, "\nHost-heap calls per stored path during InitDone (one library, accounted heap); implied: 3 per\n"
                      "path (the temporary text's block and free, the element's copy), each 2n+2 growth's new block,\n"
                      "moved elements (a block and a free each) and old block, and the item vector's block and free\n");
    std::fprintf(out, "  %-10s %12s %12s %10s %10s\n", "paths", "measured", "implied", "per path", "implied");
    for (const Shape& shape : HeapRuleShapes()) {
        // The accounted run is the one to read, because the plain heap keeps no books.
        const Measured* plugin = Find(results, InitDoneRun(ACCOUNTED, shape));
        if (plugin == nullptr) {
            // These shapes have one library, so its folder count can stand for the number of paths
            // when no run supplies it.
            std::fprintf(out, "  %-10d %12s\n", shape.folders, "-");
            continue;
        }
        const double paths = Counter(*plugin, PATHS);
        const double measured = Counter(*plugin, HOST_HEAP_CALLS);
        // The implied count is worked out from the paths the run reported, so both columns
        // describe the same amount of work. They are printed side by side without a verdict.
        const double implied = static_cast<double>(
            ImpliedHeapCalls(static_cast<uint64_t>(paths), static_cast<uint64_t>(shape.libraries)));
        // A run that stored no paths shows 0 per path instead of dividing by zero.
        std::fprintf(out, "  %-10.0f %12.0f %12.0f %10.3f %10.3f\n", paths, measured, implied,
                     paths > 0 ? measured / paths : 0, paths > 0 ? implied / paths : 0);
    }
}

// The direct side's own ratio is shown beside: the part of the growth that the shell itself brings.
// Rows that are not judged (the accounted heap's) show their figures only.
void ScalingRow(const std::string& what, const Measured* n, const Measured* ten_n, const Measured* direct_n,
                const Measured* direct_ten_n, bool judged, std::FILE* out) {
    double ratio = 0, direct = 0;
    const std::string shown = Ratio(ten_n, n, &ratio);
    const std::string direct_shown = Ratio(direct_ten_n, direct_n, &direct);
    // A miss that the direct side shares is the shell's growth, not the plug-in's.
    const bool shared = direct_shown != "-" && direct > SCALING_GOAL;
    // The order of the cases matters. With the plug-in at 10.5 the goal is met whatever the direct
    // side did; at 12 the miss is put down to the shell if the direct side is also above 11, say
    // 11.8, and to the plug-in if that side is at 10 or has no figure.
    const std::string verdict = !judged                 ? "(not judged)"
                                : shown == "-"          ? Verdict(false, false)
                                : ratio <= SCALING_GOAL ? Verdict(true, true)
                                : shared                ? "MISSED, as the direct side: the shell's growth"
                                                        : Verdict(true, false);
    std::fprintf(out, "  %-48s %11s %11s %7s %7s  %s\n", what.c_str(), Time(n).c_str(), Time(ten_n).c_str(),
                 shown.c_str(), direct_shown.c_str(), verdict.c_str());
}

void ScalingRows(const Results& results, std::FILE* out) {
    std::fprintf(out, "\nScaling of the plug-in, t(10n)/t(n); goal <= %.0f (direct: the same ratio of the direct side)\n",
                 SCALING_GOAL);
    std::fprintf(out, "  %-48s %11s %11s %7s %7s  %s\n", "", "t(n)", "t(10n)", "ratio", "direct", "goal");
    // Plain and accounted rows use the same direct runs for comparison. Only the plain ones are
    // judged, in line with the InitDone table.
    for (const char* side : {PLAIN, ACCOUNTED})
        for (const ShapeScaling& pair : InitDoneScaling())
            ScalingRow(std::string("InitDone, ") + (side == PLAIN ? "plain " : "accounted ") + ShapeName(pair.n) +
                           " -> " + ShapeName(pair.ten_n),
                       Find(results, InitDoneRun(side, pair.n)), Find(results, InitDoneRun(side, pair.ten_n)),
                       Find(results, InitDoneRun(DIRECT, pair.n)), Find(results, InitDoneRun(DIRECT, pair.ten_n)),
                       side == PLAIN, out);
    // Lookups have no heap variants, so every pair is judged.
    for (const SizeScaling& pair : LookupScaling())
        ScalingRow("FindLibraryIdList " + std::to_string(pair.n) + " -> " + std::to_string(pair.ten_n) + " children",
                   Find(results, LookupRun(PLUGIN, pair.n)), Find(results, LookupRun(PLUGIN, pair.ten_n)),
                   Find(results, LookupRun(DIRECT, pair.n)), Find(results, LookupRun(DIRECT, pair.ten_n)), true, out);
    // The check has no direct side: the tool is the shell's side itself.
    for (const SizeScaling& pair : CheckScaling())
        ScalingRow("libfolders check " + std::to_string(pair.n) + " -> " + std::to_string(pair.ten_n) + " libraries",
                   Find(results, CheckRun(pair.n)), Find(results, CheckRun(pair.ten_n)), nullptr, nullptr, true, out);
}

void DllRows(const TableContext& context, std::FILE* out) {
    std::fprintf(out, "\nThe DLL (win32 build): %s\n", context.dll_note.c_str());
    // The note printed above already says why there are no facts: no path was given, or the file
    // could not be read.
    if (context.dll == nullptr) {
        std::fprintf(out, "  size: -  (%s)\n", Verdict(false, false));
        return;
    }
    const double kib = static_cast<double>(context.dll->bytes) / 1024;
    // The limit is strict and applies to the exact size: 65536 bytes is 64 KiB and misses, while
    // 65500 bytes prints as 64.0 KiB and meets it.
    std::fprintf(out, "  size: %.1f KiB (%llu bytes); goal < %.0f KiB: %s\n", kib,
                 static_cast<unsigned long long>(context.dll->bytes), DLL_GOAL_KIB, Verdict(true, kib < DLL_GOAL_KIB));
    for (const ImportedModule& module : context.dll->imports) {
        std::fprintf(out, "  imports %s (%zu):", module.name.c_str(), module.functions.size());
        for (const std::string& function : module.functions) std::fprintf(out, " %s", function.c_str());
        std::fprintf(out, "\n");
    }
}

}  // namespace

// InitDoneRows refers its reader to the heap-call table below, so HeapRows has to come after it.
void PrintTable(const Results& results, const TableContext& context, std::FILE* out) {
    std::fprintf(out, "\n== shell_libraries benchmarks: %d cores (nproc); times per operation ==\n", context.cores);
    InitDoneRows(results, out);
    NextRows(results, out);
    LookupRows(results, out);
    HeapRows(results, out);
    ScalingRows(results, out);
    DllRows(context, out);
}

}  // namespace bench
