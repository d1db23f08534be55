/*
 * Runs one scenario against the plug-in and records what it answered, handed out and left behind.
 * ScenarioRunner sets up the namespace once; each Run then makes a host, loads the plug-in,
 * installs the interposer and drives either an enumerator or a resolver between two call
 * snapshots. The drivers judge nothing: they store results in the Outcome and mostly carry on
 * after a failure, so that the closing steps are reached. The books are read last, while the host
 * still exists.
 */
#include "scenario.h"

#include <memory>

#include "c_heap_books.h"
#include "emu_machine.h"
#include "host_interposer.h"
#include "minihost/objptr_client.h"
#include "minihost/resolver_client.h"
#include "support/loaded_plugin.h"

namespace reliability {
namespace {

constexpr int32_t ERR_END_OF_LIST = static_cast<int32_t>(0x80000056u);

// A walk never needs more steps than the fault-free paths and its end; the bound keeps a looping
// enumerator from hanging the sweep.
constexpr size_t WALK_BOUND = 10000;

// A failed step does not end the walk. Results of 0, a negative code, 0 and the end of the list
// leave four entries in next_results and two paths.
void Walk(minihost::ObjPtrClient& enumerator, Outcome* outcome, Paths* paths) {
    for (size_t step = 0; step < WALK_BOUND; ++step) {
        const int32_t result = enumerator.Next();
        outcome->next_results.push_back(result);
        // The end code is negative as an int32_t, but it has to be told apart from other failures,
        // which let the walk go on.
        if (result == ERR_END_OF_LIST) return;
        if (result >= 0) paths->push_back(enumerator.Output());  // a failed copy hands out nothing
    }
    outcome->walks_ended = false;
}

void DriveEnumerator(minihost::Host& host, const Scenario& scenario, Outcome* outcome) {
    minihost::ObjPtrClient enumerator(host, host.InterfaceRegistrations().at(0));
    outcome->create = enumerator.Create();
    outcome->init = enumerator.Init();
    enumerator.SetInput(scenario.text);  // no input string after a failed Init: nothing to write
    outcome->init_done = enumerator.InitDone();
    Walk(enumerator, outcome, &outcome->walks[0]);
    uint32_t size = 0;
    // Read between the walks, because the state expected by the verdict is the one after a
    // finished walk, before Reset.
    outcome->state_result = enumerator.GetState(&size, &outcome->state, sizeof outcome->state);
    outcome->reset = enumerator.Reset();
    Walk(enumerator, outcome, &outcome->walks[1]);
    outcome->close = enumerator.Close();
    outcome->destroy = enumerator.Destroy();
}

// The size includes the list's terminator. The copy outlives the list, so that runs can be
// compared; the caller must rule out null.
std::vector<uint8_t> BytesOf(const void* id_list) {
    const uint8_t* bytes = static_cast<const uint8_t*>(id_list);
    return std::vector<uint8_t>(bytes, bytes + ILGetSize(static_cast<PCUIDLIST_RELATIVE>(id_list)));
}

void DriveResolver(minihost::Host& host, const Scenario& scenario, PCIDLIST_ABSOLUTE named, Outcome* outcome) {
    minihost::ResolverClient resolver(host, host.CreatorRegistrations().at(0));
    outcome->created = resolver.Create();
    if (!outcome->created) return;
    if (scenario.ensure_manager) outcome->ensure = resolver.EnsureManager();
    if (scenario.driver == Driver::ResolverByName) {
        // The address of a private static can be no real list, so afterwards the output is clearly
        // one of three things: untouched, set to null or a list.
        static int untouched_marker;
        void* const marker = &untouched_marker;
        void* list = marker;
        outcome->lookup = resolver.LookupByName(scenario.text, &list);
        outcome->outputs_untouched = list == marker;
        outcome->list_null = list == nullptr;
        if (outcome->lookup == 0 && list != nullptr && list != marker) outcome->id_list = BytesOf(list);
        // The marker was never allocated and must not reach ILFree; null may, as ILFree ignores
        // it.
        if (list != marker) ILFree(static_cast<PIDLIST_ABSOLUTE>(list));
    } else {
        minihost::TextRecord parsing = {}, display = {};
        outcome->lookup = resolver.LookupByIdList(named, &parsing, &display);
        // This test and the copies of both names have to precede FreeText, which gives the text
        // memory back.
        outcome->outputs_untouched = parsing.data == nullptr && parsing.count == 0 && display.data == nullptr &&
                                     display.count == 0;
        outcome->parsing_name = minihost::ResolverClient::TextOf(parsing);
        outcome->display_name = minihost::ResolverClient::TextOf(display);
        resolver.FreeText(&parsing);
        resolver.FreeText(&display);
    }
    outcome->dispose = resolver.Dispose();
}

// Live resources, to be compared before and after a run.
struct Live {
    size_t com_objects, task_blocks, task_bad_frees, c_blocks;
    long com_initialisations;
};

Live ReadLive() {
    const emu::TaskMemoryBooks task = emu::TaskMemory();
    return Live{emu::LiveObjectCount(), task.blocks, task.bad_frees, emu::CHeap().live_blocks,
                emu::ComInitOutstanding()};
}

// The host is new in each run, so its counts stand as they are, while the emulation's are taken as
// differences. Should a run end with 2 blocks after starting with 3, the unsigned difference wraps
// to a huge number, which still fails the check for zero. The values must follow the order of the
// members of Books.
Books ReadBooks(minihost::Host& host, const Live& before) {
    const minihost::HeapBooks heap = host.GetHeap().Books();
    const Live now = ReadLive();
    return Books{heap.live_blocks,
                 static_cast<size_t>(heap.bad_frees),
                 host.LiveStrings(),
                 now.com_objects - before.com_objects,
                 now.task_blocks - before.task_blocks,
                 now.task_bad_frees - before.task_bad_frees,
                 now.c_blocks - before.c_blocks,
                 now.com_initialisations - before.com_initialisations};
}

}  // namespace

// Only a reference is kept, so the scenario must outlive the runner. Reset comes first because it
// would replace the scenario's own profile.
ScenarioRunner::ScenarioRunner(const Scenario& scenario) : scenario_(scenario) {
    emu::Reset();
    if (scenario.profile != nullptr) scenario.profile();
}

Outcome ScenarioRunner::Run(const FaultPoint* point, unsigned long k) {
    const Scenario& scenario = scenario_;
    emu::ResetCHeapCounts();  // also cancels a C-heap failure that a previous run left pending
    const Live live_before = ReadLive();
    Outcome outcome;
    auto host = std::make_unique<minihost::Host>();
    // Starts at -1 so that a load which never sets it does not pass for a success.
    int32_t registration = -1;
    outcome.loaded = testing_support::LoadPlugin(*host, &registration) == 1 && registration == 0;
    // The books are still all zero here; loaded alone tells that the run failed.
    if (!outcome.loaded) return outcome;
    HostInterposer::Install(*host);

    // The list to be named is the test's own, made before the plug-in's part is counted.
    PIDLIST_ABSOLUTE named = nullptr;
    if (scenario.driver == Driver::ResolverByIdList)
        SHGetKnownFolderIDList(*scenario.named_folder, 0, nullptr, &named);

    // The snapshot is taken right before arming, so that the k-th call after Arm is also the k-th
    // in the difference of the snapshots.
    outcome.before = TakeSnapshot(*host);
    if (point != nullptr) Arm(*point, k, *host);
    if (scenario.driver == Driver::Enumerator) {
        DriveEnumerator(*host, scenario, &outcome);
    } else {
        DriveResolver(*host, scenario, named, &outcome);
    }
    outcome.after = TakeSnapshot(*host);
    // A failure that was not reached must be gone before the test's own calls below. The named
    // list is then freed before the books are read, or it would count as a leftover task block.
    if (point != nullptr) Disarm(*point);
    ILFree(named);

    outcome.traces = host->Traces().Records();
    outcome.books = ReadBooks(*host, live_before);
    return outcome;
}

}  // namespace reliability
