#include "libraries_objptr.h"

#include <cstring>
#include <new>

#include "host/fixed_entries.h"
#include "host/host_calls.h"
#include "placeholder_system_table.h"
#include "shell/folder_collection.h"
#include "shell/holders.h"

namespace plugin {
namespace {

using Method = Result(HOSTCALL*)(HostObject*);

struct MethodTable {
    FixedEntry p0_3[4];
    Method reset;
    FixedEntry p5;
    Method next;
    FixedEntry p7_9[3];
};
static_assert(sizeof(MethodTable) == ENUM_METHOD_COUNT * sizeof(HostEntry), "10 cells");
static_assert(offsetof(MethodTable, reset) == 4 * 4 && offsetof(MethodTable, next) == 6 * 4,
              "Reset at 4, Next at 6");

constexpr FixedEntry NI = &ReturnNotImplemented;
constexpr MethodTable METHODS = {{NI, NI, NI, NI}, &enumerator::Reset, &ReturnNotSupported, &enumerator::Next,
                                 {NI, NI, NI}};

constexpr uint32_t INPUT_BUFFER_UNITS = INPUT_BUFFER_BYTES / sizeof(WCHAR);
constexpr uint32_t GET_TEXT_FLAGS = 0x10000;
constexpr uint32_t ANY_LENGTH = 0xFFFF;

EnumeratorData& Data(HostObject* object) { return reinterpret_cast<LibrariesObject*>(object)->data; }

// The input string exists and holds a text, and the output string exists.
bool StringsReady(const EnumeratorData& data) {
    if (data.input_string == nullptr) return false;
    uint32_t length = 0;
    if (StringGetLength(data.input_string, &length) != 0 || length == 0) return false;
    return data.output_string != nullptr;
}

void CloseChild(HostObject** child) {
    if (*child == nullptr) return;
    (void)SystemCloseObject(&(*child)->system_table);  // the handle is gone whatever the host answers
    *child = nullptr;
}

void Construct(HostObject* object) {
    object->methods = EnumeratorMethods();
    object->system_table = PlaceholderSystemTable();
    EnumeratorData& data = Data(object);
    data.known_folders.Construct();
    new (&data.folder_paths) TextVector();
    // Also cleared, so that an entry called before Init finds no stray handle.
    data.input_string = nullptr;
    data.output_string = nullptr;
    data.state = 0;
    data.current_index = -1;
}

void Destroy(HostObject* object) {
    EnumeratorData& data = Data(object);
    data.folder_paths.Clear();
    data.known_folders.Destroy();
}

}  // namespace

const HostEntry* EnumeratorMethods() { return reinterpret_cast<const HostEntry*>(&METHODS); }

namespace enumerator {

Result HOSTCALL ConstructOrDestroy(HostObject* object, int32_t flag) {
    if (object == nullptr) return RESULT_OK;
    if (flag != 0) {
        Construct(object);
    } else {
        Destroy(object);
    }
    return RESULT_OK;
}

Result HOSTCALL Init(HostObject* object) {
    EnumeratorData& data = Data(object);
    SystemTableWord* word = &object->system_table;
    if (SystemCreateObject(word, &data.input_string, STRING_OBJECT_TYPE, 0, 0) < 0) return ERR_INIT_FAILED;
    if (SystemCreateObject(word, &data.output_string, STRING_OBJECT_TYPE, 0, 0) < 0) return ERR_INIT_FAILED;
    // Not examined: a string the host did make is used as it is.
    (void)StringSetCodePage(data.input_string, CODE_PAGE_UTF16);
    (void)StringSetCodePage(data.output_string, CODE_PAGE_UTF16);
    data.state = ENUM_READY;
    data.current_index = -1;
    return RESULT_OK;
}

Result HOSTCALL InitDone(HostObject* object) {
    EnumeratorData& data = Data(object);
    ComPtr<IKnownFolderManager> manager = data.known_folders.GetManager();
    if (!manager) return ERR_NOT_SUPPORTED;
    manager.Reset();

    if (data.input_string == nullptr) return ERR_NOT_INITIALIZED;
    uint32_t length = 0;
    if (StringGetLength(data.input_string, &length) != 0 || length == 0) return ERR_NOT_INITIALIZED;
    if (data.output_string == nullptr) return ERR_NOT_INITIALIZED;

    // Cleared first and terminated last: whatever the host's copy-out leaves, the text read
    // below ends inside the buffer.
    WCHAR text[INPUT_BUFFER_UNITS] = {};
    const Result copied = StringGetText(data.input_string, &length, ANY_LENGTH, text, INPUT_BUFFER_BYTES,
                                        CODE_PAGE_UTF16, GET_TEXT_FLAGS);
    text[INPUT_BUFFER_UNITS - 1] = 0;
    if (copied != 0) return copied;
    if (length == 0) return RESULT_OK;
    // Units reported but no text copied: the input names nothing, and the shell is never asked
    // about an empty name.
    if (text[0] == 0) return ERR_OPERATION_FAILED;

    return CollectLibraryFolders(text, &data.folder_paths) ? RESULT_OK : ERR_OPERATION_FAILED;
}

Result HOSTCALL Close(HostObject* object) {
    EnumeratorData& data = Data(object);
    CloseChild(&data.input_string);
    CloseChild(&data.output_string);
    return RESULT_OK;
}

Result HOSTCALL Reset(HostObject* object) {
    EnumeratorData& data = Data(object);
    if (!StringsReady(data)) return ERR_NOT_INITIALIZED;
    data.state = ENUM_READY;
    data.current_index = -1;
    (void)StringClearText(data.output_string, ANY_LENGTH, 0);  // the walk starts over either way
    return RESULT_OK;
}

Result HOSTCALL Next(HostObject* object) {
    EnumeratorData& data = Data(object);
    const uint32_t next = static_cast<uint32_t>(data.current_index + 1);
    // After Close there is no output string to copy into: the walk is over. The position is
    // compared in bytes, as the vector keeps its size (next never passes the count, so the
    // product cannot wrap).
    if (next * TextVector::ELEMENT_BYTES >= data.folder_paths.size || data.output_string == nullptr) {
        data.state = ENUM_EXHAUSTED;
        return ERR_END_OF_LIST;
    }
    data.current_index = static_cast<int32_t>(next);
    data.state = ENUM_POSITIONED;
    const WideText& path = data.folder_paths[next];
    uint32_t scratch;  // the host writes the length it copied here; it is not read
    const Result result = StringSetText(data.output_string, &scratch, path.Text(), path.count * sizeof(WCHAR),
                                        CODE_PAGE_UTF16, ANY_LENGTH);
    return result < 0 ? result : RESULT_OK;
}

Result HOSTCALL GetState(HostObject* object, uint32_t* size, void*, void* buffer, uint32_t buffer_bytes) {
    *size = sizeof(uint32_t);
    if (buffer == nullptr) return RESULT_OK;
    // Exactly four bytes: a larger buffer is refused as the host expects, a smaller one could
    // not hold the value.
    if (buffer_bytes != sizeof(uint32_t)) return ERR_BUFFER_SIZE;
    const uint32_t state = Data(object).state;
    std::memcpy(buffer, &state, sizeof state);
    return RESULT_OK;
}

}  // namespace enumerator
}  // namespace plugin
