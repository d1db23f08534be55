// A recording of the shell's own answers: one "KEY = VALUE" line per answer, in the order asked,
// as text that a person can read before sending it and diff against another (answer_forms.h has
// the words).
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
#include <unordered_map>
#include <vector>

namespace libfolders {

struct Answer {
    std::string key;
    std::string value;
};

class Recording {
public:
    void Add(const std::string& key, const std::string& value);
    const std::vector<Answer>& Answers() const { return answers_; }
    // The first answer with that key, or null.
    const Answer* Find(const std::string& key) const;

private:
    std::vector<Answer> answers_;
    std::unordered_map<std::string, size_t> first_;  // a key's first answer, so that a replay stays linear
};

std::string QuotedText(const std::u16string& text);
// The text of a quoted value that starts at `at` (the opening quote); false when it is none.
bool ReadQuoted(const std::string& line, size_t at, std::u16string* text, size_t* end);

// Lines end in `line_end` ("\r\n" where the system's own text files do); the reader takes either.
std::string WriteRecording(const Recording& recording, const char* line_end = "\n");
// False with "line N: what is wrong" in *error for a text that is no complete recording.
bool ParseRecording(const std::string& text, Recording* recording, std::string* error);

}  // namespace libfolders
