// A recording of the shell's own answers: one "KEY = VALUE" line per answer, in the order asked,
// as text that a person can read before sending it and diff against another.
//
//   # comment lines and blank lines are skipped
//   recording = 1                     the format, first
//   system = 6.1.7601                 what describes the machine, then the answers ...
//   child "Documents.library-ms" display = item=0x00000000 name=0x00000000 "Dokumente"
//   end                               last: a recording without it was cut short
//
// Texts are written in double quotes, as UTF-8, with \u{XXXX} for a quote, a control character, a
// lone surrogate, and a backslash that would start such an escape.
#pragma once

#include <string>
#include <vector>

namespace libfolders {

struct Answer {
    std::string key;
    std::string value;
};

class Recording {
public:
    void Add(const std::string& key, const std::string& value) { answers_.push_back({key, value}); }
    const std::vector<Answer>& Answers() const { return answers_; }
    // The first answer with that key, or null.
    const Answer* Find(const std::string& key) const;

private:
    std::vector<Answer> answers_;
};

// The words that may start a key; any other line is refused.
extern const char* const RECORDING_KEY_WORDS[];

std::string QuotedText(const std::u16string& text);
// The text of a quoted value that starts at `at` (the opening quote); false when it is none.
bool ReadQuoted(const std::string& line, size_t at, std::u16string* text, size_t* end);

std::string WriteRecording(const Recording& recording);
// False with "line N: what is wrong" in *error for a text that is no complete recording.
bool ParseRecording(const std::string& text, Recording* recording, std::string* error);

}  // namespace libfolders
