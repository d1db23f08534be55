// swscanf_s with the plug-in's GUID format, and _wcsicmp.
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const WCHAR kGuidFormat[] = W16("{%08x-%04hx-%04hx-%04hx-%02hx%02hx%02hx%02hx%02hx%02hx}");

struct ScanCase {
    const char* what;
    const char16_t* text;
    int result;
    std::vector<unsigned long> fields;  // the values of the assigned fields, in order
};

const std::vector<unsigned long> kLibrariesFields = {0xA302545D, 0xDEFF, 0x464B, 0xABE8, 0x61,
                                                     0xC8,       0x64,   0x8D,   0x93,   0x9B};

void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.what; }

class GuidScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(GuidScan, AssignsWhatTheCLibraryWould) {
    const ScanCase& c = GetParam();
    unsigned int data1 = 0;
    unsigned short f[9] = {};
    int result = swscanf_s(c.text, kGuidFormat, &data1, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8]);
    ASSERT_EQ(result, c.result);
    std::vector<unsigned long> got;
    if (result >= 1) got.push_back(data1);
    for (int i = 0; i + 1 < result; ++i) got.push_back(f[i]);
    EXPECT_EQ(got, c.fields);
    for (int i = result < 1 ? 0 : result - 1; i < 9; ++i) EXPECT_EQ(f[i], 0) << "field " << i + 2 << " written";
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuidScan,
    ::testing::Values(
        ScanCase{"full", u"{A302545D-DEFF-464b-ABE8-61C8648D939B}", 10, kLibrariesFields},
        ScanCase{"mixed_case", u"{a302545d-DeFf-464B-aBe8-61c8648D939b}", 10, kLibrariesFields},
        ScanCase{"fewer_digits", u"{2545D-EFF-64b-BE8-61C8648D939B}", 10,
                 {0x2545D, 0xEFF, 0x64B, 0xBE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}},
        ScanCase{"white_space_before_fields", u"{ A302545D-\tDEFF- 464b-ABE8- 61 C8 64\n8D939B}", 10, kLibrariesFields},
        ScanCase{"no_closing_brace", u"{A302545D-DEFF-464b-ABE8-61C8648D939B", 10, kLibrariesFields},
        ScanCase{"trailing_text", u"{A302545D-DEFF-464b-ABE8-61C8648D939B}tail", 10, kLibrariesFields},
        ScanCase{"nine_fields", u"{A302545D-DEFF-464b-ABE8-61C8648D93}", 9,
                 {0xA302545D, 0xDEFF, 0x464B, 0xABE8, 0x61, 0xC8, 0x64, 0x8D, 0x93}},
        ScanCase{"bad_first_letter", u"{G302545D-DEFF-464b-ABE8-61C8648D939B}", 0, {}},
        ScanCase{"wider_first_field", u"{A302545DE-DEFF-464b-ABE8-61C8648D939B}", 1, {0xA302545D}},
        // A sign counts against the width: "-5CFDABA" is read, negated, and the '3' mismatches the '-'.
        ScanCase{"minus_sign", u"{-5CFDABA3-DEFF-464b-ABE8-61C8648D939B}", 1, {0xFA302546}},
        ScanCase{"plus_sign_within_width", u"{+302545D-DEFF-464b-ABE8-61C8648D939B}", 10,
                 {0x302545D, 0xDEFF, 0x464B, 0xABE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}},
        ScanCase{"sign_without_digit", u"{-}", 0, {}},
        // So does a 0x prefix: "0xA30254" fills the eight places.
        ScanCase{"hex_prefix", u"{0xA302545D-DEFF-464b-ABE8-61C8648D939B}", 1, {0xA30254}},
        ScanCase{"hex_prefix_in_short_field", u"{A302545D-0xEF-464b-ABE8-61C8648D939B}", 10,
                 {0xA302545D, 0xEF, 0x464B, 0xABE8, 0x61, 0xC8, 0x64, 0x8D, 0x93, 0x9B}},
        ScanCase{"ends_after_first_field", u"{A302545D", 1, {0xA302545D}},
        ScanCase{"empty_is_eof", u"", EOF, {}},
        ScanCase{"ends_before_first_conversion_is_eof", u"{  ", EOF, {}},
        ScanCase{"first_literal_mismatch", u"A302545D-DEFF-464b-ABE8-61C8648D939B", 0, {}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.what); });

TEST(Scan, SizePrefixesStoreTheirWidthOnly) {
    unsigned long wide = 0;
    unsigned short shorts[2] = {0xAAAA, 0xAAAA};
    unsigned char bytes[2] = {0xAA, 0xAA};
    unsigned int decimal = 0;
    EXPECT_EQ(swscanf_s(u"12345678 1234 12 99", u"%lx %hx %hhx %u", &wide, &shorts[0], &bytes[0], &decimal), 4);
    EXPECT_EQ(wide, 0x12345678ul);
    EXPECT_EQ(shorts[0], 0x1234);
    EXPECT_EQ(shorts[1], 0xAAAA);
    EXPECT_EQ(bytes[0], 0x12);
    EXPECT_EQ(bytes[1], 0xAA);
    EXPECT_EQ(decimal, 99u);
}

TEST(Scan, SuppressedConversionIsNotCounted) {
    unsigned int value = 0;
    EXPECT_EQ(swscanf_s(u"ff-10", u"%*x-%x", &value), 1);
    EXPECT_EQ(value, 0x10u);
}

struct CompareCase {
    const char16_t* a;
    const char16_t* b;
    int sign;
};

void PrintTo(const CompareCase& c, std::ostream* out) { *out << Narrow(c.a) << " vs " << Narrow(c.b); }

class CaseInsensitiveCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CaseInsensitiveCompare, FoldsOnlyAsciiLettersToLowerCase) {
    const CompareCase& c = GetParam();
    int result = _wcsicmp(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << Narrow(c.a) << " vs " << Narrow(c.b);
}

INSTANTIATE_TEST_SUITE_P(Table, CaseInsensitiveCompare,
                         ::testing::Values(CompareCase{u"Documents.library-ms", u"DOCUMENTS.LIBRARY-MS", 0},
                                           CompareCase{u"", u"", 0},
                                           CompareCase{u"a", u"b", -1},
                                           CompareCase{u"B", u"a", 1},
                                           CompareCase{u"abc", u"abcd", -1},
                                           // folding to lower case puts '[' (0x5B) before 'a'
                                           CompareCase{u"[", u"A", -1},
                                           CompareCase{u"\u00C9", u"\u00E9", -1}));

}  // namespace
