// The published header (include/shell_libraries.h) holds the contract a second time, beside the
// plug-in's own declarations and the mini host's (which stands for the host and keeps its own).
// These tests hold the three together: every value, offset and table position, and the tables
// the plug-in registers at run time.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "shell_libraries.h"

#include "containers/wide_text.h"
#include "host/result_codes.h"
#include "minihost/host_abi.h"
#include "minihost/measured_call.h"
#include "minihost/objptr_client.h"
#include "minihost/plugin_answers.h"
#include "minihost/resolver_client.h"
#include "objects/libraries_objptr.h"
#include "objects/library_resolver.h"
#include "plugin/registration.h"
#include "shell/library_identification.h"
#include "support/loaded_plugin.h"

namespace {

namespace answers = minihost::answers;

// Holds three separately written declarations of one binary contract against each other, first as
// constants and then at run time. The plain tests need no loaded plug-in: they compare values,
// sizes, offsets and argument counts, then call two probe functions defined here to measure the
// calling convention. The KitRegistration tests start from a loaded plug-in and read what it
// registered with the host. The last of them also creates a resolver and follows the header's
// types from the object to its lookup and on to the function table.
template <typename F>
struct Arguments;
// Matches plain function pointers only. Any other type falls to the primary template, which has no
// definition, so reading count from it stops the build instead of giving a wrong number.
template <typename R, typename... A>
struct Arguments<R (*)(A...)> {
    // For a type such as void (*)(int, char*) the pack A holds two types, so count is 2.
    static constexpr int64_t count = sizeof...(A);
};

// One value as the header, the plug-in and the mini host write it; a side that keeps no such
// value is left empty. The plug-in names its property ids only in the table it registers:
// KitRegistration reads them there.
struct Value {
    const char* name;
    // Sixty-four bits keep signed and unsigned 32-bit values apart: 0xFFFFFFFF from an unsigned
    // constant stays 4294967295, while -1 from a signed one stays -1. A constant whose sides
    // differ in sign therefore fails the comparison even when its 32 bits are the same.
    int64_t header;
    // Optional because 0 is a real value for an offset, so it could not also mean that this side
    // keeps none.
    std::optional<int64_t> plugin;
    std::optional<int64_t> host;
};

TEST(KitContract, EveryValueAgreesWithThePluginAndTheHost) {
    // Columns are name, header, plug-in, mini host, and a constant added to the header is compared
    // only once it has a row. INPUT_MAX_UNITS is derived from a byte size, less one unit for the
    // terminator: a buffer of 20 bytes with two-byte units would give 20 / 2 - 1 = 9. The mini
    // host's argument counts, 3 and 4, are written by hand and must match the counts passed to
    // minihost_measured_call below.
    const Value values[] = {
        {"IID_OBJPTR", SHLIB_IID_OBJPTR, plugin::IID_OBJPTR, minihost::OBJPTR_INTERFACE},
        {"PLUGIN_ID", SHLIB_PLUGIN_ID, plugin::PLUGIN_ID, minihost::PLUGIN_ID},
        {"RESOLVER_TYPE", SHLIB_RESOLVER_TYPE, plugin::LIBRARY_RESOLVER_TYPE, minihost::RESOLVER_TYPE},
        {"RESOLVER_LOOKUP_OFFSET", SHLIB_RESOLVER_LOOKUP_OFFSET, offsetof(plugin::ResolverObject, lookup),
         minihost::RESOLVER_LOOKUP_OFFSET},
        {"PROP_INPUT_TEXT", SHLIB_PROP_INPUT_TEXT, {}, minihost::PROP_INPUT_STRING},
        {"PROP_OUTPUT_TEXT", SHLIB_PROP_OUTPUT_TEXT, {}, minihost::PROP_OUTPUT_STRING},
        {"PROP_STATE", SHLIB_PROP_STATE, {}, minihost::PROP_STATE},
        {"INPUT_MAX_UNITS", SHLIB_INPUT_MAX_UNITS, plugin::INPUT_BUFFER_BYTES / sizeof(WCHAR) - 1,
         minihost::INPUT_BUFFER_BYTES / sizeof(char16_t) - 1},
        {"STATE_BYTES", SHLIB_STATE_BYTES, sizeof(plugin::EnumeratorData::state), {}},
        {"STATE_READY", SHLIB_STATE_READY, plugin::ENUM_READY, {}},
        {"STATE_POSITIONED", SHLIB_STATE_POSITIONED, plugin::ENUM_POSITIONED, {}},
        {"STATE_EXHAUSTED", SHLIB_STATE_EXHAUSTED, plugin::ENUM_EXHAUSTED, {}},
        {"OK", SHLIB_OK, plugin::RESULT_OK, minihost::HOST_OK},
        {"ERR_OPERATION_FAILED", SHLIB_ERR_OPERATION_FAILED, plugin::ERR_OPERATION_FAILED, answers::ERR_OPERATION_FAILED},
        {"ERR_NOT_SUPPORTED", SHLIB_ERR_NOT_SUPPORTED, plugin::ERR_NOT_SUPPORTED, answers::ERR_NOT_SUPPORTED},
        {"ERR_NOT_IMPLEMENTED", SHLIB_ERR_NOT_IMPLEMENTED, plugin::ERR_NOT_IMPLEMENTED, answers::ERR_NOT_IMPLEMENTED},
        {"ERR_NOT_FOUND", SHLIB_ERR_NOT_FOUND, plugin::ERR_NOT_FOUND, answers::ERR_NOT_FOUND},
        {"ERR_END_OF_LIST", SHLIB_ERR_END_OF_LIST, plugin::ERR_END_OF_LIST, answers::ERR_END_OF_LIST},
        {"ERR_BUFFER_SIZE", SHLIB_ERR_BUFFER_SIZE, plugin::ERR_BUFFER_SIZE, answers::ERR_BUFFER_SIZE},
        {"ERR_NO_HOST", SHLIB_ERR_NO_HOST, plugin::ERR_NO_HOST, answers::ERR_NO_HOST},
        {"ERR_NOT_INITIALIZED", SHLIB_ERR_NOT_INITIALIZED, plugin::ERR_NOT_INITIALIZED, answers::ERR_NOT_INITIALIZED},
        {"ERR_INIT_FAILED", SHLIB_ERR_INIT_FAILED, plugin::ERR_INIT_FAILED, answers::ERR_INIT_FAILED},
        {"WideText size", sizeof(ShlibWideText), sizeof(plugin::WideText), sizeof(minihost::TextRecord)},
        {"WideText data", offsetof(ShlibWideText, data), offsetof(plugin::WideText, data),
         offsetof(minihost::TextRecord, data)},
        {"WideText count", offsetof(ShlibWideText, count), offsetof(plugin::WideText, count),
         offsetof(minihost::TextRecord, count)},
        {"WideText capacity", offsetof(ShlibWideText, capacity), offsetof(plugin::WideText, capacity),
         offsetof(minihost::TextRecord, capacity)},
        {"LookupByName arguments", Arguments<ShlibLookupByNameFn>::count,
         Arguments<decltype(&plugin::resolver::LookupByName)>::count, 3},
        {"LookupByIdList arguments", Arguments<ShlibLookupByIdListFn>::count,
         Arguments<decltype(&plugin::resolver::LookupByIdList)>::count, 4},
    };
    // EXPECT rather than ASSERT, so one run reports every row that disagrees.
    for (const Value& value : values) {
        if (value.plugin) {
            EXPECT_EQ(value.header, *value.plugin) << value.name << ": the header against the plug-in";
        }
        if (value.host) {
            EXPECT_EQ(value.header, *value.host) << value.name << ": the header against the mini host";
        }
    }
}

TEST(KitContract, TheLibrariesFolderGuidIsTheOneHandedOut) {
    const std::string header = SHLIB_LIBRARIES_FOLDER_GUID;
    // The length checks are ASSERTs because the loop below indexes all the texts by the header's
    // length; a shorter one would be read past its end.
    ASSERT_EQ(header.size(), size_t{SHLIB_GUID_TEXT_UNITS});
    // sizeof counts the terminator too, hence the + 1: 38 units of text take an array of 39. This
    // works only while LIBRARIES_GUID_TEXT is declared as an array, not a pointer.
    ASSERT_EQ(sizeof plugin::LIBRARIES_GUID_TEXT / sizeof(WCHAR), header.size() + 1);
    ASSERT_EQ(std::char_traits<char16_t>::length(answers::LIBRARIES_GUID), header.size());
    // The UTF-16 form: the same units and a terminator, with nothing more.
    static const ShlibChar utf16[] = SHLIB_LIBRARIES_FOLDER_GUID_UTF16;
    ASSERT_EQ(sizeof utf16 / sizeof utf16[0], header.size() + 1);
    // The size alone would also accept an array whose last unit is a stray character.
    EXPECT_EQ(utf16[header.size()], 0);
    for (size_t i = 0; i < header.size(); ++i) {
        // Widening a char to one UTF-16 unit is exact here because a GUID's text is plain ASCII.
        EXPECT_EQ(char16_t(header[i]), plugin::LIBRARIES_GUID_TEXT[i]) << "unit " << i;
        EXPECT_EQ(char16_t(header[i]), answers::LIBRARIES_GUID[i]) << "unit " << i;
        EXPECT_EQ(char16_t(header[i]), char16_t(utf16[i])) << "unit " << i;
    }
}

// An entry compiled with the header's convention, measured as the host calls it: the caller
// removes the arguments.
ShlibResult SHLIB_CALL ProbeByName(ShlibLookup*, const ShlibChar*, ShlibIdList*) { return 7; }
// Answers 8 where ProbeByName answers 7, so a call that reached the wrong table entry shows in the
// result.
ShlibResult SHLIB_CALL ProbeByIdList(ShlibLookup*, ShlibConstIdList, ShlibWideText*, ShlibWideText*) { return 8; }

TEST(KitContract, TheTableEntriesLeaveTheArgumentsToTheCaller) {
    // Filled without a cast, so the compiler checks each probe's signature against the header's
    // pointer type.
    const ShlibLookupTable probes = {&ProbeByName, &ProbeByIdList};
    // Placeholder arguments: the probes ignore their parameters, so these numbers are never
    // followed as pointers.
    const uint32_t words[] = {1, 2, 3, 4};
    int32_t removed = -1;
    // The cast to Entry drops the signature, so the count of words has to be given by hand and
    // must equal the probe's parameters.
    EXPECT_EQ(minihost::minihost_measured_call(reinterpret_cast<minihost::Entry>(probes.lookup_by_name), words, 3,
                                               &removed),
              7u);
    EXPECT_EQ(removed, minihost::CALLER_CLEANS);
    // Reset so that the second check cannot pass on what the first call left.
    removed = -1;
    EXPECT_EQ(minihost::minihost_measured_call(reinterpret_cast<minihost::Entry>(probes.lookup_by_id_list), words,
                                               4, &removed),
              8u);
    EXPECT_EQ(removed, minihost::CALLER_CLEANS);
}

// What the plug-in registers, read through the header's names.
class KitRegistration : public testing_support::LoadedPlugin {};

TEST_F(KitRegistration, TheClassAndTheCreatorCarryTheHeadersIds) {
    const minihost::InterfaceRegistration registration = host.InterfaceRegistrations().at(0);
    EXPECT_EQ(registration.iid, SHLIB_IID_OBJPTR);
    EXPECT_EQ(registration.plugin_id, SHLIB_PLUGIN_ID);
    const minihost::CreatorRegistration creator = host.CreatorRegistrations().at(0);
    EXPECT_EQ(creator.type_id, SHLIB_RESOLVER_TYPE);
    EXPECT_EQ(creator.plugin_id, SHLIB_PLUGIN_ID);
}

// Text rows carry the offset of their record in EnumeratorData and no getter, whereas the state is
// read through a getter function. The alias id must lead to the same output_string as the main
// output id.
TEST_F(KitRegistration, ThePropertyRowsNameTheTextsAndTheState) {
    const minihost::InterfaceRegistration registration = host.InterfaceRegistrations().at(0);
    const struct {
        uint32_t id;
        size_t data_offset;
    } texts[] = {
        {SHLIB_PROP_INPUT_TEXT, offsetof(plugin::EnumeratorData, input_string)},
        {SHLIB_PROP_OUTPUT_TEXT, offsetof(plugin::EnumeratorData, output_string)},
        {SHLIB_PROP_OUTPUT_TEXT_ALIAS, offsetof(plugin::EnumeratorData, output_string)},
    };
    for (const auto& text : texts) {
        const minihost::PropertyRow* found = minihost::FindRow(registration, text.id);
        // Stops the test before the null row would be dereferenced.
        ASSERT_NE(found, nullptr) << std::hex << text.id;
        EXPECT_EQ(found->value, text.data_offset) << std::hex << text.id;
        EXPECT_EQ(found->getter, nullptr) << std::hex << text.id;
    }
    const minihost::PropertyRow* state = minihost::FindRow(registration, SHLIB_PROP_STATE);
    ASSERT_NE(state, nullptr);
    // Compared as integers because the two function pointers may differ in type. The addresses can
    // match only if the registered plug-in is the code linked into this test.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(state->getter), reinterpret_cast<uintptr_t>(&plugin::enumerator::GetState));
}

// The table reached as a component reaches it, from the object the creator made, holds the
// plug-in's entries at the header's positions.
TEST_F(KitRegistration, TheResolversLookupTableHoldsThePlugInsEntries) {
    minihost::ResolverClient resolver(host, host.CreatorRegistrations().at(0));
    ASSERT_TRUE(resolver.Create(SHLIB_RESOLVER_TYPE));
    // Goes from object to lookup by the header's own macro, which must arrive at the address the
    // mini host's client finds.
    const ShlibLookup* lookup = SHLIB_LOOKUP_OF(resolver.Object());
    EXPECT_EQ(static_cast<const void*>(lookup), resolver.Lookup());
    const ShlibLookupTable* table = lookup->table;
    EXPECT_EQ(reinterpret_cast<const void*>(table), static_cast<const void*>(plugin::ResolverLookupTable()));
    // Each entry is checked by its own name, so two members swapped in the header's table would
    // fail both checks.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(table->lookup_by_name),
              reinterpret_cast<uintptr_t>(&plugin::resolver::LookupByName));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(table->lookup_by_id_list),
              reinterpret_cast<uintptr_t>(&plugin::resolver::LookupByIdList));
    // Comes last because lookup and table were reached through the object, which must stay alive
    // while they are read.
    EXPECT_EQ(resolver.Dispose(), SHLIB_OK);
}

}  // namespace
