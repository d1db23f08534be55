#include "version_info.h"

#include <windows.h>

#include <cstring>

namespace {

// Every block: length, value length, type (0 binary, 1 text), a UTF-16 key, padding to 4 bytes,
// the value, padding, then the children up to the block's length.
struct Block {
    size_t begin = 0;
    size_t end = 0;
    std::string key;
    size_t value = 0;       // offset of the value
    size_t value_bytes = 0;
    size_t children = 0;    // offset of the first child
};

size_t Align4(size_t at) { return (at + 3) & ~static_cast<size_t>(3); }

unsigned Word(const std::vector<unsigned char>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

// UTF-16 text as ASCII, for the keys and values of a version resource (which are ASCII here);
// a unit outside ASCII becomes '?', so a comparison with the expected text fails.
std::string Narrow(const std::vector<unsigned char>& b, size_t at, size_t end, size_t* after) {
    std::string text;
    while (at + 1 < end) {
        const unsigned unit = Word(b, at);
        at += 2;
        if (unit == 0) break;
        text.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    *after = at;
    return text;
}

bool ReadBlock(const std::vector<unsigned char>& b, size_t at, size_t limit, Block* block) {
    if (at + 6 > limit) return false;
    const size_t length = Word(b, at);
    const size_t value_length = Word(b, at + 2);
    const unsigned type = Word(b, at + 4);
    if (length < 6 || at + length > limit) return false;
    block->begin = at;
    block->end = at + length;
    size_t after = 0;
    block->key = Narrow(b, at + 6, block->end, &after);
    block->value = Align4(after);
    block->value_bytes = type == 1 ? value_length * 2 : value_length;
    if (block->value + block->value_bytes > block->end) return false;
    block->children = Align4(block->value + block->value_bytes);
    return true;
}

void FixedVersion(DWORD high, DWORD low, unsigned out[4]) {
    out[0] = HIWORD(high);
    out[1] = LOWORD(high);
    out[2] = HIWORD(low);
    out[3] = LOWORD(low);
}

}  // namespace

VersionInfo ParseVersionInfo(const std::vector<unsigned char>& b) {
    VersionInfo info;
    Block root;
    if (!ReadBlock(b, 0, b.size(), &root) || root.key != "VS_VERSION_INFO") return info;
    if (root.value_bytes != sizeof(VS_FIXEDFILEINFO)) return info;
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, b.data() + root.value, sizeof fixed);
    if (fixed.dwSignature != 0xFEEF04BD) return info;
    FixedVersion(fixed.dwFileVersionMS, fixed.dwFileVersionLS, info.file_version);
    FixedVersion(fixed.dwProductVersionMS, fixed.dwProductVersionLS, info.product_version);
    info.file_type = fixed.dwFileType;
    info.file_os = fixed.dwFileOS;

    for (size_t at = root.children; at < root.end;) {
        Block child;
        if (!ReadBlock(b, at, root.end, &child)) return info;
        if (child.key == "StringFileInfo") {
            Block table;
            if (!ReadBlock(b, child.children, child.end, &table)) return info;
            info.table = table.key;
            for (size_t s = table.children; s < table.end;) {
                Block value;
                if (!ReadBlock(b, s, table.end, &value)) return info;
                size_t after = 0;
                info.strings[value.key] = Narrow(b, value.value, value.value + value.value_bytes, &after);
                s = Align4(value.end);
            }
        }
        at = Align4(child.end);
    }
    info.valid = true;
    return info;
}
