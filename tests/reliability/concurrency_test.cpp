// Eight host threads, each in its own apartment, each making and destroying its own enumerators
// and resolvers thousands of times, while the known-folder manager's creation fails in short
// windows, so that several threads report that failure at once. Every trace must be exactly the
// plug-in's message, one per failed creation, each code's text as often as that code was failed
// (two reports sharing one buffer could give one text twice and the other never), and nothing may
// be left over.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "minihost/objptr_client.h"
#include "minihost/resolver_client.h"
#include "support/emulated_books.h"
#include "support/loaded_plugin.h"
#include "support/round_trip.h"
#include "support/shell_scenario.h"

namespace reliability {
namespace {

using Paths = std::vector<std::u16string>;

constexpr int THREADS = 8;
constexpr int ROUNDS = 2000;  // per thread; each makes one enumerator and one resolver
// Each window fails with another code, so that two messages formatted at once in one shared
// buffer would show as a text that is none of these.
constexpr HRESULT CREATION_FAILURES[] = {static_cast<HRESULT>(0x80004005u), static_cast<HRESULT>(0x8007000Eu),
                                         static_cast<HRESULT>(0x80070005u), static_cast<HRESULT>(0x80040154u)};
constexpr int FAILURE_KINDS = sizeof CREATION_FAILURES / sizeof CREATION_FAILURES[0];
constexpr unsigned FAILURE_WINDOW = 6;  // consecutive creations that fail, whichever threads make them
constexpr unsigned WINDOW_GAP = 10;     // creations that succeed before the next window
using testing_support::ERR_END_OF_LIST;
using testing_support::ERR_NOT_SUPPORTED;

std::string ManagerMessage(HRESULT code) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%x", static_cast<unsigned>(code));
    return testing_support::MSG_MANAGER_FAILED_PREFIX + std::string(digits);
}

bool IsManagerMessage(const std::string& text) {
    for (HRESULT code : CREATION_FAILURES)
        if (text == ManagerMessage(code)) return true;
    return false;
}

const char16_t* const INPUTS[] = {u"Music.library-ms", u"{A302545D-DEFF-464b-ABE8-61C8648D939B}",
                                  u"{7B0DB17D-9CD2-4A93-9733-46CC89022E7C}"};
constexpr int INPUT_COUNT = sizeof INPUTS / sizeof INPUTS[0];

// What one thread saw.
struct ThreadLog {
    int failed_creations = 0;  // objects that answered ERR_NOT_SUPPORTED
    std::vector<std::string> problems;
};

struct Expected {
    Paths paths[INPUT_COUNT];
    std::u16string parsing_name, display_name;
};

class ConcurrentObjects : public testing_support::ShellScenario {
protected:

    // One round: an enumerator over one input, then a resolver's lookups.
    void Round(int round, PCIDLIST_ABSOLUTE documents, const Expected& expected, ThreadLog* log) {
        const int which = round % INPUT_COUNT;
        {
            minihost::ObjPtrClient enumerator(host, host.InterfaceRegistrations().at(0));
            enumerator.Create();
            enumerator.Init();
            enumerator.SetInput(INPUTS[which]);
            const int32_t init_done = enumerator.InitDone();
            if (init_done == ERR_NOT_SUPPORTED) {
                ++log->failed_creations;
            } else if (init_done != 0) {
                log->problems.push_back("InitDone answered " + std::to_string(init_done));
            } else {
                int32_t last = 0;
                if (enumerator.NextAll(&last) != expected.paths[which] || last != ERR_END_OF_LIST)
                    log->problems.push_back("other paths for input " + std::to_string(which));
            }
            enumerator.Close();
            enumerator.Destroy();
        }
        minihost::ResolverClient resolver(host, host.CreatorRegistrations().at(0));
        if (!resolver.Create()) {
            log->problems.push_back("no resolver");
            return;
        }
        const int32_t ensure = resolver.EnsureManager();
        if (ensure == ERR_NOT_SUPPORTED) {
            ++log->failed_creations;
        } else if (ensure != 0) {
            log->problems.push_back("EnsureManager answered " + std::to_string(ensure));
        }
        void* list = nullptr;
        if (resolver.LookupByName(u"Documents.library-ms", &list) != 0 || !ILIsEqual(static_cast<PCIDLIST_ABSOLUTE>(list), documents))
            log->problems.push_back("LookupByName found another list");
        ILFree(static_cast<PIDLIST_ABSOLUTE>(list));
        std::u16string parsing, display;
        // A library is named without the manager, so this holds whether its creation failed or not.
        if (testing_support::NamesOf(resolver, documents, &parsing, &display) != 0 ||
            parsing != expected.parsing_name || display != expected.display_name)
            log->problems.push_back("LookupByIdList named the library otherwise");
        resolver.Dispose();
    }

