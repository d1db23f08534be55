// IDList helpers: sizes, walking, copying and joining SHITEMID chains in task memory.
#include "api/shell_api.h"
#include "books/books_internal.h"
#include "com/task_memory.h"

#include <cstring>

namespace {

// Walks and builds ID lists as runs of bytes: each item starts with a USHORT length that counts
// itself, and a zero length ends the chain. ItemSize reads the length with memcpy because an item
// may start at an odd address. ItemBytes sums the lengths, and the size, comparison and joining
// code rests on that sum. ILClone and ILCombine both build their result in Join as a new
// task-memory block, which ILFree releases.
USHORT ItemSize(const BYTE* at) {
    USHORT cb;
    std::memcpy(&cb, at, sizeof cb);
    return cb;
}

// Bytes of the items without the terminator.
UINT ItemBytes(PCUIDLIST_RELATIVE pidl) {
    if (pidl == nullptr) return 0;
    const BYTE* at = reinterpret_cast<const BYTE*>(pidl);
    UINT total = 0;
    for (USHORT cb = ItemSize(at); cb != 0; cb = ItemSize(at)) {
        total += cb;
        at += cb;
    }
    return total;
}

// A null part counts as empty, which is how ILClone copies and how ILCombine accepts one missing
// argument. Parts of 14 and 28 item bytes need 44: the first terminator must not be copied, or the
// walk would stop before the second part.
PIDLIST_RELATIVE Join(PCUIDLIST_RELATIVE first, PCUIDLIST_RELATIVE second) {
    UINT a = ItemBytes(first);
    UINT b = ItemBytes(second);
    auto* list = static_cast<BYTE*>(emu::detail::TaskAlloc(a + b + sizeof(USHORT), emu::detail::BlockKind::IdList));
    if (list == nullptr) return nullptr;
    if (a != 0) std::memcpy(list, first, a);
    if (b != 0) std::memcpy(list + a, second, b);
    std::memset(list + a + b, 0, sizeof(USHORT));
    return reinterpret_cast<PIDLIST_RELATIVE>(list);
}

}  // namespace

UINT STDAPICALLTYPE ILGetSize(PCUIDLIST_RELATIVE pidl) {
    return pidl == nullptr ? 0 : ItemBytes(pidl) + sizeof(USHORT);
}

PUIDLIST_RELATIVE STDAPICALLTYPE ILGetNext(PCUIDLIST_RELATIVE pidl) {
    if (pidl == nullptr) return nullptr;
    const BYTE* at = reinterpret_cast<const BYTE*>(pidl);
    USHORT cb = ItemSize(at);
    if (cb == 0) return nullptr;
    return reinterpret_cast<PUIDLIST_RELATIVE>(const_cast<BYTE*>(at + cb));
}

BOOL STDAPICALLTYPE ILIsEqual(PCIDLIST_ABSOLUTE pidl1, PCIDLIST_ABSOLUTE pidl2) {
    // Two nulls are equal, but null differs from an empty list.
    if (pidl1 == nullptr || pidl2 == nullptr) return pidl1 == pidl2;
    UINT size = ILGetSize(pidl1);
    return size == ILGetSize(pidl2) && std::memcmp(pidl1, pidl2, size) == 0;
}

PIDLIST_RELATIVE STDAPICALLTYPE ILClone(PCUIDLIST_RELATIVE pidl) {
    if (!emu::detail::Enter(emu::Api::ILClone).proceed()) return nullptr;
    return pidl == nullptr ? nullptr : Join(pidl, nullptr);
}

PIDLIST_ABSOLUTE STDAPICALLTYPE ILCombine(PCIDLIST_ABSOLUTE pidl1, PCUIDLIST_RELATIVE pidl2) {
    if (!emu::detail::Enter(emu::Api::ILCombine).proceed()) return nullptr;
    if (pidl1 == nullptr && pidl2 == nullptr) return nullptr;
    return Join(pidl1, pidl2);
}

void STDAPICALLTYPE ILFree(PIDLIST_RELATIVE pidl) {
    emu::detail::Enter(emu::Api::ILFree);
    emu::detail::TaskFree(pidl);
}
