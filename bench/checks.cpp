/*
 * Decides whether the plug-in's answers match the direct shell calls, and reports each mismatch as
 * text. CheckInitDone and CheckLookup switch to a shape, get the direct answer and the plug-in's,
 * compare them, and then have Unbalanced read the books once the objects of the run are gone. Both
 * keep their verdicts in static maps, so a repeated size costs no second run. ArmFault only stores
 * a choice in g_armed; the next ArmedFault, built around one plug-in call in PluginPaths or
 * CheckLookup, takes it and acts on it.
 */
#include "checks.h"

#include <cstdio>
#include <map>
#include <utility>

#include "c_heap.h"
#include "bench_host.h"
#include "direct_shell.h"
#include "emu_books.h"
#include "host/result_codes.h"
#include "minihost/objptr_client.h"
#include "shell/holders.h"
#include "shell/library_lookup.h"

namespace bench {
namespace {

enum class Fault { None, CHeap, HostHeap, HostBlock };
Fault g_armed = Fault::None;

// The host-heap allocation of InitDone that the fault fails: the third is one of the first path's,
// which then comes out empty.
constexpr uint64_t FAILED_HOST_ALLOCATION = 3;

// Arms the armed fault, once; the returned guard cancels it, whether it fired or not, so that no
// later run meets it (the heaps refuse to turn plain while a failure is armed).
class ArmedFault {
public:
    // The exchange empties g_armed, so a guard built in a later run finds None and does nothing.
    ArmedFault() : fault_(std::exchange(g_armed, Fault::None)) {
        if (fault_ == Fault::CHeap) emu::FailMalloc(1);
        if (fault_ == Fault::HostHeap) TheHost().GetHeap().FailAllocation(FAILED_HOST_ALLOCATION);
        void* forgotten = nullptr;  // never freed: the block a careless InitDone would leave
        if (fault_ == Fault::HostBlock) TheHost().GetHeap().Alloc(&forgotten, 16);
    }
    ~ArmedFault() {
        if (fault_ == Fault::CHeap) emu::FailMalloc(0);
        if (fault_ == Fault::HostHeap) TheHost().GetHeap().FailAllocation(0);
    }
    ArmedFault(const ArmedFault&) = delete;
    ArmedFault& operator=(const ArmedFault&) = delete;

private:
    Fault fault_;
};

// A negative int32_t cast to uint32_t prints as its bit pattern: -1 gives 0xFFFFFFFF.
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

// A path as a line of the message: ASCII as it is, any other unit as \uXXXX.
std::string Printable(const std::u16string& text) {
    std::string shown = "\"";
    for (const char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            shown += static_cast<char>(unit);
        } else {
            // Room for the longest escape, six characters and the terminating null. A character
            // outside the BMP comes out as two escapes, one per surrogate.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
            shown += escaped;
        }
    }
    return shown + "\"";
}

void Add(std::string* found, const std::string& what) {
    if (!found->empty()) *found += "; ";
    *found += what;
}

std::string Count(size_t n, const char* what) { return std::to_string(n) + " " + what + " left"; }

struct CheckedShape {
    std::string verdict;
    std::vector<std::u16string> paths;
};

}  // namespace

std::string PathsDiffer(const std::vector<std::u16string>& plugin, const std::vector<std::u16string>& direct) {
    for (size_t i = 0; i < plugin.size() && i < direct.size(); ++i)
        if (plugin[i] != direct[i])
            return "path " + std::to_string(i) + " differs: the plug-in gave " + Printable(plugin[i]) +
                   ", the direct walk " + Printable(direct[i]);
    // Reaching this point means the lists agree over their common length, so only the lengths can
    // still differ.
    if (plugin.size() == direct.size()) return "";
    const bool fewer = plugin.size() < direct.size();
    // The shorter list's size is the index of the first unmatched path: with 3 from the plug-in
    // and 5 from the direct walk, direct[3] is named as missing. The conditional indexes the
    // longer list only, so the access stays in range.
    return "the plug-in gave " + std::to_string(plugin.size()) + " paths, the direct walk " +
           std::to_string(direct.size()) + "; the first " + (fewer ? "missing" : "extra") + " one is " +
           Printable(fewer ? direct[plugin.size()] : plugin[direct.size()]);
}

// Gathers every imbalance into one text instead of stopping at the first. Only the protocol faults
// are cleared here, so a block that stays allocated is reported again by the next call.
std::string Unbalanced() {
    std::string found;
    minihost::Host& host = TheHost();
    const std::vector<minihost::ProtocolFault> faults = host.ProtocolFaults();
    if (!faults.empty()) {
        std::string listed = std::to_string(faults.size()) + " protocol fault(s), the first " +
                             minihost::Describe(faults.front());
        Add(&found, listed);
        host.ClearProtocolFaults();  // examined: described here, and the run fails
    }
    const minihost::HeapBooks heap = host.GetHeap().Books();
    if (heap.live_blocks != 0) Add(&found, Count(heap.live_blocks, "host-heap block(s)"));
    if (heap.bad_frees != 0) Add(&found, std::to_string(heap.bad_frees) + " bad host-heap free(s)");
    if (host.LiveStrings() != 0) Add(&found, Count(host.LiveStrings(), "open StringObject(s)"));
    if (emu::LiveObjectCount() != 0) Add(&found, Count(emu::LiveObjectCount(), "COM object(s)"));
    const emu::TaskMemoryBooks task = emu::TaskMemory();
    if (task.blocks != 0) Add(&found, Count(task.blocks, "task-memory block(s)"));
    if (task.bad_frees != 0) Add(&found, std::to_string(task.bad_frees) + " bad task-memory free(s)");
    const emu::CHeapBooks c_heap = emu::CHeap();
    if (c_heap.live_blocks != 0) Add(&found, Count(c_heap.live_blocks, "C-heap block(s)"));
    if (c_heap.bad_frees != 0) Add(&found, std::to_string(c_heap.bad_frees) + " bad C-heap free(s)");
    if (!emu::Writes().empty()) Add(&found, "a write was asked of the read-only profile: " + emu::Writes().front());
    return found;
}

