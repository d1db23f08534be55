// The recording's text: what is quoted reads back as it was, a quote never ends a text early, and
// both line ends read.
#include <gtest/gtest.h>

#include <string>

#include "libfolders/recording/recording.h"

namespace {

using libfolders::ParseRecording;
using libfolders::QuotedText;
using libfolders::ReadQuoted;
using libfolders::Recording;

// Compares both the text that comes back and the place where reading stopped. The list holds what
// needs care in quoting, down to a character of two UTF-16 units and a lone surrogate, which valid
// UTF-8 cannot hold.
TEST(RecordingText, EveryTextReadsBackAsItWas) {
    // The third text begins with eight ordinary characters that look like the escape for a
    // quotation mark. They must come back as those eight, so a literal backslash before u{ has to
    // be kept apart from a written escape.
    const std::u16string texts[] = {u"C:\\Users\\Zoë", u"a \"quoted\" name", u"\\u{0022} as written",
                                    u"tab\there", u"\U0001F4C1 folder", std::u16string(1, u'\xD800') + u"lone"};
    for (const std::u16string& text : texts) {
        const std::string quoted = QuotedText(text);
        std::u16string back;
        size_t end = 0;
        ASSERT_TRUE(ReadQuoted(quoted, 0, &back, &end)) << quoted;
        EXPECT_EQ(back, text) << quoted;
        // end is one past the closing quotation mark. Had an inner mark ended the read early, as
        // it could in the second text, end would fall short of the full length.
        EXPECT_EQ(end, quoted.size()) << quoted;
    }
}

// An inner mark is written as eight characters, so the next raw mark after the opening one ends
// the quote. Here 8 units become 24 bytes: 6 plain ones, two escapes of 8 and the two outer marks.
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
        // Two answers, not four: the opening recording line and the closing end line are not
        // counted.
        ASSERT_EQ(read.Answers().size(), 2u);
        // The value must stop at its closing mark: with CRLF, a carriage return left on it would
        // fail this comparison.
        EXPECT_EQ(read.Find("child \"A.library-ms\" display")->value, "name=0x00000000 \"A\"");
        // Looks at the written text itself, since a writer that ignored line_end would pass the
        // checks above. The test for > 0 keeps the index from going below the start.
        EXPECT_EQ(text.find('\n') > 0 && text[text.find('\n') - 1] == '\r', std::string(line_end) == "\r\n");
    }
}

// The header says where a recording came from; reading it back gives the same origin, and a
// recording without one (written by hand, or by an older tool) reads as before.
TEST(RecordingText, TheOriginIsAHeaderComment) {
    Recording written;
    written.SetOrigin("libfolders 9.8.7 on 2027-01-02");
    written.Add("system", "10.0.22631");
    const std::string text = libfolders::WriteRecording(written);
    // The line feed that opens the expected text means some line comes before the origin; the rest
    // pins the origin right above the recording line.
    EXPECT_NE(text.find("\n# Origin: libfolders 9.8.7 on 2027-01-02\nrecording = 1\n"), std::string::npos) << text;
    Recording read;
    std::string error;
    ASSERT_TRUE(ParseRecording(text, &read, &error)) << error;
    EXPECT_EQ(read.Origin(), "libfolders 9.8.7 on 2027-01-02");
    ASSERT_EQ(read.Answers().size(), 1u);
    Recording unmarked;
    // A recording with no answers and no origin still parses, and its origin is then the empty
    // string.
    ASSERT_TRUE(ParseRecording(libfolders::WriteRecording(Recording()), &unmarked, &error)) << error;
    EXPECT_EQ(unmarked.Origin(), "");
}

// A text with " = " inside its quotes is no separator: the key ends at the first one outside them.
TEST(RecordingText, AQuotedSeparatorStaysInTheText) {
    Recording written;
    const std::string key = "child " + QuotedText(u"Notes = 2026.library-ms") + " display";
    written.Add(key, "name=0x00000000 " + QuotedText(u"a = b"));
    Recording read;
    std::string error;
    // The written line holds " = " three times: in the quoted name, between key and value, and in
    // the quoted value. Splitting at the first would leave child "Notes as the key. The = in
    // name=0x00000000 has no spaces around it and separates nothing.
    ASSERT_TRUE(ParseRecording(libfolders::WriteRecording(written), &read, &error)) << error;
    ASSERT_EQ(read.Answers().size(), 1u);
    EXPECT_EQ(read.Answers()[0].key, key);
    EXPECT_EQ(read.Answers()[0].value, "name=0x00000000 \"a = b\"");
}

