// Drives one object of a registered ObjPtr class exactly as the host framework does: it allocates
// the object, constructs it through the internal table, puts the host's SystemTable in word 1,
// and from then on reaches it only through the registered tables and property rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host.h"

namespace minihost {

// Property identifiers the host uses for an ObjPtr class.
constexpr uint32_t PROP_INPUT_STRING = 0x20900040;
constexpr uint32_t PROP_OUTPUT_STRING = 0x20900044;
constexpr uint32_t PROP_STATE = 0x20401002;

// ObjPtr's internal-table and method positions.
constexpr int OBJPTR_CONSTRUCT_OR_DESTROY = 1;
constexpr int OBJPTR_INIT = 2;
constexpr int OBJPTR_INIT_DONE = 3;
constexpr int OBJPTR_CLOSE = 5;
constexpr int OBJPTR_RESET = 4;
constexpr int OBJPTR_NEXT = 6;

// The row of a property id in a registered class's table, or null.
const PropertyRow* FindRow(const InterfaceRegistration& registration, uint32_t id);

class ObjPtrClient {
public:
    ObjPtrClient(Host& host, const InterfaceRegistration& registration);
    ~ObjPtrClient();  // destroys the object if it still lives
    ObjPtrClient(const ObjPtrClient&) = delete;
    ObjPtrClient& operator=(const ObjPtrClient&) = delete;

    // Allocates and constructs; `host_system_table` false leaves the plug-in's own table in word 1.
    int32_t Create(bool host_system_table = true);
    int32_t Init();
    int32_t InitDone();
    int32_t Next();
    int32_t Reset();
    int32_t Close();
    int32_t Destroy();

    // The input and output strings, found through the property rows.
    bool SetInput(const std::u16string& text);
    std::u16string Output() const;
    void* InputString() const;
    void* OutputString() const;

    // The StringObject a text property's row names, or null when the row has a getter or the
    // handle is no live string.
    void* StringAt(uint32_t id) const;

    // A property read through its row's getter; HOST_E_FAILED when the row has none.
    int32_t GetProperty(uint32_t id, uint32_t* size, void* buffer, uint32_t buffer_bytes);
    // The state property's getter.
    int32_t GetState(uint32_t* size, void* buffer, uint32_t buffer_bytes);

    // Next until the end of the list: every path handed out, and the last result.
    std::vector<std::u16string> NextAll(int32_t* last_result);

    ObjectHeader* Object() const { return object_; }
    unsigned char* DataBlock() const;

private:
    // The handle word a text property's row points at, as the plug-in left it.
    void* HandleAt(uint32_t id) const;

    Host& host_;
    InterfaceRegistration registration_;
    ObjectHeader* object_ = nullptr;
};

}  // namespace minihost
