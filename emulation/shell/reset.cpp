// Reset(): the books and faults put back, and the default profile installed.
#include "books/books_internal.h"
#include "emu_machine.h"

namespace emu {

void Reset() {
    detail::ResetBooks();
    UseProfile(DefaultProfile());
}

}  // namespace emu
