// Every fallible call of every scenario fails in turn: each k-th call of each operation, one run
// each. Every run must keep the books balanced, answer only what the failure rules allow for that
// failure, trace only the plug-in's own messages, and hand out nothing but what the fault-free run
// handed out, in the same order.
#include <gtest/gtest.h>

#include <cstdio>

#include "emu_machine.h"
#include "many_children.h"
#include "support/numbered_libraries.h"
#include "scenario.h"
#include "support/result_codes.h"
#include "verdict.h"

namespace reliability {
namespace {

using testing_support::ERR_OPERATION_FAILED;
using testing_support::ERR_NOT_FOUND;
using testing_support::LIBRARIES_GUID;

constexpr char16_t DOCUMENTS_LIBRARY_GUID[] = u"{7B0DB17D-9CD2-4A93-9733-46CC89022E7C}";
constexpr char16_t VIDEOS_LIBRARY_GUID[] = u"{491E922F-5643-4AF4-A7EB-4E7A138D8174}";
constexpr char16_t DESKTOP_GUID[] = u"{B4BFCC3A-DB2C-424C-B029-7FE99A87C641}";
constexpr size_t MAX_REPORTED = 20;

// Under the sanitizers a run costs ten times as much; there an operation made more than
// SAMPLE_ABOVE times (once per child of a large Libraries folder) fails at its first and last calls,
// around the batch boundaries and at every SAMPLE_STRIDE-th call between. The plain build fails
// every call.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SAMPLED = true;
#else
constexpr bool SAMPLED = false;
#endif
constexpr unsigned long SAMPLE_ABOVE = 256;
constexpr unsigned long SAMPLE_EDGE = 64;
constexpr unsigned long SAMPLE_STRIDE = 64;
constexpr unsigned long BATCH = 2048;

std::vector<unsigned long> CallsToFail(unsigned long calls) {
    std::vector<unsigned long> ks;
    for (unsigned long k = 1; k <= calls; ++k) {
        const bool edge = k <= SAMPLE_EDGE || k + SAMPLE_EDGE > calls;
        const bool near_batch = (k + 3) % BATCH <= 6;
        if (!SAMPLED || calls <= SAMPLE_ABOVE || edge || near_batch || k % SAMPLE_STRIDE == 0) ks.push_back(k);
    }
    return ks;
}

// One library of seven folders: its vector grows at the first, third and seventh path, so a growth
// that fails has paths after it that must still be stored.
void UseSevenFolders() {
    emu::Profile profile = emu::DefaultProfile();
    emu::Library seven;
    seven.file_name = u"Seven.library-ms";
    for (char16_t n = u'1'; n <= u'7'; ++n)
        seven.folders.push_back({u"D:\\Folder " + std::u16string(1, n), emu::FolderKind::FileSystem});
    profile.libraries.push_back(seven);
    emu::UseProfile(profile);
}

struct SweepCase {
    Scenario scenario;
    int32_t result;  // of InitDone or of the lookup, fault-free
    size_t paths;    // the enumerator's, fault-free
};

std::ostream& operator<<(std::ostream& out, const SweepCase& c) { return out << c.scenario.name; }

const SweepCase CASES[] = {
    {{"OneLibraryByName", Driver::Enumerator, nullptr, u"Music.library-ms", nullptr, false}, 0, 2},
    {{"OneLibraryOfSevenFolders", Driver::Enumerator, &UseSevenFolders, u"Seven.library-ms", nullptr, false}, 0, 7},
    {{"OneLibraryByGuid", Driver::Enumerator, nullptr, DOCUMENTS_LIBRARY_GUID, nullptr, false}, 0, 2},
    {{"AllLibraries", Driver::Enumerator, nullptr, LIBRARIES_GUID, nullptr, false}, 0, 8},
    {{"KnownFolderThatIsNoLibrary", Driver::Enumerator, nullptr, DESKTOP_GUID, nullptr, false}, 0, 0},
    {{"NameOfNoLibrary", Driver::Enumerator, nullptr, u"Nothing.library-ms", nullptr, false}, ERR_OPERATION_FAILED, 0},
    {{"AllOfMoreThan2048Children", Driver::Enumerator, &UseManyChildren, LIBRARIES_GUID, nullptr, false}, 0, 3},
    {{"LookupByName", Driver::ResolverByName, nullptr, u"Pictures.library-ms", nullptr, true}, 0, 0},
    {{"LookupByGuid", Driver::ResolverByName, nullptr, VIDEOS_LIBRARY_GUID, nullptr, true}, 0, 0},
    {{"LookupByNameOfNoLibrary", Driver::ResolverByName, nullptr, u"Nothing.library-ms", nullptr, true}, ERR_NOT_FOUND, 0},
    {{"LookupByIdListOfALibrary", Driver::ResolverByIdList, nullptr, u"", &FOLDERID_DocumentsLibrary, false}, 0, 0},
    {{"LookupByIdListOfTheLibrariesFolder", Driver::ResolverByIdList, nullptr, u"", &FOLDERID_UsersLibraries, false},
     0, 0},
    {{"LookupByNameAmongMoreThan2048Children", Driver::ResolverByName, &UseManyChildren,
      testing_support::NumberedLibraryName(MANY_CHILDREN - 1), nullptr, true},
     0, 0},
};

class FaultSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FaultSweep, EveryFailedCallKeepsTheFailureRules) {
    const Scenario& scenario = GetParam().scenario;
    ScenarioRunner runner(scenario);
    const Outcome fault_free = runner.Run();
    const std::vector<std::string> own = BookProblems(fault_free);
    ASSERT_TRUE(own.empty()) << "fault-free: " << own.front();
    ASSERT_TRUE(fault_free.traces.empty()) << "fault-free trace: " << fault_free.traces.front().format;
    if (scenario.driver == Driver::Enumerator) {
        ASSERT_EQ(fault_free.init_done, GetParam().result);
        ASSERT_EQ(fault_free.walks[0].size(), GetParam().paths);
    } else {
        ASSERT_TRUE(fault_free.created);
        ASSERT_EQ(fault_free.lookup, GetParam().result);
    }

