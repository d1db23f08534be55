/*
 * Plays the host's part for one plug-in object: it owns the object's raw memory and reaches the
 * plug-in through the captured registration, with each call going through Host::CallPlugin so that
 * its stack use is measured. Create must come first, because the lifecycle calls pass the pointer
 * it stores, and Destroy ends that object's life. Text moves outside those calls: SetInput writes
 * into a string found through the property rows, and Output reads one back after Next.
 */
#include "objptr_client.h"

#include <cstring>

namespace minihost {
namespace {

// Memory the host hands over is never zero: constructors must set what they use.
constexpr unsigned char FRESH_OBJECT_BYTE = 0xA5;

}  // namespace

ObjPtrClient::ObjPtrClient(Host& host, const InterfaceRegistration& registration)
    : host_(host), registration_(registration) {}

ObjPtrClient::~ObjPtrClient() {
    if (object_ != nullptr) Destroy();
}

int32_t ObjPtrClient::Create(bool host_system_table) {
    // The data block directly follows the three-word header, so a registered data size of 40 gives
    // 12 + 40 = 52 bytes.
    const size_t bytes = sizeof(ObjectHeader) + static_cast<size_t>(registration_.data_size);
    unsigned char* memory = new unsigned char[bytes];
    std::memset(memory, FRESH_OBJECT_BYTE, bytes);
    object_ = reinterpret_cast<ObjectHeader*>(memory);
    // The same table entry constructs and destroys; the last argument selects which, 1 here and 0
    // in Destroy. A failing result still leaves the object allocated, to be released by Destroy or
    // the destructor.
    const int32_t result = host_.CallPlugin("ObjPtr internal 1 (construct)",
                                            registration_.internal_table[OBJPTR_CONSTRUCT_OR_DESTROY], object_, 1);
    // This must follow construction, which may write word 1 itself. The word's address is
    // registered because system calls name it, and the host books an unknown one as a protocol
    // fault.
    if (host_system_table) {
        object_->system_table = host_.SystemTable();
        host_.AdoptSystemWord(&object_->system_table);
    }
    return result;
}

int32_t ObjPtrClient::Init() {
    return host_.CallPlugin("ObjPtr internal 2 (Init)", registration_.internal_table[OBJPTR_INIT], object_);
}

int32_t ObjPtrClient::InitDone() {
    return host_.CallPlugin("ObjPtr internal 3 (InitDone)", registration_.internal_table[OBJPTR_INIT_DONE], object_);
}

int32_t ObjPtrClient::Close() {
    return host_.CallPlugin("ObjPtr internal 5 (Close)", registration_.internal_table[OBJPTR_CLOSE], object_);
}

int32_t ObjPtrClient::Next() {
    return host_.CallPlugin("ObjPtr external 6 (Next)", registration_.external_table[OBJPTR_NEXT], object_);
}

int32_t ObjPtrClient::Reset() {
    return host_.CallPlugin("ObjPtr external 4 (Reset)", registration_.external_table[OBJPTR_RESET], object_);
}

int32_t ObjPtrClient::Destroy() {
    const int32_t result = host_.CallPlugin("ObjPtr internal 1 (destroy)",
                                            registration_.internal_table[OBJPTR_CONSTRUCT_OR_DESTROY], object_, 0);
    // The word is forgotten only after the plug-in's destroy call, which may still use it, and
    // before the memory goes, so no stale address stays accepted.
    host_.ForgetSystemWord(&object_->system_table);
    delete[] reinterpret_cast<unsigned char*>(object_);
    // Nulling the pointer keeps the destructor from destroying the object a second time.
    object_ = nullptr;
    return result;
}

unsigned char* ObjPtrClient::DataBlock() const {
    return reinterpret_cast<unsigned char*>(object_) + sizeof(ObjectHeader);
}

const PropertyRow* FindRow(const InterfaceRegistration& registration, uint32_t id) {
    // With duplicate ids the first row wins.
    for (int32_t i = 0; i < registration.property_count; ++i)
        if (registration.property_table[i].id == id) return &registration.property_table[i];
    return nullptr;
}

void* ObjPtrClient::HandleAt(uint32_t id) const {
    const PropertyRow* row = FindRow(registration_, id);
    // Without a getter, the row's value is a byte offset into the data block: value 8 reads the
    // handle 12 + 8 = 20 bytes into the object.
    if (row == nullptr || row->getter != nullptr || object_ == nullptr) return nullptr;
    void* handle = nullptr;
    std::memcpy(&handle, DataBlock() + row->value, sizeof handle);
    return handle;
}

void* ObjPtrClient::StringAt(uint32_t id) const {
    void* handle = HandleAt(id);
    // The handle comes from plug-in memory, so it is checked against the host's live strings
    // before anyone reads text through it.
    return handle != nullptr && host_.IsLiveString(handle) ? handle : nullptr;
}

void* ObjPtrClient::InputString() const { return HandleAt(PROP_INPUT_STRING); }
void* ObjPtrClient::OutputString() const { return HandleAt(PROP_OUTPUT_STRING); }

bool ObjPtrClient::SetInput(const std::u16string& text) {
    void* input = StringAt(PROP_INPUT_STRING);
    if (input == nullptr) return false;
    Host::SetTextOf(input, text);
    return true;
}

std::u16string ObjPtrClient::Output() const {
    void* output = StringAt(PROP_OUTPUT_STRING);
    return output == nullptr ? std::u16string() : Host::TextOf(output);
}

int32_t ObjPtrClient::GetProperty(uint32_t id, uint32_t* size, void* buffer, uint32_t buffer_bytes) {
    const PropertyRow* row = FindRow(registration_, id);
    if (row == nullptr || row->getter == nullptr) return HOST_E_FAILED;
    return host_.CallPlugin("ObjPtr property getter", row->getter, object_, size, nullptr, buffer, buffer_bytes);
}

int32_t ObjPtrClient::GetState(uint32_t* size, void* buffer, uint32_t buffer_bytes) {
    return GetProperty(PROP_STATE, size, buffer, buffer_bytes);
}

std::vector<std::u16string> ObjPtrClient::NextAll(int32_t* last_result) {
    std::vector<std::u16string> paths;
    // Any negative result ends the loop, a failure as well as the end of the list, so callers need
    // last_result to tell them apart. Three successes and then a negative result give three paths.
    int32_t result = 0;
    while ((result = Next()) >= 0) paths.push_back(Output());
    if (last_result != nullptr) *last_result = result;
    return paths;
}

}  // namespace minihost
