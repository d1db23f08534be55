// swscanf_s with the plug-in's GUID format, and _wcsicmp.
#include "shell_fixture.h"
#include "support/guid_texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the emulated swscanf_s and _wcsicmp against tables of expected results. This format
// splits a GUID text into ten numbers, and GuidScan runs it over GUID_TEXT_CASES, comparing the
// count returned, the fields stored and the fields that must stay untouched. Fields turns a case
// into the same ten-number order, cut to the number converted. The other scan tests cover store
// widths and suppressed conversions.
const WCHAR kGuidFormat[] = W16("{%08x-%04hx-%04hx-%04hx-%02hx%02hx%02hx%02hx%02hx%02hx}");

// The fields of a case in the order the format assigns them.
std::vector<unsigned long> Fields(const GuidTextCase& c) {
    // The format reads the first two bytes of data4 as one four-digit group, so B1 and 31 become
    // 0xB131. The remaining six bytes follow singly, making ten fields.
    std::vector<unsigned long> fields = {c.data1, c.data2, c.data3,
                                         static_cast<unsigned long>(c.data4[0] << 8 | c.data4[1])};
    for (int i = 2; i < 8; ++i) fields.push_back(c.data4[i]);
    // A negative count is the end-of-input result, which stores nothing; any other count cuts the
    // list to the fields that were converted.
    fields.resize(c.converted < 0 ? 0 : static_cast<std::size_t>(c.converted));
    return fields;
}

TEST(GuidScan, AssignsWhatTheCLibraryWould) {
    for (const GuidTextCase& c : GUID_TEXT_CASES) {
        SCOPED_TRACE(c.name);
        unsigned int data1 = 0;
        // The h prefix stores a whole short even for two digits, so the byte fields need shorts
        // here too; byte variables would be overrun.
        unsigned short f[9] = {};
        const int result =
            swscanf_s(c.text, kGuidFormat, &data1, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8]);
        ASSERT_EQ(result, c.converted);
        std::vector<unsigned long> got;
        if (result >= 1) got.push_back(data1);
        // The result counts data1 as well, so a result of 4 means data1 and f[0] to f[2].
        for (int i = 0; i + 1 < result; ++i) got.push_back(f[i]);
        EXPECT_EQ(got, Fields(c));
        // Starts at the first field not converted, which must still hold its initial zero. The
        // message counts from 1 with data1 as field 1, so f[0] is field 2.
        for (int i = result < 1 ? 0 : result - 1; i < 9; ++i) EXPECT_EQ(f[i], 0) << "field " << i + 2 << " written";
    }
}

TEST(Scan, SizePrefixesStoreTheirWidthOnly) {
    unsigned long wide = 0;
    // The second element of each array is a guard: a store wider than the prefix allows would
    // overwrite its pattern.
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
    // The starred conversion consumes "ff" but takes no argument, so the value after the dash goes
    // to the first pointer.
    EXPECT_EQ(swscanf_s(u"ff-10", u"%*x-%x", &value), 1);
    EXPECT_EQ(value, 0x10u);
}

struct CompareCase {
    const char16_t* a;
    const char16_t* b;
    int sign;
};

// Lets GoogleTest print a failing case as text instead of raw bytes; it is found because it shares
// the namespace of CompareCase.
void PrintTo(const CompareCase& c, std::ostream* out) { *out << Narrow(c.a) << " vs " << Narrow(c.b); }

class CaseInsensitiveCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CaseInsensitiveCompare, FoldsOnlyAsciiLettersToLowerCase) {
    const CompareCase& c = GetParam();
    int result = _wcsicmp(c.a, c.b);
    // Just the sign of the result is specified, so it is reduced to -1, 0 or 1 before comparing.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << Narrow(c.a) << " vs " << Narrow(c.b);
}

// "B" against "a" gives 1 because 0x62 is above 0x61; unfolded, 0x42 would come first. The last
// row differs in case alone but stays unequal, since 0xC9 and 0xE9 are not ASCII letters.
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