// A recording as Notepad may save it, and answers that a replay could only guess at: each is read,
// or refused with its line and what is wrong, as profile.txt's settings are.
TEST(RecordingText, WhatIsReadAndWhatIsRefused) {
    // A recording of these answers: its first line, the lines, its last line.
    const auto answers = [](const std::string& lines) { return "recording = 1\n" + lines + "end\n"; };
    // Ends in a space so that the quoted path can follow directly.
    const std::string found = "item=0x00000000 name=0x00000000 ";  // a path answer's results
    struct Case {
        std::string text;
        const char* error;  // null: read
    } cases[] = {
        {"\xEF\xBB\xBF" + answers("system = 6.1.7601\n"), nullptr},
        {answers("system = unknown\nlanguage = sr-Latn-RS\nmanager = 0x80004005\n"), nullptr},
        {answers("system = 5.1.2600\nlanguage = 0x0407\n"), nullptr},
        {answers("user-profile = " + found + "\"\\\\server\\home\\anna\"\n"), nullptr},
        {answers("known-folder {FDD39AD0-238F-46AF-ADB4-6C85480369C7} = item=0x80070002\n"), nullptr},
        {std::string("\xFF\xFEr\0e\0", 6), "UTF-16 text, not UTF-8: save it as UTF-8"},
        {std::string("r\0e\0c\0", 6), "UTF-16 text, not UTF-8"},
        {answers("child \"A\xC0\x80.library-ms\" load = 0x00000000\n"), "line 2: not UTF-8 at byte 9 (0xC0: an overlong form)"},
        {answers("child \"A\xED\xA0\x80.library-ms\" load = 0x00000000\n"), "line 2: not UTF-8 at byte 9 (0xED: a surrogate"},
        {answers("# \xFF\n"), "line 2: not UTF-8 at byte 3 (0xFF: a byte no UTF-8 text holds there)"},
        {answers("system = 6.1.7601\nsystem = 10.0.19045\n"), "line 3: system is given twice (first on line 2)"},
        {answers("manager = 0x00000000\nmanager = 0x00000000\n"), "line 3: manager is given twice (first on line 2)"},
        {answers("system = 6.1\n"), "line 2: system = 6.1 cannot be read: the system version is MAJOR.MINOR.BUILD"},
        {answers("system = 10.0.19045.1\n"), "line 2: system = 10.0.19045.1 cannot be read"},
        {answers("system = 10.0.19045\nreported-version = 6.2.9200\n"), nullptr},
        {answers("reported-version = 6.2\n"), "line 2: reported-version = 6.2 cannot be read: the system version"},
        {answers("libraries-directory = " + found + "\"AppData\\Libraries\"\n"),
         "line 2: libraries-directory = item=0x00000000 name=0x00000000 \"AppData\\Libraries\" cannot be read: not an absolute path"},
        {answers("language = Deutsch\n"), "line 2: language = Deutsch cannot be read: the UI language is a language tag"},
        {answers("language = de_DE\n"), "line 2: language = de_DE cannot be read"},
        {answers("language = 0x407\n"), "line 2: language = 0x407 cannot be read"},
        {answers("manager = failed\n"), "line 2: manager = failed cannot be read: a result code is written 0x%08X"},
        {answers("libraries = 0x8000400\n"), "line 2: libraries = 0x8000400 cannot be read"},
        {answers("user-profile = " + found + "\"Users\\anna\"\n"), "cannot be read: not an absolute path"},
        {answers("user-profile = " + found + "\"C:\\Users\\a:b\"\n"), "cannot be read: it holds :"},
        {answers("user-profile = " + found + "\"C:\\Users\\\\u{0022}a\"\n"), "cannot be read: it holds \""},
        {answers("user-profile = item=0x00000000 \"C:\\Users\\anna\"\n"), "cannot be read: no name=RESULT after the item's"},
        {answers("known-folder Documents = item=0x00000000\n"), "line 2: known-folder Documents: a known folder is named by its GUID"},
    };
    for (const Case& each : cases) {
        // New for each case, so an answer from an earlier text cannot count as given twice.
        Recording read;
        std::string error;
        const bool parsed = ParseRecording(each.text, &read, &error);
        if (each.error == nullptr) {
            EXPECT_TRUE(parsed) << each.text << ": " << error;
        } else {
            EXPECT_FALSE(parsed) << each.text;
            EXPECT_NE(error.find(each.error), std::string::npos) << each.text << ": " << error;
        }
    }
}

}  // namespace
