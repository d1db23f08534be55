#include "verdict.h"

#include <algorithm>
#include <cstdio>

#include "support/result_codes.h"

namespace reliability {
namespace {

using testing_support::ERR_OPERATION_FAILED;
using testing_support::ERR_NOT_SUPPORTED;
using testing_support::ERR_NOT_FOUND;
using testing_support::ERR_END_OF_LIST;
using testing_support::ERR_NOT_INITIALIZED;
using testing_support::ERR_INIT_FAILED;


using testing_support::ERROR_TRACE_LEVEL;
const std::string MSG_ALLOCATE = testing_support::MSG_CANNOT_ALLOCATE;
const std::string MSG_REALLOCATE = testing_support::MSG_CANNOT_REALLOCATE;
const std::string MSG_MANAGER = testing_support::MSG_MANAGER_FAILED_PREFIX;

std::string Hex(int32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

std::string Narrow(const std::u16string& text) {
    std::string narrow;
    for (char16_t unit : text) narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    return narrow;
}

// A failure on the way to the known-folder manager: the version query, its creation, or COM
// itself (without COM on the thread the creation fails too).
bool ManagerFault(const FaultPoint& point) {
    return point.IsShell(emu::Api::GetVersionExW) || point.IsShell(emu::Api::CreateKnownFolderManager) ||
           point.IsShell(emu::Api::CoCreateInstance) || point.IsShell(emu::Api::CoInitialize);
}

// A failure that may leave one path or name empty: its text could not be read or copied.
bool MayEmpty(const FaultPoint& point) {
    return point.source == Source::HostHeap || point.IsShell(emu::Api::GetDisplayName);
}

// The one code a failure adds to what a step may answer, or none.
std::vector<int32_t> When(bool holds, int32_t code) {
    if (!holds) return {};
    return {code};
}

class Findings {
public:
    explicit Findings(std::vector<std::string>* list) : list_(list) {}

    void Result(const char* step, int32_t result, int32_t fault_free, const std::vector<int32_t>& also) {
        if (result == fault_free) return;
        for (int32_t allowed : also)
            if (result == allowed) return;
        Add(std::string(step) + " answered " + Hex(result) + " (fault-free " + Hex(fault_free) + ")");
    }
    void Check(bool holds, const std::string& what) {
        if (!holds) Add(what);
    }
    void Add(const std::string& what) { list_->push_back(what); }

private:
    std::vector<std::string>* list_;
};

void JudgeEnumerator(const Scenario& scenario, const Outcome& base, const Outcome& run, const FaultPoint& point,
                     Findings& f) {
    const bool create_fault = point.source == Source::CreateObject;
    const bool length_fault = point.IsString(minihost::STR_GET_LENGTH);
    const bool set_text_fault = point.IsString(minihost::STR_SET_TEXT);
    f.Result("construction", run.create, 0, {});
    f.Result("Init", run.init, base.init, When(create_fault, ERR_INIT_FAILED));

    std::vector<int32_t> init_done_may;
    if (ManagerFault(point)) init_done_may.push_back(ERR_NOT_SUPPORTED);
    if (length_fault || create_fault) init_done_may.push_back(ERR_NOT_INITIALIZED);
    if (point.IsString(minihost::STR_GET_TEXT)) init_done_may.push_back(HOST_FAILURE);
    // The text names no item when its item cannot be made.
    if (point.IsShell(emu::Api::SHGetKnownFolderItem) || point.IsShell(emu::Api::SHCreateItemFromRelativeName))
        init_done_may.push_back(ERR_OPERATION_FAILED);
    f.Result("InitDone", run.init_done, base.init_done, init_done_may);

    for (int32_t result : run.next_results) {
        std::vector<int32_t> next_may = When(set_text_fault, HOST_FAILURE);
        next_may.push_back(ERR_END_OF_LIST);
        f.Result("Next", result, 0, next_may);
    }
    f.Check(run.walks_ended, "a walk did not reach the end of the list");
    f.Result("GetState", run.state_result, 0, {});
    f.Check(run.state == 3, "state after the walk is " + std::to_string(run.state) + ", not 3");
    f.Result("Reset", run.reset, base.reset, When(length_fault || create_fault, ERR_NOT_INITIALIZED));
    f.Result("Close", run.close, 0, {});
    f.Result("destruction", run.destroy, 0, {});

    for (int walk = 0; walk < 2; ++walk) {
        if (!IsSubsequence(run.walks[walk], base.walks[walk], MayEmpty(point)))
            f.Add("walk " + std::to_string(walk + 1) + " handed out " + std::to_string(run.walks[walk].size()) +
                  " paths that are no subsequence of the fault-free " + std::to_string(base.walks[walk].size()));
    }
    // An input that names one library: a failed call costs that whole library (its item, its
    // loading, its folder list) or one of its paths, never the paths after a failed one.
    if (scenario.text != testing_support::LIBRARIES_GUID) {
        for (int walk = 0; walk < 2; ++walk) {
            if (!run.walks[walk].empty() && !LacksAtMostOne(run.walks[walk], base.walks[walk], MayEmpty(point)))
                f.Add("walk " + std::to_string(walk + 1) + " handed out " + std::to_string(run.walks[walk].size()) +
                      " of the fault-free " + std::to_string(base.walks[walk].size()) + " paths: more than one lost");
        }
    }
    // Paths are collected once: after a Reset the same ones come again, unless a copy-in failed.
    if (!set_text_fault && run.reset == 0)
        f.Check(run.walks[1] == run.walks[0], "the walk after Reset differs from the first");
}

void JudgeResolver(const Scenario& scenario, const Outcome& base, const Outcome& run, const FaultPoint& point,
                   Findings& f) {
    if (!run.created) {
        // Only a host heap that gives no memory leaves the creator empty-handed.
        f.Check(point.source == Source::HostHeap, "the creator made no object");
        return;
    }
    if (scenario.ensure_manager)
        f.Result("EnsureManager", run.ensure, base.ensure, When(ManagerFault(point), ERR_NOT_SUPPORTED));
    // Any failure of the shell or of the scratch table may leave the lookup without an answer;
    // the host heap serves only the names, whose copies report nothing.
    const bool may_miss = point.source != Source::HostHeap && point.source != Source::StringMethod &&
                          point.source != Source::CreateObject;
    f.Result(scenario.driver == Driver::ResolverByName ? "LookupByName" : "LookupByIdList", run.lookup, base.lookup,
             When(may_miss, ERR_NOT_FOUND));
    f.Result("Dispose", run.dispose, 0, {});

    if (run.lookup != 0) {
        // A GUID text goes to the shell's own call, which writes the output either way.
        const bool guid_branch = scenario.driver == Driver::ResolverByName && !scenario.text.empty() &&
                                 scenario.text[0] == u'{';
        f.Check(run.outputs_untouched || (guid_branch && run.list_null), "a failed lookup changed its outputs");
        return;
    }
    if (scenario.driver == Driver::ResolverByName) {
        f.Check(run.id_list == base.id_list, "LookupByName handed out another list");
        return;
    }
    // A name whose copy could not get memory stays as the caller left it: empty.
    const bool empty_ok = point.source == Source::HostHeap;
    f.Check(run.parsing_name == base.parsing_name || (empty_ok && run.parsing_name.empty()),
            "parsing name " + Narrow(run.parsing_name) + " instead of " + Narrow(base.parsing_name));
    f.Check(run.display_name == base.display_name || (empty_ok && run.display_name.empty()),
            "display name " + Narrow(run.display_name) + " instead of " + Narrow(base.display_name));
}

void JudgeTraces(const Outcome& run, const FaultPoint& point, Findings& f) {
    int allocate = 0, reallocate = 0, manager = 0;
    bool manager_code_ok = true;
    const std::string injected_code = MSG_MANAGER + [] {
        char text[16];
        std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(SHELL_FAILURE));
        return std::string(text);
    }();
    for (const minihost::TraceRecord& trace : run.traces) {
        f.Check(trace.level == ERROR_TRACE_LEVEL, "a trace at level " + std::to_string(trace.level));
        if (trace.format == MSG_ALLOCATE) {
            ++allocate;
        } else if (trace.format == MSG_REALLOCATE) {
            ++reallocate;
        } else if (trace.format.compare(0, MSG_MANAGER.size(), MSG_MANAGER) == 0) {
            ++manager;
            // Without COM the creation fails with COM's own code; otherwise with the injected one.
            if (!point.IsShell(emu::Api::CoInitialize) && trace.format != injected_code) manager_code_ok = false;
        } else {
            f.Add("a trace that is no message of the plug-in: " + trace.format);
        }
    }
    f.Check(allocate == (point.source == Source::CMalloc ? 1 : 0),
            std::to_string(allocate) + " \"Cannot allocate buffer\" traces");
    f.Check(reallocate == (point.source == Source::CRealloc ? 1 : 0),
            std::to_string(reallocate) + " \"Cannot reallocate buffer\" traces");
    if (point.IsShell(emu::Api::CreateKnownFolderManager)) {
        f.Check(manager == 1, std::to_string(manager) + " manager traces for its failed creation");
    } else if (point.IsShell(emu::Api::CoCreateInstance) || point.IsShell(emu::Api::CoInitialize)) {
        f.Check(manager <= 1, std::to_string(manager) + " manager traces");
    } else {
        f.Check(manager == 0, "a manager trace without a failed creation");
    }
    f.Check(manager_code_ok, "a manager trace with another code than the failure's");
}

}  // namespace

bool IsSubsequence(const Paths& handed_out, const Paths& fault_free, bool empty_stands_in) {
    // Earliest matches first: that leaves the most of the fault-free list for what follows.
    size_t next = 0;
    for (const std::u16string& path : handed_out) {
        const bool wildcard = empty_stands_in && path.empty();
        while (next < fault_free.size() && !wildcard && fault_free[next] != path) ++next;
        if (next == fault_free.size()) return false;
        ++next;
    }
    return true;
}

bool LacksAtMostOne(const Paths& handed_out, const Paths& fault_free, bool empty_stands_in) {
    if (handed_out == fault_free) return true;
    // The first difference is the one path lost or emptied; the rest must then agree.
    size_t at = 0;
    while (at < handed_out.size() && at < fault_free.size() && handed_out[at] == fault_free[at]) ++at;
    if (at == fault_free.size()) return false;  // more paths than there were
    const auto rest_agrees = [&](size_t from_run, size_t from_free) {
        return handed_out.size() - from_run == fault_free.size() - from_free &&
               std::equal(handed_out.begin() + from_run, handed_out.end(), fault_free.begin() + from_free);
    };
    if (rest_agrees(at, at + 1)) return true;
    return empty_stands_in && at < handed_out.size() && handed_out[at].empty() && rest_agrees(at + 1, at + 1);
}

std::vector<std::string> BookProblems(const Outcome& run) {
    std::vector<std::string> problems;
    Findings f(&problems);
    const Books& b = run.books;
    f.Check(run.loaded, "the plug-in did not load");
    f.Check(b.host_blocks == 0, std::to_string(b.host_blocks) + " host blocks left");
    f.Check(b.host_bad_frees == 0, std::to_string(b.host_bad_frees) + " bad host frees");
    f.Check(b.open_strings == 0, std::to_string(b.open_strings) + " StringObjects left open");
    f.Check(b.com_objects == 0, std::to_string(b.com_objects) + " COM objects left");
    f.Check(b.task_blocks == 0, std::to_string(b.task_blocks) + " task-memory blocks left");
    f.Check(b.task_bad_frees == 0, std::to_string(b.task_bad_frees) + " bad task-memory frees");
    f.Check(b.c_blocks == 0, std::to_string(b.c_blocks) + " C-heap blocks left");
    f.Check(b.com_initialisations == 0, std::to_string(b.com_initialisations) + " COM initialisations left");
    return problems;
}

std::vector<std::string> Judge(const Scenario& scenario, const Outcome& fault_free, const Outcome& run,
                               const FaultPoint& point, unsigned long k) {
    std::vector<std::string> problems = BookProblems(run);
    Findings f(&problems);
    // The k-th call happens in the failing run too: the k - 1 before it went as without a fault.
    f.Check(CallsBetween(point, run.before, run.after) >= k, "the failing call was never made");
    if (point.source == Source::HostHeap)
        f.Check(run.after.host_refused - run.before.host_refused == 1, "the host heap refused no allocation");
    if (scenario.driver == Driver::Enumerator) {
        JudgeEnumerator(scenario, fault_free, run, point, f);
    } else {
        JudgeResolver(scenario, fault_free, run, point, f);
    }
    JudgeTraces(run, point, f);
    return problems;
}

}  // namespace reliability
