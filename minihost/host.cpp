/*
 * Plays the host to a plug-in: it fills three tables of function pointers, answers the calls that
 * come through them, and books a ProtocolFault for arguments that differ from what the interface
 * fixes. The Host constructor fills the tables and puts itself in g_current, through which the
 * static functions of Calls find it, so a Host must be alive while plug-in code runs. Load enters
 * the plug-in with a root object, whose tables lead to registration, function lookup, memory and
 * strings. The string handlers check their arguments, then ask Failing about an armed failure, and
 * only then do their work. Functions such as AddFault and NewString take lock_ themselves, so
 * handlers call them with the lock released.
 */
#include "host.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace minihost {
namespace {

// Table functions get no pointer to the host, so they reach it here. A new Host replaces the old
// value and a destroyed one sets null, so keep one Host alive at a time.
std::atomic<Host*> g_current{nullptr};

Entry g_root_methods[ROOT_METHOD_COUNT];
Entry g_system_table[SYSTEM_TABLE_COUNT];
Entry g_string_methods[STRING_METHOD_COUNT];

// Entry is one common type for functions of differing signatures. A caller must cast back to the
// true signature before calling.
template <typename Fn>
Entry E(Fn fn) {
    return reinterpret_cast<Entry>(fn);
}

enum class TableKind { Root, System, String };

const char* TableName(TableKind kind) {
    switch (kind) {
    case TableKind::Root: return "RootMethods";
    case TableKind::System: return "SystemTable";
    case TableKind::String: return "StringObject";
    }
    return "?";
}


// Counts UTF-16 code units, not characters: a character stored as a surrogate pair counts as 2.
// The text must be non-null and end in a zero unit, which is not counted.
size_t Units(const char16_t* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// Gives the same numbers that ResolveFunction puts in which, so a count and an armed refusal meet
// in one slot. Change both together.
int Index(HostFunction function) { return function == HostFunction::Trace ? 0 : 1; }

bool Matches(uint32_t a, uint32_t b, uint32_t c, FunctionId id) {
    return a == id.a && b == id.b && c == id.c;
}

}  // namespace

// The functions are static because the tables hold plain function pointers, and nested in Host so
// that they may use its private members. The Expect helpers book a fault and return false rather
// than stop, so a handler can go on to its other arguments.
struct Host::Calls {
    static Host& H() { return *g_current.load(); }

    // Books a fault when the value is not the one the interface fixes; true when it is.
    static bool Expect(const char* operation, const char* argument, uint32_t value, uint32_t fixed) {
        if (value == fixed) return true;
        H().AddFault(operation, argument, value);
        return false;
    }
    static bool ExpectSet(const char* operation, const char* argument, const void* pointer) {
        if (pointer != nullptr) return true;
        H().AddFault(operation, argument, 0);
        return false;
    }
    static bool ExpectRoot(const char* operation, const void* root) {
        if (H().IsRoot(root)) return true;
        H().AddFault(operation, "root", Word(root));
        return false;
    }
    // A SystemTable call comes through the address of a word 1 that holds the host's table.
    static bool ExpectSystemWord(const char* operation, Table* word) {
        Host& host = H();
        bool known = false;
        {
            // The guard's scope ends before AddFault, which takes lock_ itself. IsSystemWord takes
            // no lock and needs this one held.
            LockGuard guard(host.lock_);
            known = host.IsSystemWord(word);
        }
        // known is tested first, so word is read through only when its address is one the host has
        // on record.
        if (known && *word == g_system_table) return true;
        host.AddFault(operation, "SystemTable word", Word(word));
        return false;
    }
    // A StringObject call comes with a live string (not one closed already) ...
    static bool ExpectLive(const char* operation, StringObject* string) {
        if (H().IsLiveString(string)) return true;
        H().AddFault(operation, "string object", Word(string));
        return false;
    }
    // ... and one that carries text needs its code page set to UTF-16 first.
    static bool ExpectString(const char* operation, StringObject* string) {
        // Liveness comes first because the next line reads the object, which is gone once
        // CloseObject has deleted it.
        if (!ExpectLive(operation, string)) return false;
        if (string->code_page_asked) return true;
        H().AddFault(operation, "code page not set to UTF-16 before use", string->code_page);
        return false;
    }