    // The sweep relies on the same calls being made in the same order every time.
    const Outcome again = runner.Run();
    const std::vector<FaultPoint> points = AllFaultPoints();
    for (const FaultPoint& point : points)
        ASSERT_EQ(CallsBetween(point, again.before, again.after),
                  CallsBetween(point, fault_free.before, fault_free.after))
            << point.Name() << " is not called the same number of times in every run";

    unsigned long runs = 0;
    size_t failing_runs = 0;
    std::vector<std::string> reported;
    std::string tally;
    for (const FaultPoint& point : points) {
        const unsigned long calls = CallsBetween(point, fault_free.before, fault_free.after);
        if (calls == 0) continue;
        const std::vector<unsigned long> ks = CallsToFail(calls);
        tally += " " + point.Name() + "x" + std::to_string(calls);
        if (ks.size() != calls) tally += "(" + std::to_string(ks.size()) + " failed)";
        for (unsigned long k : ks) {
            ++runs;
            const Outcome run = runner.Run(&point, k);
            const std::vector<std::string> problems = Judge(scenario, fault_free, run, point, k);
            if (problems.empty()) continue;
            ++failing_runs;
            for (const std::string& problem : problems)
                if (reported.size() < MAX_REPORTED)
                    reported.push_back(point.Name() + " call " + std::to_string(k) + ": " + problem);
        }
    }
    std::printf("fault sweep %s: %lu (operation, k) runs;%s\n", scenario.name, runs, tally.c_str());
    RecordProperty("fault_runs", static_cast<int>(runs));
    EXPECT_GT(runs, 0u);
    std::string summary;
    for (const std::string& line : reported) summary += "\n  " + line;
    EXPECT_EQ(failing_runs, 0u) << "runs that broke a rule (first " << reported.size() << " problems):" << summary;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FaultSweep, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.scenario.name; });

}  // namespace
}  // namespace reliability
