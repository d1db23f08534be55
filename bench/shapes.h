// Emulated profiles of a given shape: L libraries of F file-system folders each.
#pragma once

#include <string>

namespace bench {

struct Shape {
    int libraries;
    int folders;  // per library
};

std::string ShapeName(Shape shape);  // "10x1000"

// The parsing name of library i; names sort in the order of i, so the last one is enumerated last.
std::u16string LibraryName(int i);

// Installs the shape as the emulated namespace; a shape already installed is kept as it is, since
// building a large one costs more than many runs of what is measured on it.
void UseShape(Shape shape);

}  // namespace bench
