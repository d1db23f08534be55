// Running totals of the calls a benchmark counts per operation: host-heap and shell calls.
#pragma once

#include <cstdint>

namespace bench {

// MemAlloc, MemRealloc and MemFree on the mini host's heap (StringAssign's growth included).
uint64_t HostHeapCalls();

// Every call counted by the emulated Windows (COM, shell functions and interface methods), each once.
uint64_t ShellCalls();

}  // namespace bench
