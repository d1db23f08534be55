/*
 * Reads a whole PE file into memory and takes its header fields, export count, imports and version
 * resource from the raw bytes, without loading it as a module. The tables point to each other by
 * relative virtual address, so FileOffset turns those addresses into positions in the buffer, and
 * a negative answer means there is nothing to read there. ReadPeImage walks the headers, exports
 * and imports in turn and leaves the resource tree to VersionResource. It sets `valid` last, so a
 * result from an early return stays invalid even when some fields are already filled.
 */
#include "pe_image.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Maps a relative virtual address to its offset in the file through the section table.
long FileOffset(const std::vector<unsigned char>& file, const IMAGE_NT_HEADERS32* nt, DWORD rva) {
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        // The larger size is taken because either can exceed the other: raw data is padded to the
        // file alignment, while a section in memory may extend past its raw data.
        const DWORD size = section->Misc.VirtualSize > section->SizeOfRawData ? section->Misc.VirtualSize
                                                                                : section->SizeOfRawData;
        if (rva >= section->VirtualAddress && rva < section->VirtualAddress + size) {
            // For example, a section at address 0x2000 with raw data at 0x600 puts address 0x2010
            // at file offset 0x610.
            const long offset = static_cast<long>(rva - section->VirtualAddress + section->PointerToRawData);
            return offset < static_cast<long>(file.size()) ? offset : -1;
        }
    }
    return -1;
}

// The first entry of a resource directory: the data it leads to (an offset within the resource
// section), and whether that is a directory of the next level.
struct ResourceEntry {
    // Counted from the start of the resource section, not of the file; callers add the section's
    // own offset.
    DWORD offset;
    bool directory;
};

// Scans one directory level for the entry with the given id, or takes the very first entry when
// `any` is set and ignores `id`. False covers both no match and a directory that runs past the end
// of the file.
bool FirstResourceEntry(const std::vector<unsigned char>& file, long section, DWORD directory, WORD id,
                        bool any, ResourceEntry* found) {
    const long at = section + static_cast<long>(directory);
    if (at < 0 || at + sizeof(IMAGE_RESOURCE_DIRECTORY) > file.size()) return false;
    const IMAGE_RESOURCE_DIRECTORY* dir = reinterpret_cast<const IMAGE_RESOURCE_DIRECTORY*>(file.data() + at);
    const unsigned count = dir->NumberOfNamedEntries + dir->NumberOfIdEntries;
    for (unsigned i = 0; i < count; ++i) {
        // Entries follow the directory header without a gap, the named ones before those with ids,
        // so one index runs over both.
        const long entry_at = at + static_cast<long>(sizeof *dir + i * sizeof(IMAGE_RESOURCE_DIRECTORY_ENTRY));
        if (entry_at + sizeof(IMAGE_RESOURCE_DIRECTORY_ENTRY) > file.size()) return false;
        DWORD words[2];
        std::memcpy(words, file.data() + entry_at, sizeof words);
        const bool named = (words[0] & IMAGE_RESOURCE_NAME_IS_STRING) != 0;
        // The low bits of a named entry are part of a string offset, so they must not be compared
        // with an id.
        if (!any && (named || (words[0] & 0xFFFF) != id)) continue;
        // The top bit marks a subdirectory and the rest is the offset: 0x80000030 gives offset
        // 0x30 and directory true.
        found->offset = words[1] & ~static_cast<DWORD>(IMAGE_RESOURCE_DATA_IS_DIRECTORY);
        found->directory = (words[1] & IMAGE_RESOURCE_DATA_IS_DIRECTORY) != 0;
        return true;
    }
    return false;
}

constexpr WORD VERSION_TYPE = 16;  // RT_VERSION

