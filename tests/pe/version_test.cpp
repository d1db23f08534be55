// A shipped file's version resource, read back twice: by our own PE reader (tests/pe/pe_image.cpp,
// version_info.cpp) and by Windows' version API, which is what Explorer's properties page shows.
// Arguments: the file, the version (MAJOR.MINOR.PATCH), dll or app, its file name, its description.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check.h"
#include "pe_image.h"
#include "version_info.h"

namespace {

// What the arguments say the file must contain. The version has three parts, so numbers[3] stays 0
// and the fourth part of the file and product versions must be 0 too.
struct Expected {
    std::string version;
    unsigned numbers[4] = {};
    unsigned file_type = 0;
    std::string file_name;
    std::string description;
};

// Leaves the parsed resource in *info, which CheckWindowsReading then compares with the system's
// reading. Looking up a missing name in info->strings inserts an empty string, so that name also
// appears in the printed list, with no text.
void CheckOurReading(const std::string& path, const Expected& want, VersionInfo* info) {
    const PeImage image = ReadPeImage(path);
    CHECK(image.valid);
    CHECK(!image.version_resource.empty());
    // Major in the high word, minor in the low one: 1.2.3 gives 0x00010002, without the patch
    // number.
    CHECK(image.image_version == (want.numbers[0] << 16 | want.numbers[1]));  // the PE header's own
    *info = ParseVersionInfo(image.version_resource);
    CHECK(info->valid);
    for (int i = 0; i < 4; ++i) {
        CHECK(info->file_version[i] == want.numbers[i]);
        CHECK(info->product_version[i] == want.numbers[i]);
    }
    CHECK(info->file_type == want.file_type);
    CHECK(info->file_os == VOS_NT_WINDOWS32);
    // The key is hexadecimal text, so the case of its letters does not matter.
    CHECK(_stricmp(info->table.c_str(), "040904B0") == 0);
    CHECK(info->strings["FileVersion"] == want.version);
    CHECK(info->strings["ProductVersion"] == want.version);
    CHECK(info->strings["ProductName"] == "shell_libraries");
    CHECK(info->strings["OriginalFilename"] == want.file_name);
    CHECK(info->strings["FileDescription"] == want.description);
    for (const auto& entry : info->strings) std::printf("  %s: %s\n", entry.first.c_str(), entry.second.c_str());
}

// Windows' reading of the same resource must agree with ours.
void CheckWindowsReading(const std::string& path, const Expected& want, const VersionInfo& ours) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    CHECK(size != 0);
    // With no size there is no block to query, so the remaining checks are skipped.
    if (size == 0) return;
    std::vector<unsigned char> block(size);
    CHECK(GetFileVersionInfoA(path.c_str(), 0, size, block.data()) != 0);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    CHECK(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) != 0);
    // The pointer stays null when the query finds no fixed part, and the checks below dereference
    // it.
    if (fixed == nullptr) return;
    // For 1.2.3 the MS half is 0x00010002 and the LS half 0x00030000.
    CHECK(HIWORD(fixed->dwFileVersionMS) == ours.file_version[0] && LOWORD(fixed->dwFileVersionMS) == ours.file_version[1]);
    CHECK(HIWORD(fixed->dwFileVersionLS) == ours.file_version[2] && LOWORD(fixed->dwFileVersionLS) == ours.file_version[3]);
    CHECK(fixed->dwFileType == want.file_type);
    char* text = nullptr;
    // The text returned points into block, which must outlive its use.
    CHECK(VerQueryValueA(block.data(), "\\StringFileInfo\\040904B0\\FileVersion", reinterpret_cast<void**>(&text),
                         &length) != 0);
    // The null test comes first because a std::string must not be compared with a null pointer.
    CHECK(text != nullptr && want.version == text);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::printf("FAILED usage: pe_version_test FILE VERSION dll|app FILE_NAME DESCRIPTION\n");
        return 2;
    }
    Expected want;
    want.version = argv[2];
    want.file_type = std::string(argv[3]) == "dll" ? VFT_DLL : VFT_APP;
    want.file_name = argv[4];
    want.description = argv[5];
    // "1.2.3" fills numbers with 1, 2, 3 and leaves the last 0; fewer than three numbers fails the
    // check.
    CHECK(std::sscanf(argv[2], "%u.%u.%u", &want.numbers[0], &want.numbers[1], &want.numbers[2]) == 3);

    VersionInfo ours;
    CheckOurReading(argv[1], want, &ours);
    CheckWindowsReading(argv[1], want, ours);
    return pe_check::Finish();
}
