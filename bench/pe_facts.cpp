/*
 * Loads a DLL file whole and takes its size and its imports from the bytes. ReadDllFacts records
 * the size, then ReadImports checks the signatures, collects the section table and follows the
 * import descriptors. The import structures refer to one another by addresses in the loaded image,
 * so OffsetOf must turn each into a file offset before it is read. Image checks reads against the
 * file's length and returns false past the end.
 */
#include "pe_facts.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace bench {
namespace {

constexpr uint16_t PE32_MAGIC = 0x10B;
constexpr uint32_t IMPORT_DIRECTORY = 1;
constexpr uint32_t ORDINAL_FLAG = 0x80000000u;
constexpr size_t SECTION_BYTES = 40;
constexpr size_t DESCRIPTOR_BYTES = 20;

class Image {
public:
    explicit Image(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    bool Read32(size_t at, uint32_t* value) const { return Read(at, value, 4); }
    bool Read16(size_t at, uint16_t* value) const { return Read(at, value, 2); }
    // False when the bytes run out before a closing zero; the caller then shows "?" instead of the
    // partial text.
    bool Text(size_t at, std::string* text) const {
        text->clear();
        for (; at < bytes_.size(); ++at) {
            if (bytes_[at] == 0) return true;
            text->push_back(static_cast<char>(bytes_[at]));
        }
        return false;
    }

private:
    bool Read(size_t at, void* value, size_t n) const {
        // Compared by subtraction because at + n could wrap for a huge offset, while size - at
        // cannot once at is known to be within the size.
        if (at > bytes_.size() || bytes_.size() - at < n) return false;
        std::memcpy(value, bytes_.data() + at, n);
        return true;
    }
    std::vector<unsigned char> bytes_;
};

struct Section {
    uint32_t address, size, raw;
};

// The file offset of a relative virtual address, or 0 when no section holds it.
size_t OffsetOf(const std::vector<Section>& sections, uint32_t rva) {
    // For example, with a section at address 0x2000, size 0x400 and raw offset 0x600, the address
    // 0x2010 gives 0x610.
    for (const Section& section : sections)
        if (rva >= section.address && rva < section.address + section.size) return rva - section.address + section.raw;
    return 0;
}

bool ReadImports(const Image& image, DllFacts* facts, std::string* error) {
    uint32_t pe = 0, signature = 0;
    uint16_t section_count = 0, optional_bytes = 0, magic = 0;
    if (!image.Read32(0x3C, &pe) || !image.Read32(pe, &signature) || signature != 0x00004550u) {
        *error = "not a PE image";
        return false;
    }
    // The optional header follows the 4-byte signature and the 20-byte file header.
    const size_t optional = pe + 24;
    if (!image.Read16(pe + 6, &section_count) || !image.Read16(pe + 20, &optional_bytes) ||
        !image.Read16(optional, &magic) || magic != PE32_MAGIC) {
        *error = "not a 32-bit PE image";
        return false;
    }
    std::vector<Section> sections;
    for (uint16_t i = 0; i < section_count; ++i) {
        // The section table starts where the optional header ends, and that header's length is
        // read from the file, not assumed.
        const size_t at = optional + optional_bytes + i * SECTION_BYTES;
        Section section{};
        if (!image.Read32(at + 8, &section.size) || !image.Read32(at + 12, &section.address) ||
            !image.Read32(at + 20, &section.raw)) {
            *error = "truncated section table";
            return false;
        }
        sections.push_back(section);
    }
    uint32_t directory = 0;
    // In a PE32 optional header the data directories begin at byte 96 and take 8 bytes each, so
    // the import directory's address is at byte 104.
    if (!image.Read32(optional + 96 + IMPORT_DIRECTORY * 8, &directory)) {
        *error = "no data directories";
        return false;
    }
    if (directory == 0) return true;  // imports nothing
    for (size_t at = OffsetOf(sections, directory); at != 0; at += DESCRIPTOR_BYTES) {
        uint32_t lookup = 0, name = 0, thunks = 0;
        if (!image.Read32(at, &lookup) || !image.Read32(at + 12, &name) || !image.Read32(at + 16, &thunks)) break;
        if (name == 0) return true;  // the closing all-zero descriptor
        ImportedModule module;
        const size_t name_at = OffsetOf(sections, name);
        if (name_at == 0 || !image.Text(name_at, &module.name)) module.name = "?";
        // A descriptor may lack a lookup table; the address table then serves, as in the file it
        // lists the same functions.
        size_t entry = OffsetOf(sections, lookup != 0 ? lookup : thunks);
        for (uint32_t thunk = 0; entry != 0 && image.Read32(entry, &thunk) && thunk != 0; entry += 4) {
            std::string function;
            if ((thunk & ORDINAL_FLAG) != 0) {
                // The top bit marks an import by number, held in the low 16 bits: 0x80000010 gives
                // "#16".
                function = "#" + std::to_string(thunk & 0xFFFF);
            } else {
                const size_t hint_at = OffsetOf(sections, thunk);
                if (hint_at == 0 || !image.Text(hint_at + 2, &function)) function = "?";  // after the two-byte hint
            }
            module.functions.push_back(function);
        }
        facts->imports.push_back(module);
    }
    *error = "the import directory is cut short";
    return false;
}

}  // namespace

bool ReadDllFacts(const std::string& path, DllFacts* facts, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot open " + path;
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Set before the headers are parsed, so the size is filled in even when ReadImports fails.
    facts->bytes = bytes.size();
    facts->imports.clear();
    return ReadImports(Image(std::move(bytes)), facts, error);
}

}  // namespace bench
