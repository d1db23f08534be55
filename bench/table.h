// The one table that scripts/bench prints: every ratio of the run, set against its goal.
#pragma once

#include <cstdio>
#include <string>

#include "pe_facts.h"
#include "results.h"

namespace bench {

struct TableContext {
    int cores = 0;              // as nproc counts them
    const DllFacts* dll = nullptr;  // null when no DLL was given or it could not be read
    std::string dll_note;       // the DLL's path, or why it is missing
};

// Rows whose runs are missing (filtered out) or failed show "-" and say so.
void PrintTable(const Results& results, const TableContext& context, std::FILE* out);

}  // namespace bench
