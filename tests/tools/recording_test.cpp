// The recording's text: what is quoted reads back as it was, a quote never ends a text early, and
// both line ends read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libfolders/recording/recording.h"

namespace {

using libfolders::ParseRecording;
using libfolders::QuotedText;
using libfolders::ReadQuoted;
using libfolders::Recording;

TEST(RecordingText, EveryTextReadsBackAsItWas) {
    const std::u16string texts[] = {u"C:\\Users\\Zoë", u"a \"quoted\" name", u"\\u{0022} as written",
                                    u"tab\there", u"\U0001F4C1 folder", std::u16string(1, u'\xD800') + u"lone"};
    for (const std::u16string& text : texts) {
        const std::string quoted = QuotedText(text);
        std::u16string back;
        size_t end = 0;
        ASSERT_TRUE(ReadQuoted(quoted, 0, &back, &end)) << quoted;
        EXPECT_EQ(back, text) << quoted;
        EXPECT_EQ(end, quoted.size()) << quoted;
    }
}

TEST(RecordingText, AQuoteIsAlwaysEscaped) {
    EXPECT_EQ(QuotedText(u"say \"hi\""), "\"say \\u{0022}hi\\u{0022}\"");
}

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
        EXPECT_EQ(text.find('\n') > 0 && text[text.find('\n') - 1] == '\r', std::string(line_end) == "\r\n");
    }
}

}  // namespace