// Type RT_VERSION, then the first name, then the first language: the data entry's bytes.
std::vector<unsigned char> VersionResource(const std::vector<unsigned char>& file, const IMAGE_NT_HEADERS32* nt) {
    const IMAGE_DATA_DIRECTORY& resources = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE];
    if (resources.VirtualAddress == 0) return {};
    const long section = FileOffset(file, nt, resources.VirtualAddress);
    if (section < 0) return {};
    ResourceEntry type, name, language;
    if (!FirstResourceEntry(file, section, 0, VERSION_TYPE, false, &type) || !type.directory) return {};
    if (!FirstResourceEntry(file, section, type.offset, 0, true, &name) || !name.directory) return {};
    // The third level must lead to a data entry, so here a directory is the failure, unlike at the
    // two levels above.
    if (!FirstResourceEntry(file, section, name.offset, 0, true, &language) || language.directory) return {};
    const long data_at = section + static_cast<long>(language.offset);
    if (data_at + sizeof(IMAGE_RESOURCE_DATA_ENTRY) > file.size()) return {};
    const IMAGE_RESOURCE_DATA_ENTRY* data = reinterpret_cast<const IMAGE_RESOURCE_DATA_ENTRY*>(file.data() + data_at);
    // OffsetToData is a relative virtual address, unlike the section offsets in the directories,
    // so it goes through the section table again.
    const long bytes = FileOffset(file, nt, data->OffsetToData);
    if (bytes < 0 || bytes + data->Size > file.size()) return {};
    return std::vector<unsigned char>(file.begin() + bytes, file.begin() + bytes + data->Size);
}

}  // namespace

PeImage ReadPeImage(const std::string& path) {
    PeImage image;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return image;
    std::vector<unsigned char> file;
    unsigned char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) file.insert(file.end(), chunk, chunk + n);
    std::fclose(f);
    if (file.size() < sizeof(IMAGE_DOS_HEADER)) return image;

    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(file.data());
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew + sizeof(IMAGE_NT_HEADERS32) > file.size())
        return image;
    const IMAGE_NT_HEADERS32* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(file.data() + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return image;
    image.machine = nt->FileHeader.Machine;
    image.entry_point = nt->OptionalHeader.AddressOfEntryPoint;
    // Version 5.1 becomes 0x0501, so two versions can be compared as plain numbers.
    image.subsystem_version = nt->OptionalHeader.MajorSubsystemVersion << 8 | nt->OptionalHeader.MinorSubsystemVersion;
    image.image_version = nt->OptionalHeader.MajorImageVersion << 16 | nt->OptionalHeader.MinorImageVersion;

    const IMAGE_DATA_DIRECTORY& exports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (exports.VirtualAddress != 0) {
        const long at = FileOffset(file, nt, exports.VirtualAddress);
        if (at < 0) return image;
        image.exported_names = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(file.data() + at)->NumberOfNames;
    }

    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    long at = imports.VirtualAddress != 0 ? FileOffset(file, nt, imports.VirtualAddress) : -1;
    for (; at >= 0; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const IMAGE_IMPORT_DESCRIPTOR* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(file.data() + at);
        // A descriptor without a name ends the import list; the directory's size is not consulted.
        if (entry->Name == 0) break;
        PeImport dll;
        const long name = FileOffset(file, nt, entry->Name);
        if (name < 0) return image;
        dll.dll = reinterpret_cast<const char*>(file.data() + name);
        // The original thunks keep the names even where the other table holds bound addresses; an
        // image may leave them out, and then FirstThunk serves.
        const DWORD thunks_rva = entry->OriginalFirstThunk != 0 ? entry->OriginalFirstThunk : entry->FirstThunk;
        for (long thunk = FileOffset(file, nt, thunks_rva); thunk >= 0; thunk += 4) {
            DWORD value;
            std::memcpy(&value, file.data() + thunk, 4);
            if (value == 0) break;
            // With the top bit set the low 16 bits are an ordinal: 0x80000011 is booked as "#17".
            if (value & IMAGE_ORDINAL_FLAG32) {
                dll.functions.push_back("#" + std::to_string(value & 0xFFFF));
            } else {
                const long hint = FileOffset(file, nt, value);
                if (hint < 0) return image;
                // The name follows a two-byte hint, which is skipped.
                dll.functions.push_back(reinterpret_cast<const char*>(file.data() + hint + 2));
            }
        }
        image.imports.push_back(dll);
    }
    // An image without a version resource gives an empty vector here and still counts as valid.
    image.version_resource = VersionResource(file, nt);
    image.valid = true;
    return image;
}
