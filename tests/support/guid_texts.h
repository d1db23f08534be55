// GUID texts and what reading them must give, shared by the linux parsing test (against the
// emulated runtime) and the PE test (against the real C runtime's swscanf_s).
#pragma once

struct GuidTextCase {
    const char* name;
    const wchar_t* text_w;      // the same text, as the Windows build spells it
    const char16_t* text;
    bool parses;
    unsigned long data1;
    unsigned short data2, data3;
    unsigned char data4[8];
};

#define GUID_TEXT(s) L##s, u##s

// FOLDERID_UsersLibraries and the Profile folder {5E6C858F-0E22-4760-9AFE-EA3317B67173}.
#define LIBRARIES_BYTES 0xA302545Dul, 0xDEFF, 0x464B, {0xAB, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}
#define NO_BYTES 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}

constexpr GuidTextCase GUID_TEXT_CASES[] = {
    {"full form", GUID_TEXT("{A302545D-DEFF-464b-ABE8-61C8648D939B}"), true, LIBRARIES_BYTES},
    {"mixed case", GUID_TEXT("{a302545D-dEfF-464B-aBe8-61c8648D939b}"), true, LIBRARIES_BYTES},
    {"fewer digits", GUID_TEXT("{5E6C858F-E22-4760-9AFE-EA3317B67173}"), true,
     0x5E6C858Ful, 0x0E22, 0x4760, {0x9A, 0xFE, 0xEA, 0x33, 0x17, 0xB6, 0x71, 0x73}},
    {"white space before fields", GUID_TEXT("{ A302545D- DEFF-\t464b-ABE8- 61 C8 64 8D 93 9B}"), true, LIBRARIES_BYTES},
    {"no closing brace", GUID_TEXT("{A302545D-DEFF-464b-ABE8-61C8648D939B"), true, LIBRARIES_BYTES},
    {"trailing text", GUID_TEXT("{A302545D-DEFF-464b-ABE8-61C8648D939B}and more"), true, LIBRARIES_BYTES},
    {"nine fields", GUID_TEXT("{A302545D-DEFF-464b-ABE8-61C8648D93}"), false, NO_BYTES},
    {"bad first letter", GUID_TEXT("{G302545D-DEFF-464b-ABE8-61C8648D939B}"), false, NO_BYTES},
    {"no opening brace", GUID_TEXT("A302545D-DEFF-464b-ABE8-61C8648D939B"), false, NO_BYTES},
    {"empty", GUID_TEXT(""), false, NO_BYTES},
    // A sign counts against the width: "-5CFDABA" fills the first field, then "3" is no hyphen.
    {"sign fills the width", GUID_TEXT("{-5CFDABA3-DEFF-464b-ABE8-61C8648D939B}"), false, NO_BYTES},
    {"plus sign in a short field", GUID_TEXT("{A302545D-+EFF-464b-ABE8-61C8648D939B}"), true,
     0xA302545Dul, 0x0EFF, 0x464B, {0xAB, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}},
    // So does a 0x prefix.
    {"0x fills the width", GUID_TEXT("{0xA302545D-DEFF-464b-ABE8-61C8648D939B}"), false, NO_BYTES},
    {"0x in a short field", GUID_TEXT("{A302545D-0xFF-464b-ABE8-61C8648D939B}"), true,
     0xA302545Dul, 0x00FF, 0x464B, {0xAB, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}},
};
