// The mini host refuses what the real host would treat differently: each call below is what a
// broken plug-in might make, and each must be answered HOST_E_PROTOCOL and booked as a fault that
// names the operation and the argument. The good form of each call passes, so the checks are not
// simply refusing everything.
#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include "minihost/host.h"

namespace {

using minihost::Entry;
using minihost::Host;
using minihost::HOST_E_PROTOCOL;
using minihost::ObjectHeader;
using minihost::StringObject;
using minihost::Table;

// The position is an index into the table, not a byte offset. The cast is unchecked, so Fn must
// match the entry's real signature and calling convention.
template <typename Fn>
Fn At(Table table, int position) {
    return reinterpret_cast<Fn>(table[position]);
}

using GetText = int32_t(MINIHOST_CALL*)(void*, uint32_t*, uint32_t, void*, uint32_t, uint32_t, uint32_t);
using SetText = int32_t(MINIHOST_CALL*)(void*, uint32_t*, const void*, uint32_t, uint32_t, uint32_t);
using SetCodePage = int32_t(MINIHOST_CALL*)(void*, uint32_t);
using ClearText = int32_t(MINIHOST_CALL*)(void*, uint32_t, uint32_t);
using CreateObject = int32_t(MINIHOST_CALL*)(const Table*, ObjectHeader**, int32_t, int32_t, int32_t);
using CloseObject = int32_t(MINIHOST_CALL*)(const Table*);
using MemAlloc = int32_t(MINIHOST_CALL*)(const Table*, void**, uint32_t);
using Resolve = int32_t(MINIHOST_CALL*)(void*, void**, uint32_t, uint32_t, uint32_t);
using Trace = int32_t(MINIHOST_CALL*)(void*, int32_t, const char*, va_list);
using Assign = int32_t(MINIHOST_CALL*)(minihost::TextRecord*, uint32_t, uint32_t, const char16_t*, uint32_t, uint32_t);
using Unused = int32_t(MINIHOST_CALL*)();

// HostTrace takes a va_list, which can only be started inside a variadic function, so this wrapper
// turns plain arguments into one and ends it after the call.
int32_t TraceWith(Trace trace, void* root, int32_t level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int32_t result = trace(root, level, format, args);
    va_end(args);
    return result;
}

class Protocol : public ::testing::Test {
public:
    // Runs before the host member is destroyed. A Host that goes away with faults still booked
    // ends the whole program, as the last test shows, so tests that provoke faults need this.
    void TearDown() override { host.ClearProtocolFaults(); }

    // A string made as CreateObject makes one, with UTF-16 set unless told otherwise.
    StringObject* String(bool utf16 = true) {
        StringObject* string = host.NewString();
        // 1200 is the UTF-16 code page. Passing false leaves it unset for the cases that test
        // SetCodePage itself or a SetText that comes too early.
        if (utf16) At<SetCodePage>(string->header.methods, minihost::STR_SET_CODE_PAGE)(string, 1200);
        return string;
    }
    // Gives the address of the root's own system_table field, not the table it holds. The host
    // tells callers apart by that address, so an equal table pointer stored elsewhere is refused.
    const Table* RootWord() { return &host.Root()->system_table; }
    // Looks the function up through the root's method table, as a plug-in would. The result starts
    // as null, so a lookup that stores nothing yields null.
    void* Function(minihost::FunctionId id) {
        void* found = nullptr;
        At<Resolve>(host.Root()->root_methods, minihost::ROOT_RESOLVE_FUNCTION)(host.Root(), &found, id.a, id.b, id.c);
        return found;
    }