    // A position with no service: calling it is a fault of the caller.
    template <TableKind Kind, int Position>
    static int32_t MINIHOST_CALL Unused() {
        // Each position has its own instance of this template, so the fault can name the slot: an
        // unserved position 4 of the string table is described as "StringObject: position without
        // a service 0x4".
        H().AddFault(TableName(Kind), "position without a service", Position);
        return HOST_E_UNUSED;
    }
    // The fold expands over the index sequence: positions 0, 1 and 2 become three assignments,
    // each with the address of a different Unused.
    template <TableKind Kind, size_t... Positions>
    static void FillUnused(Entry* table, std::index_sequence<Positions...>) {
        ((table[Positions] = reinterpret_cast<Entry>(&Unused<Kind, static_cast<int>(Positions)>)), ...);
    }

    // RootMethods
    static int32_t MINIHOST_CALL RegisterInterface(RootObject* root, int32_t iid, int32_t plugin_id,
                                                   int32_t a3, int32_t a4, int32_t a5,
                                                   const Entry* internal, int32_t internal_count,
                                                   const Entry* external, int32_t external_count,
                                                   const PropertyRow* properties,
                                                   int32_t property_count, int32_t data_size,
                                                   int32_t a13) {
        static const char op[] = "RootMethods::RegisterInterface";
        // The &= operator does not short-circuit, so the checks below all run and a call with two
        // wrong arguments books two faults.
        bool ok = ExpectRoot(op, root);
        ok &= Expect(op, "interface id", iid, OBJPTR_INTERFACE);
        ok &= Expect(op, "plug-in id", plugin_id, PLUGIN_ID);
        ok &= Expect(op, "argument 3", a3, 0);
        ok &= Expect(op, "argument 4", a4, 1);
        ok &= Expect(op, "argument 5", a5, 67);
        ok &= ExpectSet(op, "internal table", internal);
        ok &= Expect(op, "internal count", internal_count, OBJPTR_INTERNAL_COUNT);
        ok &= ExpectSet(op, "external table", external);
        ok &= Expect(op, "external count", external_count, OBJPTR_EXTERNAL_COUNT);
        ok &= ExpectSet(op, "property table", properties);
        ok &= Expect(op, "property count", property_count, OBJPTR_PROPERTY_COUNT);
        ok &= Expect(op, "data size", data_size, OBJPTR_DATA_SIZE);
        ok &= Expect(op, "argument 13", a13, 0);
        Host& host = H();
        LockGuard guard(host.lock_);
        // Kept even when a check failed, so a test can see what was passed. The last value is the
        // number of creators registered so far, which shows how the two kinds of registration were
        // ordered.
        host.interface_registrations_.push_back(
            {root, iid, plugin_id, a3, a4, a5, internal, internal_count, external, external_count,
             properties, property_count, data_size, a13, host.creator_registrations_.size()});
        return ok ? host.register_interface_result_ : HOST_E_PROTOCOL;
    }

