// Private to the emulation: only files of emulation/ include it; others use its public headers.
// The COM task allocator as the emulation's own functions use it (IDLists, display names): no call
// is counted, every block stays in the task-memory books with its kind until it is freed.
#pragma once

#include <cstddef>
#include <string>

#include "api/win_types.h"

namespace emu {
namespace detail {

enum class BlockKind { Plain, IdList, Name };
void* TaskAlloc(std::size_t bytes, BlockKind kind);
void* TaskRealloc(void* block, std::size_t bytes);
void TaskFree(void* block);

// A copy of the text in task memory, as GetDisplayName hands names out; null when out of memory.
LPWSTR TaskString(const std::u16string& text);

}  // namespace detail
}  // namespace emu
