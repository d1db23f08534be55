// The shell's path form and name folding, offered to the emulation's users through emu_machine.h.
#include "emu_machine.h"

#include "profiles/location_forms.h"
#include "text/text.h"

namespace emu {

bool ShellPathOfLocation(const std::u16string& location, std::u16string* path) {
    if (detail::PathOfFileUrl(location, path) || detail::PathOfWebUrl(location, path)) return true;
    if (!detail::StartsWithDrive(location) && location.compare(0, 2, u"\\\\") != 0) return false;
    *path = detail::ShellPathForm(location);
    return true;
}

bool SameFileName(const std::u16string& a, const std::u16string& b) { return detail::EqualNames(a, b); }

}  // namespace emu
