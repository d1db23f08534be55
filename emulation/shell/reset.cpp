// Reset(): the books and faults put back, and the default profile installed.
#include "books/books_internal.h"
#include "profiles/emu_profile.h"

namespace emu {

void Reset() {
    detail::ResetBooks();
    UseProfile(DefaultProfile());
}

}  // namespace emu
