// The C runtime heap as the plug-in sees it. The linux build renames the plug-in's own calls of
// malloc, realloc and free to these (objcopy --redefine-sym on the plug-in's library), so they
// can be counted and made to fail without touching any other caller of the C heap (the books and
// failures: books/c_heap_books.h).
#pragma once

#include <cstddef>

extern "C" {
void* emu_crt_malloc(std::size_t bytes);
void* emu_crt_realloc(void* block, std::size_t bytes);
void emu_crt_free(void* block);
}
