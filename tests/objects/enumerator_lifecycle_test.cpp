// The enumerator's life: Init, Next and Reset walks, the state property, Close, the version gate,
// hostile hosts, and the calls that Next and Reset must not make.
#include <gtest/gtest.h>

#include <thread>

#include "enumerator_scenario.h"
#include "objects/libraries_objptr.h"
#include "objects/placeholder_system_table.h"

namespace {

using namespace testing_support;

// The tests drive plug-in enumerators through the host's client in the order Create, Init,
// SetInput, InitDone, Next up to ERR_END_OF_LIST, Close, Destroy. Start covers the first four
// steps and Finish the last two; a test that needs another order calls Make and takes the steps by
// hand. The state property shows how far a walk has come: 1 after InitDone or Reset, 2 once Next
// has taken an element, 3 once the end was answered. Faults are armed on the host or the emulated
// shell before the call they are to hit, and call counts then show which calls were made or left
// out.
class Lifecycle : public EnumeratorScenario {};

TEST_F(Lifecycle, ConstructionSetsTheTablesAndClearsTheData) {
    minihost::ObjPtrClient& e = Make();
    ASSERT_EQ(e.Create(false), 0);
    EXPECT_EQ(reinterpret_cast<const void*>(e.Object()->methods),
              reinterpret_cast<const void*>(plugin::EnumeratorMethods()));
    EXPECT_EQ(reinterpret_cast<const void*>(e.Object()->system_table),
              reinterpret_cast<const void*>(plugin::PlaceholderSystemTable()));
    // With the plug-in's own table in word 1, Init cannot create its strings.
    EXPECT_EQ(e.Init(), ERR_INIT_FAILED);
    EXPECT_EQ(e.InputString(), nullptr);
    // Without strings InitDone answers ERR_NOT_INITIALIZED, while Next, with nothing collected,
    // simply answers the end of the list.
    EXPECT_EQ(e.InitDone(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(e.Next(), ERR_END_OF_LIST);
    // Destroy may follow without Close here, since the failed Init left no string to close.
    EXPECT_EQ(e.Destroy(), 0);
}

TEST_F(Lifecycle, ConstructingANullObjectDoesNothing) {
    // One entry serves both ways: the last argument 1 constructs and 0 destroys.
    const minihost::Entry construct = host.InterfaceRegistrations()[0].internal_table[1];
    EXPECT_EQ(host.CallPlugin("construct", construct, nullptr, 1), 0);
    EXPECT_EQ(host.CallPlugin("destroy", construct, nullptr, 0), 0);
    // A null object must return before COM is touched; a CoInitialize made for it would have no
    // object whose destruction could balance it.
    EXPECT_EQ(emu::CallCount(emu::Api::CoInitialize), 0u);
}

TEST_F(Lifecycle, InitKeepsTheFirstStringWhenTheSecondIsRefused) {
    minihost::ObjPtrClient& e = Make();
    ASSERT_EQ(e.Create(), 0);
    // The input string is made first, so refusing creation number 2 hits the output string and
    // leaves a half-initialised object.
    host.FailCreateObject(2);
    EXPECT_EQ(e.Init(), ERR_INIT_FAILED);
    EXPECT_NE(e.InputString(), nullptr);
    EXPECT_EQ(e.OutputString(), nullptr);
    Finish();  // Close closes the one string made
}

TEST_F(Lifecycle, NextWalksAndResetStartsAgainWithoutShellOrHeapCalls) {
    ASSERT_EQ(Start(u"Pictures.library-ms"), 0);
    EXPECT_EQ(State(), 1u);
    // Sums the counters of the whole emulated API, so a call to any counted function during the
    // walk changes the total.
    const auto shell_calls = [] {
        unsigned long total = 0;
        for (int api = 0; api < static_cast<int>(emu::Api::Count); ++api)
            total += emu::CallCount(static_cast<emu::Api>(api));
        return total;
    };
    // Taken after Start, because InitDone does the collecting and its shell calls must not count
    // against Next and Reset.
    const unsigned long shell_before = shell_calls();
    const minihost::HeapBooks heap_before = host.GetHeap().Books();

    EXPECT_EQ(enumerator->Next(), 0);
    EXPECT_EQ(enumerator->Output(), USER_PICTURES);
    EXPECT_EQ(State(), 2u);
    EXPECT_EQ(enumerator->Next(), 0);
    EXPECT_EQ(enumerator->Output(), PUBLIC_PICTURES);
    // The end is stable: asking again neither restarts the walk nor changes state 3.
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(enumerator->Next(), ERR_END_OF_LIST);
        EXPECT_EQ(State(), 3u);
    }
    EXPECT_EQ(enumerator->Output(), PUBLIC_PICTURES) << "the end leaves the output";

    EXPECT_EQ(enumerator->Reset(), 0);
    EXPECT_EQ(State(), 1u);
    EXPECT_EQ(enumerator->Output(), u"");
    EXPECT_EQ(enumerator->Next(), 0);
    EXPECT_EQ(enumerator->Output(), USER_PICTURES);

    // The input changes after InitDone: Reset walks what InitDone collected.
    enumerator->SetInput(u"Music.library-ms");
    // Reset requires some input but does not look it up again, so the walk still gives the
    // Pictures paths although the input now names Music.
    EXPECT_EQ(enumerator->Reset(), 0);
    EXPECT_EQ(Walk(), PICTURES);

    EXPECT_EQ(shell_calls(), shell_before);
    const minihost::HeapBooks heap_after = host.GetHeap().Books();
    // Compares the number of calls, not the live blocks, so an allocation freed again within the
    // walk would show too.
    EXPECT_EQ(heap_after.alloc_calls + heap_after.realloc_calls + heap_after.free_calls,
              heap_before.alloc_calls + heap_before.realloc_calls + heap_before.free_calls);
    Finish();
}

// Goes through the refusals of Reset one by one: no strings, an empty input, an input emptied in
// mid-walk, and an input whose length the host will not tell.
TEST_F(Lifecycle, ResetNeedsBothStringsAndAnInput) {
    minihost::ObjPtrClient& e = Make();
    ASSERT_EQ(e.Create(), 0);
    EXPECT_EQ(e.Reset(), ERR_NOT_INITIALIZED);
    ASSERT_EQ(e.Init(), 0);
    EXPECT_EQ(e.Reset(), ERR_NOT_INITIALIZED) << "the input is empty";
    ASSERT_TRUE(e.SetInput(u"Music.library-ms"));
    ASSERT_EQ(e.InitDone(), 0);
    ASSERT_EQ(e.Next(), 0);
    e.SetInput(u"");
    EXPECT_EQ(e.Reset(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(State(), 2u) << "a failed Reset changes nothing";
    // Armed for one call and still due when Reset runs, so SetInput must not use up this length
    // call in between.
    host.FailStringMethod(minihost::STR_GET_LENGTH, static_cast<int32_t>(0x80000001u), 1);
    e.SetInput(u"Music.library-ms");
    EXPECT_EQ(e.Reset(), ERR_NOT_INITIALIZED);
    // Neither refused Reset moved the position: the first element was taken before them, and this
    // Next gives the second.
    EXPECT_EQ(e.Next(), 0);
    EXPECT_EQ(e.Output(), PUBLIC_MUSIC);
    Finish();
}

// Next moves on before it knows whether the copy worked. The refused first path is lost, the
// host's code comes back unchanged, the state is already 2, and the next call gives the second
// path.
TEST_F(Lifecycle, AFailedCopyIntoTheOutputConsumesItsElement) {
    ASSERT_EQ(Start(LIBRARIES_GUID), 0);
    const int32_t refused = static_cast<int32_t>(0x80000123u);
    host.FailStringMethod(minihost::STR_SET_TEXT, refused, 1);
    EXPECT_EQ(enumerator->Next(), refused);
    EXPECT_EQ(State(), 2u);
    EXPECT_EQ(enumerator->Next(), 0);
    EXPECT_EQ(enumerator->Output(), PUBLIC_DOCUMENTS);
    // A positive answer counts as success.
    host.FailStringMethod(minihost::STR_SET_TEXT, 5, 1);
    // The host's 5 is not passed on; Next answers a plain 0.
    EXPECT_EQ(enumerator->Next(), 0);
    Finish();
}

TEST_F(Lifecycle, NextAfterCloseEndsTheWalkAndTouchesNothing) {
    ASSERT_EQ(Start(u"Music.library-ms"), 0);
    ASSERT_EQ(enumerator->Next(), 0);
    ASSERT_EQ(enumerator->Close(), 0);
    EXPECT_EQ(host.LiveStrings(), 0u);
    const int set_text_calls = host.StringCalls(minihost::STR_SET_TEXT);
    // One Music path was still to come, but Close ends the walk, so Next goes straight to state 3
    // without writing to the output string that is gone.
    EXPECT_EQ(enumerator->Next(), ERR_END_OF_LIST);
    EXPECT_EQ(State(), 3u);
    EXPECT_EQ(host.StringCalls(minihost::STR_SET_TEXT), set_text_calls);
    EXPECT_EQ(enumerator->Reset(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(enumerator->InitDone(), ERR_NOT_INITIALIZED);
    EXPECT_EQ(enumerator->Close(), 0) << "closing twice is harmless";
    EXPECT_EQ(enumerator->Destroy(), 0);
    enumerator.reset();
}

TEST_F(Lifecycle, StateProperty) {
    ASSERT_EQ(Start(u"Music.library-ms"), 0);
    struct Case {
        bool null_buffer;
        uint32_t bytes;
        int32_t result;
        bool written;
    };
    // A null buffer only asks for the size, whatever byte count comes with it. A real buffer must
    // be exactly 4 bytes: 8 is refused just as 3 is.
    for (Case c : {Case{true, 0, 0, false}, Case{true, 8, 0, false}, Case{false, 4, 0, true},
                   Case{false, 8, ERR_BUFFER_SIZE, false}, Case{false, 5, ERR_BUFFER_SIZE, false},
                   Case{false, 3, ERR_BUFFER_SIZE, false}, Case{false, 0, ERR_BUFFER_SIZE, false}}) {
        SCOPED_TRACE("bytes " + std::to_string(c.bytes) + (c.null_buffer ? " null" : ""));
        // A value that is not 4, so the check below proves that the size is written in each case,
        // the refused ones included.
        uint32_t size = 0xDEADBEEF;
        unsigned char buffer[8];
        // The fill makes stray writes visible: after a good call byte 4 must still be 0xEE, after
        // a refused one all eight must be.
        std::memset(buffer, 0xEE, sizeof buffer);
        EXPECT_EQ(enumerator->GetState(&size, c.null_buffer ? nullptr : buffer, c.bytes), c.result);
        EXPECT_EQ(size, 4u);
        if (c.written) {
            // State 1 is stored low byte first, as 01 00 00 00.
            EXPECT_EQ(buffer[0], 1);
            EXPECT_EQ(buffer[1] | buffer[2] | buffer[3], 0);
            EXPECT_EQ(buffer[4], 0xEE);
        } else {
            for (unsigned char b : buffer) EXPECT_EQ(b, 0xEE);
        }
    }
    Finish();
}

TEST_F(Lifecycle, FixedMethodPositions) {
    ASSERT_EQ(Start(u"Music.library-ms"), 0);
    const minihost::Entry* external = host.InterfaceRegistrations()[0].external_table;
    for (int position : {0, 1, 2, 3, 7, 8, 9})
        EXPECT_EQ(host.CallPlugin("method", external[position], enumerator->Object(), 1u, 2u), ERR_NOT_IMPLEMENTED)
            << position;
    EXPECT_EQ(host.CallPlugin("method 5", external[5], enumerator->Object(), 1u, 2u), ERR_NOT_SUPPORTED);
    // Calling the fixed positions must not disturb a walk that is ready to start.
    EXPECT_EQ(State(), 1u);
    Finish();
}

// Before Windows 7 there is no known-folder manager: not supported, before the input is read.
TEST_F(Lifecycle, TheVersionGateAnswersFirst) {
    struct Case {
        DWORD major, minor;
        bool passes;
    };
    // The limit is 6.1. The pair 10.0 catches a gate that compares the minor number by itself: its
    // minor 0 is below 1, yet it must pass.
    for (Case c : {Case{5, 1, false}, Case{6, 0, false}, Case{6, 1, true}, Case{10, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        emu::SetVersion(c.major, c.minor);
        minihost::ObjPtrClient& e = Make();
        ASSERT_EQ(e.Create(), 0);
        // With no strings both refusals would apply, so the answer shows which check comes first:
        // an old system hears ERR_NOT_SUPPORTED, a newer one gets as far as the missing strings.
        EXPECT_EQ(e.InitDone(), c.passes ? ERR_NOT_INITIALIZED : ERR_NOT_SUPPORTED) << "no strings yet";
        ASSERT_EQ(e.Init(), 0);
        e.SetInput(u"Music.library-ms");
        EXPECT_EQ(e.InitDone(), c.passes ? 0 : ERR_NOT_SUPPORTED);
        Finish();
    }
    EXPECT_EQ(host.Traces().Count(), 0u) << "an old system is no failure";
}

// A Windows 10 machine: its folders are Windows 10's whatever it tells the process, and the gate
// reads what it tells (GetVersionExW): the real version to a host manifested for it, 6.2.9200 to
// one without a manifest, 6.0 in Vista's compatibility mode.
TEST_F(Lifecycle, OnWindows10TheGateReadsTheVersionTheProcessIsTold) {
    struct Case {
        const char* name;
        bool reported;
        emu::SystemVersion told;
        bool passes;
    };
    // With the limit at 6.1, the told 6.2 passes and the told 6.0 is refused, though the system
    // underneath is 10.0 in all three cases.
    for (const Case& c : {Case{"its own version", false, {}, true}, Case{"no manifest", true, {6, 2, 9200}, true},
                          Case{"Vista's compatibility mode", true, {6, 0, 6002}, false}}) {
        SCOPED_TRACE(c.name);
        emu::Profile profile = emu::DefaultProfile();
        profile.system = emu::SystemVersion{10, 0, 19045};
        if (c.reported) profile.reported_version = c.told;
        emu::Library camera_roll;
        camera_roll.file_name = u"CameraRoll.library-ms";
        camera_roll.folders.push_back({u"knownfolder:{AB5FB87B-7CE2-4F83-915D-550846C9537B}", emu::FolderKind::FileSystem});
        profile.libraries.push_back(camera_roll);
        emu::UseProfile(profile);
        // Checks first that the emulation tells the process the intended version; otherwise the
        // result of the gate would prove nothing. GetVersionExW needs the structure's size filled
        // in beforehand.
        OSVERSIONINFOW info = {};
        info.dwOSVersionInfoSize = sizeof info;
        ASSERT_TRUE(GetVersionExW(&info));
        EXPECT_EQ(info.dwMajorVersion, c.reported ? c.told.major : 10u);
        EXPECT_EQ(info.dwBuildNumber, c.reported ? c.told.build : 19045u);

        ASSERT_EQ(Start(u"{2B20DF75-1EDA-4039-8097-38798227D5B7}"), c.passes ? 0 : ERR_NOT_SUPPORTED);
        int32_t last = 0;
        const std::vector<std::u16string> expected = {u"C:\\Users\\User\\Pictures\\Camera Roll"};
        // After a refused InitDone nothing was collected, so the walk is empty.
        EXPECT_EQ(enumerator->NextAll(&last), c.passes ? expected : std::vector<std::u16string>());
        Finish();
    }
}

TEST_F(Lifecycle, AManagerThatCannotBeCreatedIsReportedOnce) {
    emu::FailKnownFolderManagerCreation(REGDB_E_CLASSNOTREG);
    ASSERT_EQ(Start(u"Music.library-ms"), ERR_NOT_SUPPORTED);
    // The second InitDone gives the same answer from the remembered failure: the counts below
    // allow one creation attempt and one trace for both calls.
    EXPECT_EQ(enumerator->InitDone(), ERR_NOT_SUPPORTED);
    const auto traces = host.Traces().Records();
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].level, 300);
    // The trace ends in the HRESULT as eight hex digits, 80040154 being REGDB_E_CLASSNOTREG.
    EXPECT_EQ(traces[0].format, std::string(MSG_MANAGER_FAILED_PREFIX) + "80040154");
    EXPECT_EQ(emu::CallCount(emu::Api::CreateKnownFolderManager), 1u);
    Finish();
}

TEST_F(Lifecycle, HostileCopyOuts) {
    struct Case {
        const char* name;
        minihost::CopyOut mode;
        int32_t host_result;
        int32_t expected;
        size_t paths;
    };
    // Any nonzero host result, even the positive 3, is handed back as it is, unlike the text copy
    // in Next, where a positive answer is success. Zero units is a success with an empty list, but
    // units reported with an empty text is an error.
    for (Case c : {Case{"positive", minihost::CopyOut::PositiveResult, 3, 3, 0},
                   Case{"failure", minihost::CopyOut::Failure, static_cast<int32_t>(0x80000777u),
                        static_cast<int32_t>(0x80000777u), 0},
                   Case{"zero units", minihost::CopyOut::ZeroUnits, 0, 0, 0},
                   Case{"units but an empty text", minihost::CopyOut::EmptyText, 0, ERR_OPERATION_FAILED, 0}}) {
        SCOPED_TRACE(c.name);
        host.SetCopyOut(c.mode, c.host_result);
        EXPECT_EQ(Start(u"Music.library-ms"), c.expected);
        EXPECT_EQ(Walk().size(), c.paths);
        EXPECT_EQ(emu::CallCount(emu::Api::SHCreateItemFromRelativeName), 0u) << "no name was looked up";
        EXPECT_EQ(emu::CallCount(emu::Api::SHGetKnownFolderItem), 0u);
        Finish();
    }
}

TEST_F(Lifecycle, AnUnterminatedCopyIsReadOnlyInsideTheBuffer) {
    // The host fills all 520 bytes with text and no terminator: the name read is the first 259
    // units, which names nothing.
    host.SetCopyOut(minihost::CopyOut::Unterminated);
    EXPECT_EQ(Start(u"Music.library-ms"), ERR_OPERATION_FAILED);
    Finish();
}

// A copy of fewer units than the buffer holds, without a terminator: the name read ends where the
// copy ends, because the buffer was cleared before it. The host sees the buffer as it came in:
// all zero, so nothing of the stack's earlier contents (an earlier, longer input's among them)
// can follow the copied units to the shell.
TEST_F(Lifecycle, AShortUnterminatedCopyEndsAtItsLastUnit) {
    // The longer input runs first and begins with the same name. Were its tail left behind the
    // short copy, the second lookup would read the long name again and fail.
    EXPECT_EQ(Start(u"Music.library-ms and a tail that names nothing"), ERR_OPERATION_FAILED);
    Finish();
    host.SetCopyOut(minihost::CopyOut::ShortUnterminated);
    EXPECT_EQ(Start(u"Music.library-ms"), 0);
    EXPECT_EQ(host.GetTextUnclearedUnits(), 0u) << "the buffer was not cleared before the copy";
    EXPECT_EQ(Walk(), MUSIC);
    Finish();
}

// The 520-byte buffer holds 259 units and the terminator: a name of 259 units reaches the shell
// whole, and of a longer input the host's copy hands over those 259 and no unit more.
TEST_F(Lifecycle, TheInputReachesTheShellUpToTheBufferAndNoUnitMore) {
    const std::u16string extension = u".library-ms";
    // 248 letters and the 11 units of the extension make 259.
    const std::u16string longest = std::u16string(259 - extension.size(), u'n') + extension;
    // Loses only the last letter and is registered as a library too, so a buffer one unit short
    // would show as C:\Shorter instead of a mere failure.
    const std::u16string shorter = longest.substr(0, 258);
    ASSERT_EQ(longest.size(), 259u);
    emu::Profile profile;
    profile.libraries.push_back(MakeLibrary(longest, {u"C:\\Longest"}));
    profile.libraries.push_back(MakeLibrary(shorter, {u"C:\\Shorter"}));
    emu::UseProfile(profile);
    // The second input has 260 units; cut to 259 it is the longest name again and finds the same
    // library.
    const std::pair<std::u16string, const char16_t*> cases[] = {
        {longest, u"C:\\Longest"}, {longest + u"x", u"C:\\Longest"}, {shorter, u"C:\\Shorter"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.size());
        EXPECT_EQ(Start(c.first), 0);
        EXPECT_EQ(Walk(), (Paths{c.second}));
        Finish();
    }
}

TEST_F(Lifecycle, AMultithreadedThreadKeepsItsOwnApartment) {
    // Apartments belong to threads, so a fresh thread can choose the multithreaded one without
    // touching the test's own.
    std::thread worker([this] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        minihost::ObjPtrClient e(host, host.InterfaceRegistrations()[0]);
        ASSERT_EQ(e.Create(), 0);  // CoInitialize answers RPC_E_CHANGED_MODE here
        ASSERT_EQ(e.Init(), 0);
        e.SetInput(u"Music.library-ms");
        EXPECT_EQ(e.InitDone(), 0);
        EXPECT_EQ(e.NextAll(nullptr).size(), 2u);
        e.Close();
        e.Destroy();
        // The one level left is the worker's own CoInitializeEx. A refused CoInitialize adds no
        // level, so an uninitialise in the destructor would take away the thread's.
        EXPECT_EQ(emu::ComInitDepth(), 1) << "destruction made no CoUninitialize";
        CoUninitialize();
    });
    // The worker uses the fixture's host, so it must have ended before the test returns and
    // TearDown runs.
    worker.join();
}

}  // namespace
