// What the built DLL is: its size on disk and the functions it imports, read from its PE headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct ImportedModule {
    std::string name;                    // "ole32.dll"
    std::vector<std::string> functions;  // by name, or "#ordinal"
};

struct DllFacts {
    uint64_t bytes = 0;
    std::vector<ImportedModule> imports;
};

// False, with the reason, when the file cannot be read or is not a 32-bit PE image.
bool ReadDllFacts(const std::string& path, DllFacts* facts, std::string* error);

}  // namespace bench