    static int32_t MINIHOST_CALL ResolveFunction(RootObject* root, void** function, uint32_t a,
                                                 uint32_t b, uint32_t c) {
        static const char op[] = "RootMethods::ResolveFunction";
        bool ok = ExpectRoot(op, root);
        ok &= ExpectSet(op, "function", function);
        Host& host = H();
        int which = -1;
        void* found = nullptr;
        if (Matches(a, b, c, FN_HOST_TRACE)) {
            which = 0;
            found = reinterpret_cast<void*>(&HostTrace);
        } else if (Matches(a, b, c, FN_STRING_ASSIGN)) {
            which = 1;
            found = reinterpret_cast<void*>(&StringAssign);
        } else {
            // Only the first of the three id words is booked. The lock is not taken yet at this
            // point, as AddFault needs.
            host.AddFault(op, "function id", a);
            return HOST_E_PROTOCOL;
        }
        if (!ok) return HOST_E_PROTOCOL;
        LockGuard guard(host.lock_);
        // Counted before the armed refusal is looked at, so refused lookups count too.
        host.resolve_counts_[which]++;
        // A positive number is used up call by call, a negative one stays: 2 refuses two lookups
        // and lets the third succeed, -1 refuses until LeaveUnresolved changes it.
        if (host.unresolved_[which] != 0) {
            if (host.unresolved_[which] > 0) host.unresolved_[which]--;
            return HOST_E_FAILED;
        }
        *function = found;
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL RegisterCreator(RootObject* root, int32_t type_id,
                                                 int32_t plugin_id, int32_t a3, int32_t a4,
                                                 CreatorFn creator) {
        static const char op[] = "RootMethods::RegisterCreator";
        bool ok = ExpectRoot(op, root);
        ok &= Expect(op, "type id", type_id, RESOLVER_TYPE);
        ok &= Expect(op, "plug-in id", plugin_id, PLUGIN_ID);
        ok &= Expect(op, "argument 3", a3, 0);
        ok &= Expect(op, "argument 4", a4, 0);
        ok &= ExpectSet(op, "creator", reinterpret_cast<const void*>(creator));
        Host& host = H();
        LockGuard guard(host.lock_);
        // A wrong call is kept here as well, and it raises the creator count that a later
        // interface registration stores.
        host.creator_registrations_.push_back({root, type_id, plugin_id, a3, a4, creator});
        return ok ? host.register_creator_result_ : HOST_E_PROTOCOL;
    }

    // SystemTable: called with the address of an object's (or the root's) word 1.
    static int32_t MINIHOST_CALL CloseObject(Table* word) {
        Host& host = H();
        // word is the address of the header's system_table field, so stepping back by that offset
        // gives the start of the header. The lookup below needs header to be the first member of
        // StringObject, since strings_ holds the addresses of whole objects.
        void* object = reinterpret_cast<char*>(word) - offsetof(ObjectHeader, system_table);
        bool closed = false;
        {
            LockGuard guard(host.lock_);
            // Erasing under the lock settles who closes: of two calls racing for one string, one
            // gets a nonzero count and goes on to delete, the other books a fault. The root's word
            // also ends in a fault, as it belongs to no string.
            closed = host.strings_.erase(object) != 0;
        }
        if (!closed) {
            host.AddFault("SystemTable::CloseObject", "object", Word(word));
            return HOST_E_PROTOCOL;
        }
        delete static_cast<StringObject*>(object);
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL CreateObject(Table* word, ObjectHeader** handle, int32_t type,
                                              int32_t a3, int32_t a4) {
        static const char op[] = "SystemTable::CreateObject";
        bool ok = ExpectSystemWord(op, word);
        ok &= ExpectSet(op, "handle", handle);
        ok &= Expect(op, "object type", type, STRING_TYPE);
        ok &= Expect(op, "argument 3", a3, 0);
        ok &= Expect(op, "argument 4", a4, 0);
        if (!ok) return HOST_E_PROTOCOL;
        Host& host = H();
        {
            // Released before NewString, which takes the lock again to insert the string.
            LockGuard guard(host.lock_);
            // Armed with 2, the first well-formed call passes (2 to 1) and the second fails (1 to
            // 0). At 0 the test is skipped and creation works again.
            if (host.create_object_countdown_ > 0 && --host.create_object_countdown_ == 0)
                return HOST_E_FAILED;
        }
        *handle = &host.NewString()->header;
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL MemAlloc(Table* word, void** block, uint32_t bytes) {
        static const char op[] = "SystemTable::MemAlloc";
        // A single & runs both checks, where && would stop at the first and leave a second wrong
        // argument unbooked.
        if (!(ExpectSystemWord(op, word) & ExpectSet(op, "block", block))) return HOST_E_PROTOCOL;
        return H().heap_.Alloc(block, bytes);
    }
    static int32_t MINIHOST_CALL MemRealloc(Table* word, void** block, void* old_block, uint32_t bytes) {
        static const char op[] = "SystemTable::MemRealloc";
        if (!(ExpectSystemWord(op, word) & ExpectSet(op, "block", block))) return HOST_E_PROTOCOL;
        return H().heap_.Realloc(block, old_block, bytes);
    }
    static int32_t MINIHOST_CALL MemFree(Table* word, void* block) {
        if (!ExpectSystemWord("SystemTable::MemFree", word)) return HOST_E_PROTOCOL;
        // The block is left for the heap to judge: accounted, it answers null or an unknown block
        // with HOST_E_BAD_BLOCK.
        return H().heap_.Free(block);
    }

    // Functions found through ResolveFunction.
    static int32_t MINIHOST_CALL HostTrace(RootObject* root, int32_t level, const char* format,
                                           va_list args) {
        static const char op[] = "HostTrace";
        bool ok = ExpectRoot(op, root);
        if (level != 200 && level != 300 && level != 400 && level != 500) {
            H().AddFault(op, "level", static_cast<uint32_t>(level));
            ok = false;
        }
        ok &= ExpectSet(op, "format", format);
        if (!ok) return HOST_E_PROTOCOL;
        // Formatted during the call, because args cannot be used once the caller has returned. The
        // raw format is stored beside the finished message.
        H().traces_.Add({root, level, format, FormatHostMessage(format, args)});
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL StringAssign(TextRecord* record, uint32_t a1, uint32_t a2,
                                              const char16_t* text, uint32_t a4, uint32_t code_page) {
        static const char op[] = "StringAssign";
        bool ok = ExpectSet(op, "record", record);
        ok &= Expect(op, "argument 1", a1, 0);
        ok &= Expect(op, "argument 2", a2, ANY_LENGTH);
        ok &= ExpectSet(op, "text", text);
        ok &= Expect(op, "argument 4", a4, 0);
        ok &= Expect(op, "code page", code_page, CP_UTF16LE);
        if (!ok) return HOST_E_PROTOCOL;
        // Measured only after the checks have passed, since Units reads through text.
        const uint32_t units = static_cast<uint32_t>(Units(text));
        // capacity leaves the terminator out: a text of 3 units asks for 3 * 2 + 2 = 8 bytes and
        // sets capacity to 3, and a later text of 2 units reuses the block. A record without data
        // gets a block even for an empty text, 2 bytes for the zero.
        if (record->data == nullptr || record->capacity < units) {
            void* block = nullptr;
            int32_t result = H().heap_.Realloc(&block, record->data, units * 2 + 2);
            // The record has not been changed yet, so after a failure it still has its old block,
            // capacity and count.
            if (result < 0) return result;
            record->data = static_cast<char16_t*>(block);
            record->capacity = units;
        }
        std::memcpy(record->data, text, units * 2);
        record->data[units] = 0;
        record->count = units;
        return HOST_OK;
    }

    // StringObject methods.
    static bool Failing(int position, int32_t* result) {
        Host& host = H();
        LockGuard guard(host.lock_);
        // Handlers come here after their argument checks, so calls that broke the protocol are not
        // counted, while calls about to fail by arrangement are.
        host.string_calls_[position]++;
        if (host.string_failures_[position] == 0) return false;
        // A count of 2 fails two calls and then rests at 0; a negative count is never lowered and
        // goes on failing. The caller's result is written only when true is returned.
        if (host.string_failures_[position] > 0) host.string_failures_[position]--;
        *result = host.string_failure_results_[position];
        return true;
    }

    static int32_t MINIHOST_CALL GetText(StringObject* string, uint32_t* length, uint32_t limit,
                                         void* buffer, uint32_t bytes, uint32_t code_page, uint32_t flags) {
        static const char op[] = "StringObject::GetText";
        bool ok = ExpectString(op, string);
        ok &= ExpectSet(op, "length", length);
        ok &= Expect(op, "argument 2", limit, ANY_LENGTH);
        ok &= ExpectSet(op, "buffer", buffer);
        ok &= Expect(op, "buffer bytes", bytes, INPUT_BUFFER_BYTES);
        ok &= Expect(op, "code page", code_page, CP_UTF16LE);
        ok &= Expect(op, "flags", flags, GET_TEXT_FLAGS);
        if (!ok) return HOST_E_PROTOCOL;
        int32_t failure = 0;
        if (Failing(STR_GET_TEXT, &failure)) return failure;
        Host& host = H();
        const uint32_t room = bytes / 2;
        char16_t* out = static_cast<char16_t*>(buffer);
        const uint32_t size = static_cast<uint32_t>(string->text.size());
        switch (host.copy_out_) {
        case CopyOut::Normal: {
            // One unit stays free for the zero. With room for 8 units, a text of 10 gives 7 units
            // and the zero at out[7]; a text of 3 gives 3 units and the zero at out[3].
            const uint32_t n = size < room - 1 ? size : room - 1;
            std::memcpy(out, string->text.data(), n * 2);
            out[n] = 0;
            *length = n;
            return HOST_OK;
        }
        // Fills the buffer to its last unit and adds no zero: the text "ab" with room for 5 units
        // gives "ababa" and length 5. An empty text is replaced by x, because i % 0 is undefined.
        case CopyOut::Unterminated: {
            // Text units over the whole buffer: repeated if the text is shorter.
            for (uint32_t i = 0; i < room; ++i) out[i] = size == 0 ? u'x' : string->text[i % size];
            *length = room;
            return HOST_OK;
        }
        case CopyOut::ShortUnterminated: {
            // What lies past the text is left as it was: only the caller's clearing ends it. What
            // the buffer held as it came is counted for the test to read.
            uint32_t uncleared = 0;
            // Must run before the copy, which overwrites what the caller left in the buffer. A
            // count of 0 means that the buffer came fully cleared.
            for (uint32_t i = 0; i < room; ++i) uncleared += out[i] != 0 ? 1 : 0;
            host.get_text_uncleared_.store(uncleared);
            const uint32_t n = size < room - 1 ? size : room - 1;
            std::memcpy(out, string->text.data(), n * 2);
            *length = n;
            return HOST_OK;
        }
        // Success with length 0 and the buffer untouched, so a caller that trusts the buffer over
        // the length reads its own earlier contents.
        case CopyOut::ZeroUnits:
            *length = 0;
            return HOST_OK;
        // The buffer reads as empty while length still gives the full size of the text, not cut
        // down to room.
        case CopyOut::EmptyText:
            out[0] = 0;
            *length = size;
            return HOST_OK;
        // Both modes hand back the number given to SetCopyOut and leave length and buffer
        // untouched. Nothing here checks that its sign fits the mode.
        case CopyOut::PositiveResult:
        case CopyOut::Failure:
            return host.copy_out_result_;
        }
        // Reached only when copy_out_ holds none of the modes above.
        return HOST_E_FAILED;
    }

    static int32_t MINIHOST_CALL SetText(StringObject* string, uint32_t* length, const void* text,
                                         uint32_t bytes, uint32_t code_page, uint32_t limit) {
        static const char op[] = "StringObject::SetText";
        bool ok = ExpectString(op, string);
        ok &= ExpectSet(op, "length", length);
        // Zero bytes stand for an empty text, for which a null pointer is accepted.
        if (bytes != 0) ok &= ExpectSet(op, "text", text);
        ok &= Expect(op, "bytes, even", bytes % 2, 0);
        ok &= Expect(op, "code page", code_page, CP_UTF16LE);
        ok &= Expect(op, "argument 5", limit, ANY_LENGTH);
        // The byte count leaves the terminator out: a zero last unit would become part of the text.
        if (ok && bytes >= 2 && static_cast<const char16_t*>(text)[bytes / 2 - 1] == 0) {
            H().AddFault(op, "bytes, counting a terminator", bytes);
            ok = false;
        }
        if (!ok) return HOST_E_PROTOCOL;
        int32_t failure = 0;
        if (Failing(STR_SET_TEXT, &failure)) return failure;
        // Bytes become units, so 6 bytes give 3 units. The text is copied, and the caller may
        // reuse its buffer after the call.
        string->text.assign(static_cast<const char16_t*>(text), bytes / 2);
        *length = bytes / 2;
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL GetLength(StringObject* string, uint32_t* length) {
        static const char op[] = "StringObject::GetLength";
        // Whether a text is empty does not depend on its code page, and a host may ask it of a
        // string whose set-up failed half-way: only the texts themselves need UTF-16 set first.
        if (!(ExpectLive(op, string) & ExpectSet(op, "length", length))) return HOST_E_PROTOCOL;
        int32_t failure = 0;
        if (Failing(STR_GET_LENGTH, &failure)) return failure;
        *length = static_cast<uint32_t>(string->text.size());
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL SetCodePage(StringObject* string, uint32_t code_page) {
        static const char op[] = "StringObject::SetCodePage";
        if (!(ExpectLive(op, string) & Expect(op, "code page", code_page, CP_UTF16LE))) return HOST_E_PROTOCOL;
        string->code_page_asked = true;  // the caller did its part, even if this host then refuses
        int32_t failure = 0;
        if (Failing(STR_SET_CODE_PAGE, &failure)) return failure;
        // Skipped when a failure was armed: the string then has code_page_asked set but its
        // earlier code_page, and ExpectString still lets its texts through.
        string->code_page = code_page;
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL ClearText(StringObject* string, uint32_t limit, uint32_t a2) {
        static const char op[] = "StringObject::ClearText";
        bool ok = ExpectString(op, string);
        ok &= Expect(op, "argument 1", limit, ANY_LENGTH);
        ok &= Expect(op, "argument 2", a2, 0);
        if (!ok) return HOST_E_PROTOCOL;
        int32_t failure = 0;
        if (Failing(STR_CLEAR_TEXT, &failure)) return failure;
        // An armed failure has already returned, so a failed clear leaves the text whole.
        string->text.clear();
        return HOST_OK;
    }
};


Host::Host() {
    // In each table the filling comes first, because it writes every position; the real services
    // then replace their own entries. In the other order they would be lost.
    Calls::FillUnused<TableKind::Root>(g_root_methods, std::make_index_sequence<ROOT_METHOD_COUNT>());
    g_root_methods[ROOT_REGISTER_INTERFACE] = E(&Calls::RegisterInterface);
    g_root_methods[ROOT_RESOLVE_FUNCTION] = E(&Calls::ResolveFunction);
    g_root_methods[ROOT_REGISTER_CREATOR] = E(&Calls::RegisterCreator);

    Calls::FillUnused<TableKind::System>(g_system_table, std::make_index_sequence<SYSTEM_TABLE_COUNT>());
    g_system_table[SYS_CLOSE_OBJECT] = E(&Calls::CloseObject);
    g_system_table[SYS_CREATE_OBJECT] = E(&Calls::CreateObject);
    g_system_table[SYS_MEM_ALLOC] = E(&Calls::MemAlloc);
    g_system_table[SYS_MEM_REALLOC] = E(&Calls::MemRealloc);
    g_system_table[SYS_MEM_FREE] = E(&Calls::MemFree);

    Calls::FillUnused<TableKind::String>(g_string_methods, std::make_index_sequence<STRING_METHOD_COUNT>());
    g_string_methods[STR_GET_TEXT] = E(&Calls::GetText);
    g_string_methods[STR_SET_TEXT] = E(&Calls::SetText);
    g_string_methods[STR_GET_LENGTH] = E(&Calls::GetLength);
    g_string_methods[STR_SET_CODE_PAGE] = E(&Calls::SetCodePage);
    g_string_methods[STR_CLEAR_TEXT] = E(&Calls::ClearText);

    root_.root_methods = g_root_methods;
    root_.system_table = g_system_table;
    // Stored last, so handlers find this Host only after its tables and root are ready.
    g_current.store(this);
}

Host::~Host() {
    // Strings the plug-in never closed still belong to the host. Closed ones left strings_ in
    // CloseObject, so they are not deleted a second time.
    for (const void* string : strings_) delete static_cast<const StringObject*>(string);
    g_current.store(nullptr);
    // A fault nobody looked at must not pass quietly: a program whose host saw one fails.
    if (!faults_.empty()) {
        std::fprintf(stderr, "minihost: %u protocol fault(s) left unexamined:\n", static_cast<unsigned>(faults_.size()));
        for (const ProtocolFault& fault : faults_) std::fprintf(stderr, "  %s\n", Describe(fault).c_str());
        std::fflush(stderr);
        // _Exit runs no atexit handlers or static destructors and may leave streams unflushed,
        // hence the fflush before it. ClearProtocolFaults empties the list and so avoids this
        // exit; reading a copy through ProtocolFaults does not.
        std::_Exit(3);
    }
}

Host* Host::Current() { return g_current.load(); }

Table Host::SystemTable() const { return g_system_table; }

Table StringMethods() { return g_string_methods; }

int Host::Load(ImageEntryFn entry, int32_t* registration_result, RootObject* root) {
    // A null root means the host's own. Another root must be made known with AdoptRoot before the
    // plug-in calls through it, or ExpectRoot books a fault.
    const uint32_t words[] = {Word(root != nullptr ? root : &root_), LOAD_REASON, Word(registration_result)};
    return static_cast<int>(CallMeasured("image entry", reinterpret_cast<uintptr_t>(entry), words, 3, IMAGE_ENTRY_REMOVES));
}

uint32_t Host::CallMeasured(const char* what, uintptr_t entry, const uint32_t* words, uint32_t count,
                            int32_t expected) {
    int32_t removed = 0;
    const uint32_t result = minihost_measured_call(reinterpret_cast<Entry>(entry), words, count, &removed);
    // A mismatch points to a callee with another calling convention or parameter count than
    // expected. It is booked, and the callee's result is returned all the same.
    if (removed != expected) AddFault(what, "stack bytes removed by the callee", static_cast<uint32_t>(removed));
    return result;
}

void Host::AddFault(const char* operation, const char* argument, uint32_t value) {
    LockGuard guard(lock_);
    faults_.push_back({operation, argument, value});
}

// Returns a copy made under the lock, so the caller can walk it while further faults are added.
std::vector<ProtocolFault> Host::ProtocolFaults() const {
    LockGuard guard(lock_);
    return faults_;
}

void Host::ClearProtocolFaults() {
    LockGuard guard(lock_);
    faults_.clear();
}

void Host::AdoptRoot(const RootObject* root) {
    LockGuard guard(lock_);
    adopted_roots_.insert(root);
    // The root needs two entries because handlers are given different addresses: RootMethods calls
    // pass the root itself, SystemTable calls the address of its system_table field.
    adopted_words_.insert(&root->system_table);
}

bool Host::IsRoot(const void* root) const {
    LockGuard guard(lock_);
    return root == &root_ || adopted_roots_.count(root) != 0;
}

void Host::AdoptSystemWord(const void* word) {
    LockGuard guard(lock_);
    adopted_words_.insert(word);
}

void Host::ForgetSystemWord(const void* word) {
    LockGuard guard(lock_);
    // Removes the word alone. A root that came in through AdoptRoot stays in adopted_roots_ and
    // still passes IsRoot.
    adopted_words_.erase(word);
}

// The caller must hold lock_. Addresses are only compared and word is not read through; the last
// test steps back to the object's start as CloseObject does.
bool Host::IsSystemWord(const void* word) const {
    if (word == &root_.system_table) return true;
    if (adopted_words_.count(word) != 0) return true;
    const void* object = static_cast<const char*>(word) - offsetof(ObjectHeader, system_table);
    return strings_.count(object) != 0;
}

std::string Describe(const ProtocolFault& fault) {
    char value[16];
    // A 32-bit value needs at most "0x", eight digits and the zero, 11 of the 16 chars. A wrong
    // trace level of 250 is described as "HostTrace: level 0xFA".
    std::snprintf(value, sizeof value, "0x%X", static_cast<unsigned>(fault.value));
    return fault.operation + ": " + fault.argument + " " + value;
}

std::vector<InterfaceRegistration> Host::InterfaceRegistrations() const {
    LockGuard guard(lock_);
    return interface_registrations_;
}

std::vector<CreatorRegistration> Host::CreatorRegistrations() const {
    LockGuard guard(lock_);
    return creator_registrations_;
}

int Host::ResolveCount(HostFunction function) const {
    LockGuard guard(lock_);
    return resolve_counts_[Index(function)];
}

void Host::LeaveUnresolved(HostFunction function, int times) {
    LockGuard guard(lock_);
    // Replaces whatever was left of an earlier setting; 0 lets the function resolve again.
    unresolved_[Index(function)] = times;
}

// The header is filled in before the string enters strings_, so it counts as live only when
// complete. From then on the host owns it until CloseObject or the Host destructor deletes it.
StringObject* Host::NewString() {
    StringObject* string = new StringObject();
    string->header.methods = g_string_methods;
    string->header.system_table = g_system_table;
    string->header.host_word = STRING_TYPE;
    LockGuard guard(lock_);
    strings_.insert(string);
    return string;
}

bool Host::IsLiveString(const void* object) const {
    LockGuard guard(lock_);
    return strings_.count(object) != 0;
}

size_t Host::LiveStrings() const {
    LockGuard guard(lock_);
    return strings_.size();
}

// Like SetTextOf, it does not test liveness or take the lock, so pass a string that is still open.
// Neither counts as a method call or meets an armed failure.
std::u16string Host::TextOf(const void* string_object) {
    return static_cast<const StringObject*>(string_object)->text;
}

void Host::SetTextOf(void* string_object, const std::u16string& text) {
    static_cast<StringObject*>(string_object)->text = text;
}

// Holds for later GetText calls until set again. The result matters only in the PositiveResult and
// Failure modes.
void Host::SetCopyOut(CopyOut mode, int32_t result) {
    LockGuard guard(lock_);
    copy_out_ = mode;
    copy_out_result_ = result;
}

// position indexes the arrays directly, so it must be one of the string table's positions. times
// is read by Failing: 0 cancels, a negative number fails until changed.
void Host::FailStringMethod(int position, int32_t result, int times) {
    LockGuard guard(lock_);
    string_failures_[position] = times;
    string_failure_results_[position] = result;
}

int Host::StringCalls(int position) const {
    LockGuard guard(lock_);
    return string_calls_[position];
}

// 1 fails the next well-formed CreateObject and 0 cancels. Strings made by calling NewString
// directly do not move the countdown.
void Host::FailCreateObject(int k) {
    LockGuard guard(lock_);
    create_object_countdown_ = k;
}

}  // namespace minihost
