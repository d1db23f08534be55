#include "pe_image.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Maps a relative virtual address to its offset in the file through the section table.
long FileOffset(const std::vector<unsigned char>& file, const IMAGE_NT_HEADERS32* nt, DWORD rva) {
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt);
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        const DWORD size = section->Misc.VirtualSize > section->SizeOfRawData ? section->Misc.VirtualSize
                                                                                : section->SizeOfRawData;
        if (rva >= section->VirtualAddress && rva < section->VirtualAddress + size) {
            const long offset = static_cast<long>(rva - section->VirtualAddress + section->PointerToRawData);
            return offset < static_cast<long>(file.size()) ? offset : -1;
        }
    }
    return -1;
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
        if (entry->Name == 0) break;
        PeImport dll;
        const long name = FileOffset(file, nt, entry->Name);
        if (name < 0) return image;
        dll.dll = reinterpret_cast<const char*>(file.data() + name);
        const DWORD thunks_rva = entry->OriginalFirstThunk != 0 ? entry->OriginalFirstThunk : entry->FirstThunk;
        for (long thunk = FileOffset(file, nt, thunks_rva); thunk >= 0; thunk += 4) {
            DWORD value;
            std::memcpy(&value, file.data() + thunk, 4);
            if (value == 0) break;
            if (value & IMAGE_ORDINAL_FLAG32) {
                dll.functions.push_back("#" + std::to_string(value & 0xFFFF));
            } else {
                const long hint = FileOffset(file, nt, value);
                if (hint < 0) return image;
                dll.functions.push_back(reinterpret_cast<const char*>(file.data() + hint + 2));
            }
        }
        image.imports.push_back(dll);
    }
    image.valid = true;
    return image;
}