    Expected FaultFree(PCIDLIST_ABSOLUTE documents) {
        Expected expected;
        for (int i = 0; i < INPUT_COUNT; ++i) {
            minihost::ObjPtrClient enumerator(host, host.InterfaceRegistrations().at(0));
            enumerator.Create();
            enumerator.Init();
            enumerator.SetInput(INPUTS[i]);
            EXPECT_EQ(enumerator.InitDone(), 0);
            expected.paths[i] = enumerator.NextAll(nullptr);
            EXPECT_FALSE(expected.paths[i].empty());
            enumerator.Close();
            enumerator.Destroy();
        }
        minihost::ResolverClient resolver(host, host.CreatorRegistrations().at(0));
        EXPECT_TRUE(resolver.Create());
        EXPECT_EQ(testing_support::NamesOf(resolver, documents, &expected.parsing_name, &expected.display_name), 0);
        resolver.Dispose();
        return expected;
    }
};

TEST_F(ConcurrentObjects, ManyThreadsReportFailedCreationsWithExactMessagesAndBalancedBooks) {
    PIDLIST_ABSOLUTE documents = nullptr;
    ASSERT_EQ(SHGetKnownFolderIDList(FOLDERID_DocumentsLibrary, 0, nullptr, &documents), S_OK);
    const Expected expected = FaultFree(documents);
    ASSERT_TRUE(host.Traces().Records().empty());

    std::atomic<int> running{THREADS};
    std::vector<ThreadLog> logs(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < ROUNDS; ++round) Round(round, documents, expected, &logs[t]);
            --running;
        });
    }
    // Failure windows, each armed once every call that the one before could fail has been made
    // (its first failing call lies between the counts read around the arming), so that every
    // window fails exactly FAILURE_WINDOW creations with its code.
    unsigned long window_end = 0;
    int windows = 0;
    int windows_of[FAILURE_KINDS] = {};
    while (running.load() > 0) {
        if (emu::CallCount(emu::Api::CreateKnownFolderManager) >= window_end) {
            const int kind = windows++ % FAILURE_KINDS;
            ++windows_of[kind];
            emu::FailCall(emu::Api::CreateKnownFolderManager, WINDOW_GAP, CREATION_FAILURES[kind], FAILURE_WINDOW);
            window_end = emu::CallCount(emu::Api::CreateKnownFolderManager) + WINDOW_GAP + FAILURE_WINDOW;
        }
        std::this_thread::yield();
    }
    for (std::thread& thread : threads) thread.join();
    // The last window may still be open: this thread makes resolvers until it has run past it.
    ThreadLog closing;
    while (emu::CallCount(emu::Api::CreateKnownFolderManager) < window_end) {
        minihost::ResolverClient resolver(host, host.CreatorRegistrations().at(0));
        ASSERT_TRUE(resolver.Create());
        if (resolver.EnsureManager() == ERR_NOT_SUPPORTED) ++closing.failed_creations;
        resolver.Dispose();
    }
    emu::Reset();  // no failure window left for the checks below
    ILFree(documents);

    int failed = 0, threads_that_failed = 0;
    for (const ThreadLog& log : logs) {
        failed += log.failed_creations;
        threads_that_failed += log.failed_creations > 0 ? 1 : 0;
        for (size_t i = 0; i < log.problems.size() && i < 5; ++i) ADD_FAILURE() << log.problems[i];
    }
    EXPECT_GE(threads_that_failed, 2) << "the failures must reach several threads";
    failed += closing.failed_creations;
    const std::vector<minihost::TraceRecord> traces = host.Traces().Records();
    EXPECT_EQ(traces.size(), static_cast<size_t>(failed)) << "one trace per failed creation";
    EXPECT_EQ(failed, windows * static_cast<int>(FAILURE_WINDOW)) << "every window failed each of its creations";
    size_t wrong = 0;
    for (const minihost::TraceRecord& trace : traces)
        if (trace.level != 300 || !IsManagerMessage(trace.format) || trace.text != trace.format) ++wrong;
    EXPECT_EQ(wrong, 0u) << "traces that are not exactly the plug-in's message";
    for (int kind = 0; kind < FAILURE_KINDS; ++kind) {
        const std::string text = ManagerMessage(CREATION_FAILURES[kind]);
        size_t arrived = 0;
        for (const minihost::TraceRecord& trace : traces) arrived += trace.text == text ? 1 : 0;
        EXPECT_EQ(arrived, windows_of[kind] * FAILURE_WINDOW) << text;
    }
    std::printf("%d threads x %d rounds: %d failed creations on %d threads, %zu traces\n", THREADS, ROUNDS, failed,
                threads_that_failed, traces.size());
}

}  // namespace
}  // namespace reliability
