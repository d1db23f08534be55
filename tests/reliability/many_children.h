// A Libraries folder of more than 2048 children, so that a walk takes three batches and grows its
// scratch table once: most children are listed but give no item; three are real libraries, in the
// first batch, the second and the last. The children are the numbered libraries
// (support/numbered_libraries.h).
#pragma once

namespace reliability {

constexpr int MANY_CHILDREN = 4100;

void UseManyChildren();

}  // namespace reliability
