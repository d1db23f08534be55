#include "host.h"

#include <atomic>
#include <cstring>

namespace minihost {
namespace {

std::atomic<Host*> g_current{nullptr};

Entry g_root_methods[ROOT_METHOD_COUNT];
Entry g_system_table[SYSTEM_TABLE_COUNT];
Entry g_string_methods[STRING_METHOD_COUNT];

template <typename Fn>
Entry E(Fn fn) {
    return reinterpret_cast<Entry>(fn);
}

int32_t MINIHOST_CALL Unused() { return HOST_E_UNUSED; }

size_t Units(const char16_t* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

int Index(HostFunction function) { return function == HostFunction::Trace ? 0 : 1; }

bool Matches(uint32_t a, uint32_t b, uint32_t c, FunctionId id) {
    return a == id.a && b == id.b && c == id.c;
}

}  // namespace

struct Host::Calls {
    static Host& H() { return *g_current.load(); }

    // RootMethods
    static int32_t MINIHOST_CALL RegisterInterface(RootObject* root, int32_t iid, int32_t plugin_id,
                                                   int32_t a3, int32_t a4, int32_t a5,
                                                   const Entry* internal, int32_t internal_count,
                                                   const Entry* external, int32_t external_count,
                                                   const PropertyRow* properties,
                                                   int32_t property_count, int32_t data_size,
                                                   int32_t a13) {
        Host& host = H();
        LockGuard guard(host.lock_);
        host.interface_registrations_.push_back(
            {root, iid, plugin_id, a3, a4, a5, internal, internal_count, external, external_count,
             properties, property_count, data_size, a13, host.creator_registrations_.size()});
        return host.register_interface_result_;
    }

    static int32_t MINIHOST_CALL ResolveFunction(RootObject*, void** function, uint32_t a,
                                                 uint32_t b, uint32_t c) {
        Host& host = H();
        int which = -1;
        void* found = nullptr;
        if (Matches(a, b, c, FN_HOST_TRACE)) {
            which = 0;
            found = reinterpret_cast<void*>(&HostTrace);
        } else if (Matches(a, b, c, FN_STRING_ASSIGN)) {
            which = 1;
            found = reinterpret_cast<void*>(&StringAssign);
        }
        if (which < 0) return HOST_E_FAILED;
        LockGuard guard(host.lock_);
        host.resolve_counts_[which]++;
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
        Host& host = H();
        LockGuard guard(host.lock_);
        host.creator_registrations_.push_back({root, type_id, plugin_id, a3, a4, creator});
        return host.register_creator_result_;
    }

