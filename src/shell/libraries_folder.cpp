#include "libraries_folder.h"

namespace plugin {
namespace {

constexpr SHCONTF ALL_CHILDREN = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;
static_assert(ALL_CHILDREN == 0xE0, "folders, non-folders and hidden items");

}  // namespace

LibrariesFolder::Opened LibrariesFolder::Open() {
    if (FAILED(SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, list_.Out()))) return Opened::Failed;
    ComPtr<IShellFolder> folder;
    if (FAILED(SHBindToObject(nullptr, list_.Get(), nullptr, IID_IShellFolder, folder.OutVoid())))
        return Opened::Failed;
    (void)folder->EnumObjects(nullptr, ALL_CHILDREN, children_.Out());  // only the enumerator counts
    return children_ ? Opened::Ready : Opened::NoEnumerator;
}

AbsoluteIdList LibrariesFolder::CombinedChild(uint32_t index) const {
    return AbsoluteIdList(ILCombine(list_.Get(), table_[index]));
}

ComPtr<IShellItem> LibrariesFolder::ChildItem(uint32_t index) const {
    ComPtr<IShellItem> item;
    const AbsoluteIdList absolute = CombinedChild(index);
    // Not examined: an item the shell could not make stays empty, and the caller skips the child.
    if (absolute.Get() != nullptr) (void)SHCreateItemFromIDList(absolute.Get(), IID_IShellItem, item.OutVoid());
    return item;
}

}  // namespace plugin
