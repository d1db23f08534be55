// LibrariesObjPtr: the folder enumerator the host drives through the registered tables.
#pragma once

#include <cstddef>

#include "containers/text_vector.h"
#include "host/host_interface.h"
#include "shell/known_folders.h"

namespace plugin {

// Enumeration states.
constexpr uint32_t ENUM_READY = 1;
constexpr uint32_t ENUM_POSITIONED = 2;
constexpr uint32_t ENUM_EXHAUSTED = 3;

// InitDone copies the input text into a fixed buffer on the stack: 260 units, the last one its
// terminator.
constexpr uint32_t INPUT_BUFFER_BYTES = 520;

// The data block that follows the host's 12-byte header; the property table names offsets 0
// and 4.
struct EnumeratorData {
    HostObject* input_string;       // child StringObject the caller writes a name or GUID into
    HostObject* output_string;      // child StringObject each Next copies a path into
    uint32_t state;
    KnownFolderCache known_folders;
    TextVector folder_paths;        // collected by InitDone
    int32_t current_index;          // element last handed out; -1 before the first
};

struct LibrariesObject {
    HostObject header;
    EnumeratorData data;
};

constexpr int32_t ENUM_DATA_BLOCK_BYTES = 40;
static_assert(sizeof(EnumeratorData) == ENUM_DATA_BLOCK_BYTES, "the data size given at registration");
static_assert(offsetof(EnumeratorData, input_string) == 0 && offsetof(EnumeratorData, output_string) == 4,
              "the string handles the property table points at");
static_assert(offsetof(EnumeratorData, state) == 8 && offsetof(EnumeratorData, known_folders) == 12 &&
                  offsetof(EnumeratorData, folder_paths) == 24 &&
                  offsetof(EnumeratorData, current_index) == 36,
              "the data block's layout");
static_assert(offsetof(LibrariesObject, data) == 12, "the data block follows the header");

// The method table in word 0 of every enumerator: 10 positions.
constexpr int ENUM_METHOD_COUNT = 10;
const HostEntry* EnumeratorMethods();

// The entries the host calls, each with the object first.
namespace enumerator {

// Internal-table entries.
Result HOSTCALL ConstructOrDestroy(HostObject* object, int32_t flag);
Result HOSTCALL Init(HostObject* object);
Result HOSTCALL InitDone(HostObject* object);
Result HOSTCALL Close(HostObject* object);

// Methods, reached through the external table's forwarding entries.
Result HOSTCALL Reset(HostObject* object);
Result HOSTCALL Next(HostObject* object);

// Property getter of the state: (object, size word, not read, buffer or null, buffer bytes).
Result HOSTCALL GetState(HostObject* object, uint32_t* size, void* unused, void* buffer,
                         uint32_t buffer_bytes);

}  // namespace enumerator

}  // namespace plugin