    // SystemTable: called with the address of an object's (or the root's) word 1.
    static int32_t MINIHOST_CALL CloseObject(Table* word) {
        Host& host = H();
        void* object = reinterpret_cast<char*>(word) - offsetof(ObjectHeader, system_table);
        {
            LockGuard guard(host.lock_);
            if (host.strings_.erase(object) == 0) return HOST_E_BAD_TYPE;
        }
        delete static_cast<StringObject*>(object);
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL CreateObject(Table*, ObjectHeader** handle, int32_t type,
                                              int32_t, int32_t) {
        Host& host = H();
        {
            LockGuard guard(host.lock_);
            if (host.create_object_countdown_ > 0 && --host.create_object_countdown_ == 0)
                return HOST_E_FAILED;
        }
        if (type != STRING_TYPE) return HOST_E_BAD_TYPE;
        *handle = &host.NewString()->header;
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL MemAlloc(Table*, void** block, uint32_t bytes) {
        return H().heap_.Alloc(block, bytes);
    }
    static int32_t MINIHOST_CALL MemRealloc(Table*, void** block, void* old_block, uint32_t bytes) {
        return H().heap_.Realloc(block, old_block, bytes);
    }
    static int32_t MINIHOST_CALL MemFree(Table*, void* block) { return H().heap_.Free(block); }

    // Functions found through ResolveFunction.
    static int32_t MINIHOST_CALL HostTrace(RootObject* root, int32_t level, const char* format,
                                           va_list args) {
        H().traces_.Add({root, level, format, FormatHostMessage(format, args)});
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL StringAssign(TextRecord* record, uint32_t, uint32_t,
                                              const char16_t* text, uint32_t, uint32_t code_page) {
        if (code_page != CP_UTF16LE) return HOST_E_FAILED;
        const uint32_t units = static_cast<uint32_t>(Units(text));
        if (record->data == nullptr || record->capacity < units) {
            void* block = nullptr;
            int32_t result = H().heap_.Realloc(&block, record->data, units * 2 + 2);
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
        host.string_calls_[position]++;
        if (host.string_failures_[position] == 0) return false;
        if (host.string_failures_[position] > 0) host.string_failures_[position]--;
        *result = host.string_failure_results_[position];
        return true;
    }

    static int32_t MINIHOST_CALL GetText(StringObject* string, uint32_t* length, uint32_t,
                                         void* buffer, uint32_t bytes, uint32_t, uint32_t) {
        int32_t failure = 0;
        if (Failing(STR_GET_TEXT, &failure)) return failure;
        Host& host = H();
        const uint32_t room = bytes / 2;
        char16_t* out = static_cast<char16_t*>(buffer);
        const uint32_t size = static_cast<uint32_t>(string->text.size());
        switch (host.copy_out_) {
        case CopyOut::Normal: {
            if (room == 0) return HOST_E_FAILED;
            const uint32_t n = size < room - 1 ? size : room - 1;
            std::memcpy(out, string->text.data(), n * 2);
            out[n] = 0;
            *length = n;
            return HOST_OK;
        }
        case CopyOut::Unterminated: {
            // Text units over the whole buffer: repeated if the text is shorter.
            for (uint32_t i = 0; i < room; ++i) out[i] = size == 0 ? u'x' : string->text[i % size];
            *length = room;
            return HOST_OK;
        }
        case CopyOut::ZeroUnits:
            *length = 0;
            return HOST_OK;
        case CopyOut::PositiveResult:
        case CopyOut::Failure:
            return host.copy_out_result_;
        }
        return HOST_E_FAILED;
    }

    static int32_t MINIHOST_CALL SetText(StringObject* string, uint32_t* length, const void* text,
                                         uint32_t bytes, uint32_t code_page, uint32_t) {
        int32_t failure = 0;
        if (Failing(STR_SET_TEXT, &failure)) return failure;
        if (code_page != CP_UTF16LE) return HOST_E_FAILED;
        string->text.assign(static_cast<const char16_t*>(text), bytes / 2);
        *length = bytes / 2;
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL GetLength(StringObject* string, uint32_t* length) {
        int32_t failure = 0;
        if (Failing(STR_GET_LENGTH, &failure)) return failure;
        *length = static_cast<uint32_t>(string->text.size());
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL SetCodePage(StringObject* string, uint32_t code_page) {
        int32_t failure = 0;
        if (Failing(STR_SET_CODE_PAGE, &failure)) return failure;
        string->code_page = code_page;
        return HOST_OK;
    }

    static int32_t MINIHOST_CALL ClearText(StringObject* string, uint32_t, uint32_t) {
        int32_t failure = 0;
        if (Failing(STR_CLEAR_TEXT, &failure)) return failure;
        string->text.clear();
        return HOST_OK;
    }
};

Host::Host() {
    for (Entry& cell : g_root_methods) cell = E(&Unused);
    g_root_methods[ROOT_REGISTER_INTERFACE] = E(&Calls::RegisterInterface);
    g_root_methods[ROOT_RESOLVE_FUNCTION] = E(&Calls::ResolveFunction);
    g_root_methods[ROOT_REGISTER_CREATOR] = E(&Calls::RegisterCreator);

    for (Entry& cell : g_system_table) cell = E(&Unused);
    g_system_table[SYS_CLOSE_OBJECT] = E(&Calls::CloseObject);
    g_system_table[SYS_CREATE_OBJECT] = E(&Calls::CreateObject);
    g_system_table[SYS_MEM_ALLOC] = E(&Calls::MemAlloc);
    g_system_table[SYS_MEM_REALLOC] = E(&Calls::MemRealloc);
    g_system_table[SYS_MEM_FREE] = E(&Calls::MemFree);

    for (Entry& cell : g_string_methods) cell = E(&Unused);
    g_string_methods[STR_GET_TEXT] = E(&Calls::GetText);
    g_string_methods[STR_SET_TEXT] = E(&Calls::SetText);
    g_string_methods[STR_GET_LENGTH] = E(&Calls::GetLength);
    g_string_methods[STR_SET_CODE_PAGE] = E(&Calls::SetCodePage);
    g_string_methods[STR_CLEAR_TEXT] = E(&Calls::ClearText);

    root_.root_methods = g_root_methods;
    root_.system_table = g_system_table;
    g_current.store(this);
}

Host::~Host() {
    for (const void* string : strings_) delete static_cast<const StringObject*>(string);
    g_current.store(nullptr);
}

Host* Host::Current() { return g_current.load(); }

Table Host::SystemTable() const { return g_system_table; }

Table StringMethods() { return g_string_methods; }

int Host::Load(ImageEntryFn entry, int32_t* registration_result) {
    return entry(&root_, 100, registration_result);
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
    unresolved_[Index(function)] = times;
}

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

std::u16string Host::TextOf(const void* string_object) {
    return static_cast<const StringObject*>(string_object)->text;
}

void Host::SetTextOf(void* string_object, const std::u16string& text) {
    static_cast<StringObject*>(string_object)->text = text;
}

void Host::SetCopyOut(CopyOut mode, int32_t result) {
    LockGuard guard(lock_);
    copy_out_ = mode;
    copy_out_result_ = result;
}

void Host::FailStringMethod(int position, int32_t result, int times) {
    LockGuard guard(lock_);
    string_failures_[position] = times;
    string_failure_results_[position] = result;
}

int Host::StringCalls(int position) const {
    LockGuard guard(lock_);
    return string_calls_[position];
}

void Host::FailCreateObject(int k) {
    LockGuard guard(lock_);
    create_object_countdown_ = k;
}

}  // namespace minihost
