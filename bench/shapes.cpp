/*
 * Turns a number of libraries and of folders into an emulated profile with generated names and
 * installs it. The last shape is remembered in two globals, which describe the namespace as long
 * as profiles are installed through UseShape.
 */
#include "shapes.h"

#include "emu_machine.h"

namespace bench {
namespace {

// Writes digits from the right over a field of zeros: Digits(42, 6) gives 000042. Digits that do
// not fit the width are dropped.
std::u16string Digits(int value, int width) {
    std::u16string text(static_cast<size_t>(width), u'0');
    for (int at = width - 1; at >= 0 && value > 0; --at, value /= 10) text[static_cast<size_t>(at)] = static_cast<char16_t>(u'0' + value % 10);
    return text;
}

// Kept apart from g_current because {0, 0} is itself a shape that can be asked for.
bool g_installed = false;
Shape g_current = {0, 0};

}  // namespace

std::string ShapeName(Shape shape) { return std::to_string(shape.libraries) + "x" + std::to_string(shape.folders); }

std::u16string LibraryName(int i) { return u"L" + Digits(i, 6) + u".library-ms"; }

void UseShape(Shape shape) {
    if (g_installed && g_current.libraries == shape.libraries && g_current.folders == shape.folders) return;
    emu::Profile profile;
    profile.libraries.reserve(static_cast<size_t>(shape.libraries));
    for (int i = 0; i < shape.libraries; ++i) {
        emu::Library library;
        library.file_name = LibraryName(i);
        // Paths of a believable length (about 40 units), each folder its own.
        for (int f = 0; f < shape.folders; ++f)
            library.folders.push_back({u"D:\\Collections\\Set " + Digits(i, 6) + u"\\Folder " + Digits(f, 6),
                                       emu::FolderKind::FileSystem});
        profile.libraries.push_back(std::move(library));
    }
    emu::UseProfile(profile);
    g_installed = true;
    g_current = shape;
}

}  // namespace bench
