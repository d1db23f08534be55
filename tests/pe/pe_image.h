// Reading a PE file the way a loader does: machine, exported names, imported DLLs and functions,
// and the version resource.
#pragma once

#include <string>
#include <vector>

struct PeImport {
    std::string dll;
    std::vector<std::string> functions;  // by name; "#N" for an ordinal
};

struct PeImage {
    bool valid = false;
    unsigned machine = 0;
    unsigned exported_names = 0;
    unsigned entry_point = 0;
    unsigned subsystem_version = 0;  // major << 8 | minor: the oldest Windows the image asks for
    unsigned image_version = 0;      // major << 16 | minor
    std::vector<PeImport> imports;
    // The bytes of the first RT_VERSION resource (name and language as found first), or none.
    std::vector<unsigned char> version_resource;
};

PeImage ReadPeImage(const std::string& path);
