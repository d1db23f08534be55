// Next against a bare SetText of the same text on the same host string. Both walk the stored
// paths round and round; at the end of the list the plug-in's walk is reset (Reset reads the input
// string's length and clears the output string) and the bare walk makes those two calls itself.
#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "bench_names.h"
#include "benchmarks.h"
#include "books.h"
#include "minihost/objptr_client.h"

namespace bench {
namespace {

constexpr char16_t LIBRARIES_GUID[] = u"{A302545D-DEFF-464b-ABE8-61C8648D939B}";
constexpr uint32_t ANY_LENGTH = 0xFFFF;

using SetTextCall = int32_t(MINIHOST_CALL*)(void*, uint32_t*, const void*, uint32_t, uint32_t, uint32_t);
using GetLengthCall = int32_t(MINIHOST_CALL*)(void*, uint32_t*);
using ClearTextCall = int32_t(MINIHOST_CALL*)(void*, uint32_t, uint32_t);

template <typename Call>
Call Method(void* string, int position) {
    return reinterpret_cast<Call>(static_cast<minihost::ObjectHeader*>(string)->methods[position]);
}

// An enumerator with the paths of NEXT_SHAPE collected, and those paths as the host saw them.
bool Prepare(minihost::ObjPtrClient* enumerator, std::vector<std::u16string>* paths) {
    UseShape(NEXT_SHAPE);
    if (enumerator->Create() != 0 || enumerator->Init() != 0 || !enumerator->SetInput(LIBRARIES_GUID)) return false;
    if (enumerator->InitDone() != 0) return false;
    int32_t last = 0;
    *paths = enumerator->NextAll(&last);
    return !paths->empty() && enumerator->Reset() == 0;
}

void Report(benchmark::State& state, uint64_t heap_calls, uint64_t shell_calls) {
    state.counters[HOST_HEAP_CALLS] = benchmark::Counter(static_cast<double>(heap_calls), benchmark::Counter::kAvgIterations);
    state.counters[SHELL_CALLS] = benchmark::Counter(static_cast<double>(shell_calls), benchmark::Counter::kAvgIterations);
}

void PluginNext(benchmark::State& state) {
    minihost::ObjPtrClient enumerator(TheHost(), EnumeratorClass());
    std::vector<std::u16string> paths;
    if (!Prepare(&enumerator, &paths)) {
        state.SkipWithError("the enumerator could not be set up");
        return;
    }
    const uint64_t heap_before = HostHeapCalls();
    const uint64_t shell_before = ShellCalls();
    for (auto _ : state) {
        if (enumerator.Next() < 0) {
            enumerator.Reset();
            enumerator.Next();
        }
    }
    Report(state, HostHeapCalls() - heap_before, ShellCalls() - shell_before);
    if (enumerator.Output().empty()) state.SkipWithError("Next handed out nothing");
}

void BareSetText(benchmark::State& state) {
    minihost::ObjPtrClient enumerator(TheHost(), EnumeratorClass());
    std::vector<std::u16string> paths;
    if (!Prepare(&enumerator, &paths)) {
        state.SkipWithError("the enumerator could not be set up");
        return;
    }
    void* output = enumerator.OutputString();
    void* input = enumerator.InputString();
    const SetTextCall set_text = Method<SetTextCall>(output, minihost::STR_SET_TEXT);
    const GetLengthCall get_length = Method<GetLengthCall>(input, minihost::STR_GET_LENGTH);
    const ClearTextCall clear_text = Method<ClearTextCall>(output, minihost::STR_CLEAR_TEXT);
    const uint64_t heap_before = HostHeapCalls();
    const uint64_t shell_before = ShellCalls();
    size_t next = 0;
    for (auto _ : state) {
        if (next == paths.size()) {
            uint32_t length = 0;
            get_length(input, &length);
            clear_text(output, ANY_LENGTH, 0);
            next = 0;
        }
        const std::u16string& path = paths[next++];
        uint32_t scratch = 0;
        set_text(output, &scratch, path.data(), static_cast<uint32_t>(path.size() * 2), minihost::CP_UTF16LE, ANY_LENGTH);
    }
    Report(state, HostHeapCalls() - heap_before, ShellCalls() - shell_before);
}

}  // namespace

void RegisterNext() {
    benchmark::RegisterBenchmark(NextRun(PLUGIN).c_str(), PluginNext)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(NextRun(SET_TEXT).c_str(), BareSetText)->Unit(benchmark::kNanosecond);
}

}  // namespace bench
