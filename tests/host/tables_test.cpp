// The three class tables, read back from the captured registration the way the host reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "objects/libraries_objptr.h"
#include "support/loaded_plugin.h"
#include "support/result_codes.h"

namespace {

using minihost::Entry;
using minihost::PropertyRow;

using testing_support::ERR_NOT_IMPLEMENTED;

using NoArgument = int32_t(MINIHOST_CALL*)();

// Turns entries and functions of unlike signatures into plain addresses that can be compared. This
// overload takes the table cells; the template below takes typed functions such as InitDone.
void* Address(Entry entry) { return reinterpret_cast<void*>(entry); }
template <typename Fn>
void* Address(Fn* fn) { return reinterpret_cast<void*>(fn); }

class Tables : public testing_support::LoadedPlugin {
protected:
    // The registration of the fixture's own load. Further loads append behind it, so index 0 stays
    // the first one.
    minihost::InterfaceRegistration Registration() { return host.InterfaceRegistrations().at(0); }
};

TEST_F(Tables, InternalTableCells) {
    const Entry* table = Registration().internal_table;
    // These positions must stay null, so that the entries in between keep their numbers.
    for (int empty : {0, 4, 7, 8, 9, 11}) EXPECT_EQ(table[empty], nullptr) << "position " << empty;
    EXPECT_EQ(Address(table[1]), Address(&plugin::enumerator::ConstructOrDestroy));
    EXPECT_EQ(Address(table[2]), Address(&plugin::enumerator::Init));
    EXPECT_EQ(Address(table[3]), Address(&plugin::enumerator::InitDone));
    EXPECT_EQ(Address(table[5]), Address(&plugin::enumerator::Close));
    // Positions 6 and 10 are checked by what they answer, not by address. They are called without
    // arguments, which is enough because neither needs one for its fixed result.
    EXPECT_EQ(reinterpret_cast<NoArgument>(table[6])(), 0);
    EXPECT_EQ(reinterpret_cast<NoArgument>(table[10])(), ERR_NOT_IMPLEMENTED);
}

// What a row's getter must be: null, the enumerator's GetState, or an entry that answers not
// implemented.
enum class Getter { None, State, NotImplemented };

// The expected contents of one property row. The setter needs only a flag, since it is either null
// or the not-implemented answer.
struct RowCase {
    uint32_t id;
    uint32_t value;  // ignored for rows that point at data
    uint32_t size;
    uint32_t flags;
    Getter getter;
    bool setter_not_implemented;
};

// The order is part of the contract, because rows are compared by index. The second and tenth rows
// hold 0 as a filler for the value, as the real one is an address.
constexpr RowCase ROWS[20] = {
    {0x21A00082, 1, 4, 0x4, Getter::None, false},
    {0x20900083, 0, 104, 0xC, Getter::None, false},
    {0x21600048, 0, 4, 0x4, Getter::None, false},
    {0x20900040, 0, 4, 0xB3, Getter::None, false},
    {0x20900044, 4, 4, 0x81, Getter::None, false},
    {0x20900041, 4, 4, 0x81, Getter::None, false},
    {0x20400052, 1, 4, 0x4, Getter::None, false},
    {0x23200053, 0, 4, 0x4, Getter::None, false},
    {0x20601000, 1, 4, 0x4, Getter::None, false},
    {0x20901001, 0, 2, 0xC, Getter::None, false},
    {0x20401002, 0, 0, 0, Getter::State, false},
    {0x20400045, 0, 0, 0, Getter::NotImplemented, false},
    {0x20500045, 0, 0, 0, Getter::NotImplemented, false},
    {0x20400054, 0, 0, 0, Getter::NotImplemented, false},
    {0x20500055, 0, 0, 0, Getter::NotImplemented, false},
    {0x23000056, 0, 0, 0x20, Getter::NotImplemented, true},
    {0x21E01005, 0, 0, 0, Getter::NotImplemented, false},
    {0x21E01006, 0, 0, 0, Getter::NotImplemented, false},
    {0x21E01007, 0, 0, 0, Getter::NotImplemented, false},
    {0x21B0004C, 1200, 4, 0x4, Getter::None, false},
};

TEST_F(Tables, PropertyRows) {
    const PropertyRow* rows = Registration().property_table;
    for (int i = 0; i < 20; ++i) {
        // Messages count rows from 1, while the code counts from 0: index 9 is reported as row 10.
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const RowCase& want = ROWS[i];
        EXPECT_EQ(rows[i].id, want.id);
        EXPECT_EQ(rows[i].size, want.size);
        EXPECT_EQ(rows[i].flags, want.flags);
        // These two values are addresses, which differ from build to build; the texts they lead to
        // have a test of their own.
        if (i != 1 && i != 9) {
            EXPECT_EQ(rows[i].value, want.value);
        }
        switch (want.getter) {
        case Getter::None: EXPECT_EQ(rows[i].getter, nullptr); break;
        case Getter::State: EXPECT_EQ(Address(rows[i].getter), Address(&plugin::enumerator::GetState)); break;
        case Getter::NotImplemented:
            // Stops the test on a null getter, which the next line would otherwise call.
            ASSERT_NE(rows[i].getter, nullptr);
            EXPECT_EQ(reinterpret_cast<NoArgument>(rows[i].getter)(), ERR_NOT_IMPLEMENTED);
            break;
        }
        if (want.setter_not_implemented) {
            ASSERT_NE(rows[i].setter, nullptr);
            EXPECT_EQ(reinterpret_cast<NoArgument>(rows[i].setter)(), ERR_NOT_IMPLEMENTED);
        } else {
            EXPECT_EQ(rows[i].setter, nullptr);
        }
    }
}

TEST_F(Tables, PropertyRowsPointAtTheirTexts) {
    const PropertyRow* rows = Registration().property_table;
    const char16_t* description = reinterpret_cast<const char16_t*>(rows[1].value);
    const std::u16string expected = u"libraries (introduced in Windows 7) concept support";
    EXPECT_EQ(std::u16string(description), expected);
    // The size is in bytes and includes the terminator: 51 characters and one zero unit make 52
    // units, or 104 bytes, as in the second row of the table above.
    EXPECT_EQ((expected.size() + 1) * 2, rows[1].size);

    const unsigned char* wildcard = reinterpret_cast<const unsigned char*>(rows[9].value);
    // Read byte by byte: 2A 00 is one '*' in UTF-16LE. The row's size of 2 covers just this unit.
    EXPECT_EQ(wildcard[0], 0x2A);
    EXPECT_EQ(wildcard[1], 0x00);
}

// A method table that records what each position received.
struct Received {
    // No position is negative, so -1 means that no method has run yet.
    int position = -1;
    void* object = nullptr;
    uint32_t a = 0, b = 0, c = 0;
};
// Global because the methods are plain functions in a table and have no other place to leave what
// they got.
Received g_received;

// One function per position. Its number goes into both the record and the return value, so
// position 3 answers 1003, and a call that lands elsewhere shows in either.
template <int N>
int32_t MINIHOST_CALL Method(void* object, uint32_t a, uint32_t b, uint32_t c) {
    g_received = Received{N, object, a, b, c};
    return 1000 + N;
}

TEST_F(Tables, ForwardingEntriesReachTheObjectsMethodTable) {
    const Entry methods[10] = {
        reinterpret_cast<Entry>(&Method<0>), reinterpret_cast<Entry>(&Method<1>),
        reinterpret_cast<Entry>(&Method<2>), reinterpret_cast<Entry>(&Method<3>),
        reinterpret_cast<Entry>(&Method<4>), reinterpret_cast<Entry>(&Method<5>),
        reinterpret_cast<Entry>(&Method<6>), reinterpret_cast<Entry>(&Method<7>),
        reinterpret_cast<Entry>(&Method<8>), reinterpret_cast<Entry>(&Method<9>)};
    // The object is only a header whose first member is the method table; the forwarding entries
    // find their target through it, so no real enumerator is needed.
    minihost::ObjectHeader object = {methods, host.SystemTable(), 0};

    const Entry* external = Registration().external_table;
    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE("position " + std::to_string(n));
        ASSERT_NE(external[n], nullptr);
        // Each argument has its own upper half and the position in its lower one, such as
        // 0x11110003 and 0x22220003 for position 3. Swapped arguments or values left from an
        // earlier round therefore do not match.
        const uint32_t a = 0x11110000u + n, b = 0x22220000u + n, c = 0x33330000u + n;
        EXPECT_EQ(host.CallPlugin("forwarding entry", external[n], &object, a, b, c), 1000 + n);
        EXPECT_EQ(g_received.position, n);
        EXPECT_EQ(g_received.object, &object);
        EXPECT_EQ(g_received.a, a);
        EXPECT_EQ(g_received.b, b);
        EXPECT_EQ(g_received.c, c);
    }
}

TEST_F(Tables, ASecondLoadFillsTheSameContents) {
    const minihost::InterfaceRegistration first = Registration();
    // Copied before the second load, because both registrations point at the same tables.
    // Comparing through the two pointers afterwards would compare a table with itself and pass
    // whatever it held.
    Entry internal[12];
    PropertyRow properties[20];
    std::memcpy(internal, first.internal_table, sizeof internal);
    std::memcpy(properties, first.property_table, sizeof properties);
    int32_t result = -1;
    ASSERT_EQ(testing_support::LoadPlugin(host, &result), 1);
    const minihost::InterfaceRegistration second = host.InterfaceRegistrations().at(1);
    EXPECT_EQ(std::memcmp(internal, second.internal_table, sizeof internal), 0);
    EXPECT_EQ(std::memcmp(properties, second.property_table, sizeof properties), 0);
}

}  // namespace
