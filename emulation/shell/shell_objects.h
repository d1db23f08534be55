// Private to the emulation: only files of emulation/ include it; others use its public headers.
// Constructors of the emulation's COM objects, for the functions that hand them out. Each returns an
// object with one reference, owned by the caller.
#pragma once

#include "com/class_table.h"
#include "namespace_model.h"

namespace emu {
namespace detail {

IShellItem* NewShellItem(NamespacePtr space, const Node& node);
IShellFolder* NewShellFolder(NamespacePtr space, const Node& node);

// The namespace and node behind one of our items or folders; false for anything else.
bool ItemNode(IShellItem* item, NamespacePtr* space, const Node** node);
bool FolderNode(IShellFolder* folder, NamespacePtr* space, const Node** node);

}  // namespace detail
}  // namespace emu
