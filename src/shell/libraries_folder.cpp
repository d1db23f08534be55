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
    folder->EnumObjects(nullptr, ALL_CHILDREN, children_.Out());
    return children_ ? Opened::Ready : Opened::NoEnumerator;
}

AbsoluteIdList LibrariesFolder::CombinedChild(uint32_t index) const {
    return AbsoluteIdList(ILCombine(list_.Get(), table_[index]));
}

ComPtr<IShellItem> LibrariesFolder::ChildItem(uint32_t index) const {
    ComPtr<IShellItem> item;
    const AbsoluteIdList absolute = CombinedChild(index);
    if (absolute.Get() != nullptr) SHCreateItemFromIDList(absolute.Get(), IID_IShellItem, item.OutVoid());
    return item;
}

}  // namespace plugin