// Each step runs only if the one before it gave the expected code. *paths is filled before the end
// code, Close and Destroy are checked, so a caller must look at the returned text before it uses
// the list.
std::string PluginPaths(std::vector<std::u16string>* paths) {
    minihost::ObjPtrClient enumerator(TheHost(), EnumeratorClass());
    if (!StartAllLibraries(&enumerator)) return "the enumerator could not be set up";
    int32_t result = 0;
    {
        // The inner block ends the guard right after InitDone, so a failure that has not fired
        // cannot hit NextAll or Close.
        const ArmedFault armed;
        result = enumerator.InitDone();
    }
    if (result != 0) return "InitDone answered " + Hex(static_cast<uint32_t>(result));
    int32_t last = 0;
    *paths = enumerator.NextAll(&last);
    if (last != plugin::ERR_END_OF_LIST) return "Next ended the list with " + Hex(static_cast<uint32_t>(last));
    if ((result = enumerator.Close()) != 0) return "Close answered " + Hex(static_cast<uint32_t>(result));
    if ((result = enumerator.Destroy()) != 0) return "destroying the enumerator answered " + Hex(static_cast<uint32_t>(result));
    return "";
}

// A known shape returns early without calling UseShape, so a caller that goes on to work with the
// shape must select it itself. *paths points into the static map, whose entries do not move when
// others are added, so it stays valid for later runs.
std::string CheckInitDone(Shape shape, const std::vector<std::u16string>** paths) {
    static std::map<std::pair<int, int>, CheckedShape> checked;
    const auto key = std::make_pair(shape.libraries, shape.folders);
    auto known = checked.find(key);
    if (known == checked.end()) {
        UseShape(shape);
        CheckedShape result;
        std::vector<std::u16string> from_plugin;
        if (!DirectCollectAll(&result.paths)) {
            result.verdict = "the direct walk found no Libraries folder";
        } else {
            result.verdict = PluginPaths(&from_plugin);
            if (result.verdict.empty()) result.verdict = PathsDiffer(from_plugin, result.paths);
        }
        // Read even when the comparison has already failed, so that this shape's protocol faults
        // are cleared and not blamed on the next one.
        const std::string left = Unbalanced();
        if (!left.empty()) Add(&result.verdict, left);
        if (!result.verdict.empty()) result.verdict = "InitDone on " + ShapeName(shape) + ": " + result.verdict;
        known = checked.emplace(key, std::move(result)).first;
    }
    if (paths != nullptr) *paths = &known->second.paths;
    return known->second.verdict;
}

std::string CheckLookup(int children) {
    static std::map<int, std::string> checked;
    auto known = checked.find(children);
    if (known != checked.end()) return known->second;
    UseShape({children, 0});
    // Library indexes start at 0: for 5000 children the name sought is that of library 4999, which
    // makes the lookup pass all the others first.
    const std::u16string name = LibraryName(children - 1);
    std::string verdict;
    {
        // Both holders live in this inner block so that their lists are released before Unbalanced
        // counts task memory.
        const plugin::AbsoluteIdList expected(DirectFind(name.c_str()));
        plugin::AbsoluteIdList found;
        bool listed = false;
        {
            const ArmedFault armed;
            listed = plugin::FindLibraryIdList(name.c_str(), found.Out());
        }
        if (expected.Get() == nullptr) {
            verdict = "the direct walk did not find " + Printable(name);
        } else if (!listed || found.Get() == nullptr) {
            // Null lists are ruled out by this branch and the one before it, so ILIsEqual gets two
            // real lists.
            verdict = "FindLibraryIdList did not find " + Printable(name);
        } else if (!ILIsEqual(found.Get(), expected.Get())) {
            verdict = "FindLibraryIdList's list for " + Printable(name) + " differs from the direct walk's";
        }
    }
    const std::string left = Unbalanced();
    if (!left.empty()) Add(&verdict, left);
    if (!verdict.empty()) verdict = "FindLibraryIdList of " + std::to_string(children) + " children: " + verdict;
    return checked.emplace(children, verdict).first->second;
}

// An unknown name leaves any earlier choice in place, and a second valid name replaces the first.
bool ArmFault(const std::string& name) {
    if (name == "c-heap") {
        g_armed = Fault::CHeap;
    } else if (name == "host-heap") {
        g_armed = Fault::HostHeap;
    } else if (name == "host-block") {
        g_armed = Fault::HostBlock;
    } else {
        return false;
    }
    return true;
}

}  // namespace bench