    Host host;
};

// The operation and argument texts must equal those of the booked fault. Arguments named by number
// count from zero with the object first: in GetText the object is 0, the length pointer 1 and the
// limit 2.
struct Case {
    const char* name;
    const char* operation;
    const char* argument;
    std::function<int32_t(Protocol&, bool good)> call;  // the call in its good or its broken form
};

// In each case the good and the broken form differ in one point only, so the fault can be pinned
// on that point.
TEST_F(Protocol, EachFixedArgumentIsChecked) {
    // 260 units of two bytes make the 520 bytes that the GetText calls state as the buffer size.
    static char16_t buffer[260];
    uint32_t length = 0;
    const Case cases[] = {
        {"GetText flags", "StringObject::GetText", "flags",
         [&](Protocol& p, bool good) {
             StringObject* s = p.String();
             return At<GetText>(s->header.methods, minihost::STR_GET_TEXT)(s, &length, 0xFFFF, buffer, 520, 1200,
                                                                          good ? 0x10000 : 0);
         }},
        {"GetText limit", "StringObject::GetText", "argument 2",
         [&](Protocol& p, bool good) {
             StringObject* s = p.String();
             return At<GetText>(s->header.methods, minihost::STR_GET_TEXT)(s, &length, good ? 0xFFFF : 0, buffer, 520,
                                                                          1200, 0x10000);
         }},
        {"GetText buffer size", "StringObject::GetText", "buffer bytes",
         [&](Protocol& p, bool good) {
             StringObject* s = p.String();
             // The broken form passes 260, the size in units where bytes are expected.
             return At<GetText>(s->header.methods, minihost::STR_GET_TEXT)(s, &length, 0xFFFF, buffer,
                                                                          good ? 520 : 260, 1200, 0x10000);
         }},
        {"SetText code page", "StringObject::SetText", "code page",
         [&](Protocol& p, bool good) {
             StringObject* s = p.String();
             return At<SetText>(s->header.methods, minihost::STR_SET_TEXT)(s, &length, u"ab", 4, good ? 1200 : 65001,
                                                                          0xFFFF);
         }},
        {"SetText limit", "StringObject::SetText", "argument 5",
         [&](Protocol& p, bool good) {
             StringObject* s = p.String();
             return At<SetText>(s->header.methods, minihost::STR_SET_TEXT)(s, &length, u"ab", 4, 1200,
                                                                          good ? 0xFFFF : 0);
         }},
        {"SetText counting the terminator", "StringObject::SetText", "bytes, counting a terminator",
         [&](Protocol& p, bool good) {
             StringObject* s = p.String();
             // The two units of "ab" take 4 bytes. The broken form passes 6, which includes the
             // two bytes of the terminator.
             return At<SetText>(s->header.methods, minihost::STR_SET_TEXT)(s, &length, u"ab", good ? 4 : 6, 1200,
                                                                          0xFFFF);
         }},
        {"SetText before the code page", "StringObject::SetText", "code page not set to UTF-16 before use",
         [&](Protocol& p, bool good) {
             // Here the difference lies in the preparation: the SetText call is the same in both
             // forms, but the broken one works on a string whose code page was never set.
             StringObject* s = p.String(good);
             return At<SetText>(s->header.methods, minihost::STR_SET_TEXT)(s, &length, u"ab", 4, 1200, 0xFFFF);
         }},
        {"SetCodePage other than UTF-16", "StringObject::SetCodePage", "code page",
         [&](Protocol& p, bool good) {
             StringObject* s = p.String(false);
             return At<SetCodePage>(s->header.methods, minihost::STR_SET_CODE_PAGE)(s, good ? 1200 : 1252);
         }},
        {"ClearText arguments", "StringObject::ClearText", "argument 1",
         [&](Protocol& p, bool good) {
             StringObject* s = p.String();
             return At<ClearText>(s->header.methods, minihost::STR_CLEAR_TEXT)(s, good ? 0xFFFF : 0, 0);
         }},
        {"a closed string", "StringObject::ClearText", "string object",
         [&](Protocol& p, bool good) {
             StringObject* s = p.String();
             // The method table is read before the close, because the header must not be relied on
             // once the string is closed. Only the stale pointer itself is then handed to
             // ClearText.
             const Table methods = s->header.methods;
             // The close call receives the address of the string's own system_table field, which
             // is how it knows which object is meant.
             if (!good) At<CloseObject>(s->header.system_table, minihost::SYS_CLOSE_OBJECT)(&s->header.system_table);
             return At<ClearText>(methods, minihost::STR_CLEAR_TEXT)(s, 0xFFFF, 0);
         }},
        {"CreateObject constants", "SystemTable::CreateObject", "argument 3",
         [&](Protocol& p, bool good) {
             ObjectHeader* made = nullptr;
             return At<CreateObject>(p.host.SystemTable(), minihost::SYS_CREATE_OBJECT)(p.RootWord(), &made, 100,
                                                                                       good ? 0 : 1, 0);
         }},
        {"CreateObject type", "SystemTable::CreateObject", "object type",
         [&](Protocol& p, bool good) {
             ObjectHeader* made = nullptr;
             return At<CreateObject>(p.host.SystemTable(), minihost::SYS_CREATE_OBJECT)(p.RootWord(), &made,
                                                                                       good ? 100 : 101, 0, 0);
         }},
        {"a SystemTable reached through a copy of the word", "SystemTable::MemAlloc", "SystemTable word",
         [&](Protocol& p, bool good) {
             // The copy holds the same table pointer as the root's field, so only its address is
             // wrong. That proves the check looks at where the word lives, not at what it
             // contains.
             static Table copy;
             copy = p.host.SystemTable();
             void* block = nullptr;
             const int32_t result =
                 At<MemAlloc>(p.host.SystemTable(), minihost::SYS_MEM_ALLOC)(good ? p.RootWord() : &copy, &block, 8);
             // The good form really allocates, and the block belongs to the host heap, so it goes
             // back there. In a refused call the pointer stays null and nothing is freed.
             if (block != nullptr) p.host.GetHeap().Free(block);
             return result;
         }},
        {"StringAssign code page", "StringAssign", "code page",
         [&](Protocol& p, bool good) {
             minihost::TextRecord record = {};
             const int32_t result = reinterpret_cast<Assign>(p.Function(minihost::FN_STRING_ASSIGN))(
                 &record, 0, 0xFFFF, u"ab", 0, good ? 1200 : 0);
             // The record starts zeroed, so non-null data means the assignment allocated it, and
             // it is returned to the host heap.
             if (record.data != nullptr) p.host.GetHeap().Free(record.data);
             return result;
         }},
        {"HostTrace level", "HostTrace", "level",
         [&](Protocol& p, bool good) {
             return TraceWith(reinterpret_cast<Trace>(p.Function(minihost::FN_HOST_TRACE)), p.host.Root(),
                              good ? 300 : 301, "kovn\tx");
         }},
        {"HostTrace root", "HostTrace", "root",
         [&](Protocol& p, bool good) {
             static minihost::RootObject stranger;
             return TraceWith(reinterpret_cast<Trace>(p.Function(minihost::FN_HOST_TRACE)),
                              good ? static_cast<void*>(p.host.Root()) : &stranger, 300, "kovn\tx");
         }},
        {"ResolveFunction ids", "RootMethods::ResolveFunction", "function id",
         [&](Protocol& p, bool good) {
             void* found = nullptr;
             const minihost::FunctionId id = minihost::FN_STRING_ASSIGN;
             // Two of the three id parts stay right in the broken form, so a partial match must
             // not be enough to resolve.
             return At<Resolve>(p.host.Root()->root_methods, minihost::ROOT_RESOLVE_FUNCTION)(
                 p.host.Root(), &found, id.a, id.b, good ? id.c : 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults accumulate in the host, which all cases share, so each case starts from an empty
        // list.
        host.ClearProtocolFaults();
        // The good form runs first and need only avoid the protocol error; other results are
        // accepted. The empty fault list is what shows that no check was tripped.
        EXPECT_NE(c.call(*this, true), HOST_E_PROTOCOL);
        // The streamed message is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(host.ProtocolFaults().empty()) << minihost::Describe(host.ProtocolFaults().front());
        EXPECT_EQ(c.call(*this, false), HOST_E_PROTOCOL);
        const std::vector<minihost::ProtocolFault> faults = host.ProtocolFaults();
        // Exactly one fault is required: neither the preparation nor a second check may add
        // another. The assertion stops the test here, because the next lines index the list.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].operation, c.operation);
        EXPECT_EQ(faults[0].argument, c.argument);
    }
}

TEST_F(Protocol, APositionWithoutAServiceIsAFault) {
    // The entry is called without arguments, which is harmless in a convention where the caller
    // cleans the stack. The fault's value carries the position, 44.
    EXPECT_EQ(At<Unused>(host.SystemTable(), 44)(), minihost::HOST_E_UNUSED);
    const std::vector<minihost::ProtocolFault> faults = host.ProtocolFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].operation, "SystemTable");
    EXPECT_EQ(faults[0].value, 44u);
}

// Two conventions with the same parameters: the first leaves its arguments for the caller to
// remove, while the stdcall one removes its two 4-byte arguments itself on 32-bit x86.
int32_t MINIHOST_CALL CallerCleans(int32_t a, int32_t b) { return a + b; }
int32_t __attribute__((stdcall)) CalleeCleans(int32_t a, int32_t b) { return a * b; }
// Returns the reason it was given, so the test can see through Load's result which reason the host
// passes.
int __attribute__((stdcall)) GoodImageEntry(void*, uint32_t reason, int32_t* result) {
    *result = 7;
    return static_cast<int>(reason);
}
// Takes the same parameters as the good entry but leaves them on the stack, which is wrong for an
// image entry.
int MINIHOST_CALL CallerCleansImageEntry(void*, uint32_t, int32_t* result) {
    *result = 7;
    return 1;
}

TEST_F(Protocol, TheThunkMeasuresWhoRemovesTheArguments) {
    EXPECT_EQ(host.CallPlugin("cdecl", reinterpret_cast<Entry>(&CallerCleans), 40, 2), 42);
    EXPECT_TRUE(host.ProtocolFaults().empty());
    // 6 * 7 gives 42 although the callee removed 8 bytes that the caller also expects to remove. A
    // right result shows that the thunk repaired the stack before going on.
    EXPECT_EQ(host.CallPlugin("stdcall", reinterpret_cast<Entry>(&CalleeCleans), 6, 7), 42) << "the stack is restored";
    int32_t result = 0;
    // The 100 is the reason handed to the entry and returned by it; the 7 shows that the result
    // pointer got through as well.
    EXPECT_EQ(host.Load(reinterpret_cast<minihost::ImageEntryFn>(&GoodImageEntry), &result), 100);
    EXPECT_EQ(result, 7);
    host.Load(reinterpret_cast<minihost::ImageEntryFn>(&CallerCleansImageEntry), &result);
    const std::vector<minihost::ProtocolFault> faults = host.ProtocolFaults();
    // The cdecl call and the good entry book nothing, so the two faults are the stdcall function
    // and the bad entry, in call order. Each value is the number of bytes the callee removed: 8
    // where none were expected, 0 where the entry should have removed its own.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].operation, "stdcall");
    EXPECT_EQ(faults[0].value, 8u);
    EXPECT_EQ(faults[1].operation, "image entry");
    EXPECT_EQ(faults[1].value, 0u);
}

// The statement runs in a child process, since it ends the program. The same call returns normally
// in an earlier test, so the exit with code 3 comes when the Host is destroyed at the end of the
// block with its fault uncleared. The message shows position 44 in hexadecimal, 0x2C.
TEST(ProtocolEnd, AProgramWithUnexaminedFaultsFails) {
    EXPECT_EXIT(
        {
            Host host;
            At<Unused>(host.SystemTable(), 44)();
        },
        ::testing::ExitedWithCode(3), "SystemTable: position without a service 0x2C");
}

}  // namespace
