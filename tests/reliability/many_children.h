// A Libraries folder of more than 2048 children, so that a walk takes three batches and grows its
// scratch table once: most children are listed but give no item; three are real libraries, in the
// first batch, the second and the last.
#pragma once

#include <string>

namespace reliability {

constexpr int MANY_CHILDREN = 4100;

// "L00042.library-ms": names in the folder's order.
std::u16string ChildName(int index);
void UseManyChildren();

}  // namespace reliability
