// Private to the emulation: only files of emulation/ include it; others use its public headers.
// The common part of the shell objects that stand for one node of a namespace (items, folders):
// they keep the namespace alive, and the emulation finds the node again behind an interface
// pointer of its own (and of no one else's) through a private identifier.
#pragma once

#include "com/com_object.h"
#include "namespace_model.h"

namespace emu {
namespace detail {

template <class Interface, const IID& interface_id, const IID& private_id>
class NodeObject : public ComObject<Interface, interface_id> {
public:
    static constexpr const IID& kPrivateId = private_id;

    NodeObject(const char* kind, NamespacePtr space, const Node& node)
        : ComObject<Interface, interface_id>(kind), space_(std::move(space)), node_(node) {}

    const NamespacePtr& space() const { return space_; }
    const Node& node() const { return node_; }

protected:
    void* QueryPrivate(REFIID riid) override { return riid == kPrivateId ? this : nullptr; }

    const NamespacePtr space_;
    const Node& node_;
};

// The namespace and node behind one of our objects of type T; false for anything else.
template <class T>
bool NodeBehind(IUnknown* object, NamespacePtr* space, const Node** node) {
    T* ours = Concrete<T>(object);
    if (ours == nullptr) return false;
    *space = ours->space();
    *node = &ours->node();
    return true;
}

}  // namespace detail
}  // namespace emu
