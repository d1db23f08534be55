// A version resource (VS_VERSIONINFO) read back from its bytes: the fixed part and the strings of
// its first string table.
#pragma once

#include <map>
#include <string>
#include <vector>

struct VersionInfo {
    bool valid = false;
    unsigned file_version[4] = {};
    unsigned product_version[4] = {};
    unsigned file_type = 0;  // VFT_APP, VFT_DLL
    unsigned file_os = 0;
    std::string table;                          // the string table's key, e.g. "040904B0"
    std::map<std::string, std::string> strings; // ASCII names and values
};

VersionInfo ParseVersionInfo(const std::vector<unsigned char>& bytes);
