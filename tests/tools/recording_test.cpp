// The recording's text: what is quoted reads back as it was, a quote never ends a text early, both
// line ends read, and a description file's locations come out as the file declares them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libfolders/recording/description_locations.h"
#include "libfolders/recording/recording.h"

namespace {

using libfolders::ParseRecording;
using libfolders::QuotedText;
using libfolders::ReadQuoted;
using libfolders::Recording;

TEST(RecordingText, EveryTextReadsBackAsItWas) {
    // The third text looks like an escape already and must not come back as a quote; the last
    // holds half a surrogate pair, which has no valid UTF-8 form.
    const std::u16string texts[] = {u"C:\\Users\\Zoë", u"a \"quoted\" name", u"\\u{0022} as written",
                                    u"tab\there", u"\U0001F4C1 folder", std::u16string(1, u'\xD800') + u"lone"};
    for (const std::u16string& text : texts) {
        const std::string quoted = QuotedText(text);
        std::u16string back;
        size_t end = 0;
        ASSERT_TRUE(ReadQuoted(quoted, 0, &back, &end)) << quoted;
        EXPECT_EQ(back, text) << quoted;
        // The end lies just past the closing quote, so a caller can go on reading from there.
        EXPECT_EQ(end, quoted.size()) << quoted;
    }
}

TEST(RecordingText, AQuoteIsAlwaysEscaped) {
    EXPECT_EQ(QuotedText(u"say \"hi\""), "\"say \\u{0022}hi\\u{0022}\"");
}

// The first key holds quotes and a space, and its value holds an equals sign and quotes, so
// splitting key from value is tested too. With "\r\n" the value must come back without the '\r'.
TEST(RecordingText, BothLineEndsRead) {
    Recording written;
    written.Add("system", "10.0.19045");
    written.Add("child \"A.library-ms\" display", "name=0x00000000 \"A\"");
    for (const char* line_end : {"\n", "\r\n"}) {
        const std::string text = libfolders::WriteRecording(written, line_end);
        Recording read;
        std::string error;
        ASSERT_TRUE(ParseRecording(text, &read, &error)) << error;
        ASSERT_EQ(read.Answers().size(), 2u);
        EXPECT_EQ(read.Find("child \"A.library-ms\" display")->value, "name=0x00000000 \"A\"");
        // True on both sides for "\r\n", false on both for "\n"; the test for > 0 keeps the index
        // from going below the start.
        EXPECT_EQ(text.find('\n') > 0 && text[text.find('\n') - 1] == '\r', std::string(line_end) == "\r\n");
    }
}

TEST(DescriptionLocations, EachSimpleLocationsUrlInFileOrder) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string file = bom +
        "<libraryDescription><searchConnectorDescriptionList>\r\n"
        "<searchConnectorDescription><simpleLocation><url>knownfolder:{FDD39AD0-238F-46AF-ADB4-6C85480369C7}</url>"
        "<serialized>AAA</serialized></simpleLocation></searchConnectorDescription>\r\n"
        "<searchConnectorDescription><simpleLocation><url>\r\n  D:\\Fotos &amp; Filme\\&#xC5;re </url></simpleLocation>"
        "</searchConnectorDescription>\r\n"
        "<searchConnectorDescription><simpleLocation></simpleLocation></searchConnectorDescription>\r\n"
        "</searchConnectorDescriptionList></libraryDescription>\r\n";
    // Two locations from three connectors: the one without a url adds nothing. In the second, the
    // white space around the path is trimmed and both the named and the numeric character
    // reference are decoded.
    const std::vector<std::u16string> expected = {u"knownfolder:{FDD39AD0-238F-46AF-ADB4-6C85480369C7}",
                                                  u"D:\\Fotos & Filme\\\u00C5re"};
    EXPECT_EQ(libfolders::DeclaredLocations(file), expected);
    // The same file in UTF-16, as some tools write it.
    std::string wide = "\xFF\xFE";
    // substr(3) drops the UTF-8 mark, as wide begins with its own. A zero after each byte gives
    // little-endian UTF-16 only because the file is all ASCII, the Å being written as a reference.
    for (const char c : file.substr(3)) wide += std::string(1, c) + '\0';
    EXPECT_EQ(libfolders::DeclaredLocations(wide), expected);
    EXPECT_TRUE(libfolders::DeclaredLocations("not a description").empty());
}

}  // namespace
