// GUID texts and what reading them must give, shared by the linux parsing test (against the
// emulated runtime) and the PE test (against the real C runtime's swscanf_s).
#pragma once

struct GuidTextCase {
    const char* name;
    const wchar_t* text_w;      // the same text, as the Windows build spells it
    const char16_t* text;
    bool parses;
    // What swscanf_s assigns with the plug-in's format: the count of fields (EOF where the text ends
    // before the first conversion, as the C standard and the documentation say), and the fields in
    // the GUID's layout, those not assigned zero. Checked against the emulated runtime only: the
    // system's msvcrt.dll answers 0 where the text ends after a literal (the parity table lists it).
    int converted;
    unsigned long data1;
    unsigned short data2, data3;
    unsigned char data4[8];
};

#define GUID_TEXT(s) L##s, u##s

// FOLDERID_UsersLibraries and the Profile folder {5E6C858F-0E22-4760-9AFE-EA3317B67173}.
#define LIBRARIES_BYTES 0xA302545Dul, 0xDEFF, 0x464B, {0xAB, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}
#define NO_BYTES 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}
#define FIRST_FIELD(value) value, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}

constexpr int SCAN_EOF = -1;

constexpr GuidTextCase GUID_TEXT_CASES[] = {
    {"full form", GUID_TEXT("{A302545D-DEFF-464b-ABE8-61C8648D939B}"), true, 10, LIBRARIES_BYTES},
    {"mixed case", GUID_TEXT("{a302545D-dEfF-464B-aBe8-61c8648D939b}"), true, 10, LIBRARIES_BYTES},
    {"fewer digits", GUID_TEXT("{5E6C858F-E22-4760-9AFE-EA3317B67173}"), true, 10,
     0x5E6C858Ful, 0x0E22, 0x4760, {0x9A, 0xFE, 0xEA, 0x33, 0x17, 0xB6, 0x71, 0x73}},
    {"fewer digits in several fields", GUID_TEXT("{2545D-EFF-64b-BE8-61C8648D939B}"), true, 10,
     0x2545Dul, 0x0EFF, 0x064B, {0x0B, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}},
    {"white space before fields", GUID_TEXT("{ A302545D- DEFF-\t464b-ABE8- 61 C8 64 8D 93 9B}"), true, 10, LIBRARIES_BYTES},
    {"a line break between fields", GUID_TEXT("{A302545D-DEFF-464b-ABE8-61C8648D\n939B}"), true, 10, LIBRARIES_BYTES},
    {"no closing brace", GUID_TEXT("{A302545D-DEFF-464b-ABE8-61C8648D939B"), true, 10, LIBRARIES_BYTES},
    {"trailing text", GUID_TEXT("{A302545D-DEFF-464b-ABE8-61C8648D939B}and more"), true, 10, LIBRARIES_BYTES},
    {"nine fields", GUID_TEXT("{A302545D-DEFF-464b-ABE8-61C8648D93}"), false, 9,
     0xA302545Dul, 0xDEFF, 0x464B, {0xAB, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0}},
    {"bad first letter", GUID_TEXT("{G302545D-DEFF-464b-ABE8-61C8648D939B}"), false, 0, NO_BYTES},
    {"a wider first field", GUID_TEXT("{A302545DE-DEFF-464b-ABE8-61C8648D939B}"), false, 1, FIRST_FIELD(0xA302545Dul)},
    {"no opening brace", GUID_TEXT("A302545D-DEFF-464b-ABE8-61C8648D939B"), false, 0, NO_BYTES},
    {"empty", GUID_TEXT(""), false, SCAN_EOF, NO_BYTES},
    {"a brace alone", GUID_TEXT("{"), false, SCAN_EOF, NO_BYTES},
    {"white space after the brace", GUID_TEXT("{  "), false, SCAN_EOF, NO_BYTES},
    {"ends after the first field", GUID_TEXT("{A302545D"), false, 1, FIRST_FIELD(0xA302545Dul)},
    // A sign counts against the width: "-5CFDABA" fills the first field (read, then negated), and
    // the "3" after it is no hyphen.
    {"sign fills the width", GUID_TEXT("{-5CFDABA3-DEFF-464b-ABE8-61C8648D939B}"), false, 1, FIRST_FIELD(0xFA302546ul)},
    {"plus sign within the width", GUID_TEXT("{+302545D-DEFF-464b-ABE8-61C8648D939B}"), true, 10,
     0x0302545Dul, 0xDEFF, 0x464B, {0xAB, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}},
    {"plus sign in a short field", GUID_TEXT("{A302545D-+EFF-464b-ABE8-61C8648D939B}"), true, 10,
     0xA302545Dul, 0x0EFF, 0x464B, {0xAB, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}},
    {"a sign without a digit", GUID_TEXT("{-}"), false, 0, NO_BYTES},
    // So does a 0x prefix: "0xA30254" fills the eight places.
    {"0x fills the width", GUID_TEXT("{0xA302545D-DEFF-464b-ABE8-61C8648D939B}"), false, 1, FIRST_FIELD(0xA30254ul)},
    {"0x in a short field", GUID_TEXT("{A302545D-0xFF-464b-ABE8-61C8648D939B}"), true, 10,
     0xA302545Dul, 0x00FF, 0x464B, {0xAB, 0xE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}},
};
