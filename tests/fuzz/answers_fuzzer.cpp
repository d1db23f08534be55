// Any bytes as answers.txt: a text that reads as a recording must survive the round trip, written
// (with either line end) and read again to the same answers, and each quoted text in it must read
// back from its own quoting. A refusal names its line on one line.
//
// Input: answers.txt's bytes.
#include <cstdint>
#include <string>

#include "fuzz_host.h"
#include "recording/recording.h"

using fuzzing::Require;

namespace {

bool SameAnswers(const libfolders::Recording& a, const libfolders::Recording& b) {
    if (a.Answers().size() != b.Answers().size()) return false;
    for (size_t i = 0; i < a.Answers().size(); ++i)
        if (a.Answers()[i].key != b.Answers()[i].key || a.Answers()[i].value != b.Answers()[i].value) return false;
    return true;
}

// Every quoted text of a line reads back from its own quoting.
void CheckQuotedTexts(const std::string& line) {
    for (size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at)) {
        std::u16string text;
        if (!libfolders::ReadQuoted(line, at, &text, &at)) return;
        const std::string quoted = libfolders::QuotedText(text);
        std::u16string again;
        size_t end = 0;
        Require(libfolders::ReadQuoted(quoted, 0, &again, &end), "a quoted text that does not read back");
        Require(again == text && end == quoted.size(), "a quoted text that reads back otherwise");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    libfolders::Recording recording;
    std::string error;
    if (!libfolders::ParseRecording(text, &recording, &error)) {
        Require(!error.empty(), "a refusal without its reason");
        return 0;
    }
    for (const libfolders::Answer& answer : recording.Answers()) {
        CheckQuotedTexts(answer.key);
        CheckQuotedTexts(answer.value);
    }
    for (const char* line_end : {"\n", "\r\n"}) {
        libfolders::Recording again;
        Require(libfolders::ParseRecording(libfolders::WriteRecording(recording, line_end), &again, &error),
                "a written recording that does not read");
        Require(SameAnswers(recording, again), "a written recording that reads as other answers");
    }
    return 0;
}
