// A recording of the shell's own answers: one "KEY = VALUE" line per answer, in the order asked,
// as text that a person can read before sending it and diff against another (answer_forms.h has
// the words).
//
//   # comment lines and blank lines are skipped (the header's "# Origin: ..." says who wrote it)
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
    int line = 0;  // where a parsed recording gave it, for messages; 0 for one recorded here
};

class Recording {
public:
    void Add(const std::string& key, const std::string& value, int line = 0);
    const std::vector<Answer>& Answers() const { return answers_; }
    // The first answer with that key, or null.
    const Answer* Find(const std::string& key) const;
    // Where the recording came from ("libfolders 1.4.0 on 2027-01-02"), a comment of its header:
    // written when set, never compared.
    void SetOrigin(const std::string& origin) { origin_ = origin; }
    const std::string& Origin() const { return origin_; }

private:
    std::string origin_;
    std::vector<Answer> answers_;
    std::unordered_map<std::string, size_t> first_;  // a key's first answer, so that a replay stays linear
};

std::string QuotedText(const std::u16string& text);
// The text of a quoted value that starts at `at` (the opening quote); false when it is none.
bool ReadQuoted(const std::string& line, size_t at, std::u16string* text, size_t* end);

// Lines end in `line_end` ("\r\n" where the system's own text files do); the reader takes either.
std::string WriteRecording(const Recording& recording, const char* line_end = "\n");
// False with "line N: what is wrong" in *error for a text that is no complete recording: not UTF-8
// (a UTF-8 byte order mark, as Notepad writes, is taken), a line of no known answer, a key given
// twice, an answer the machine is set from that cannot be read (answer_checks.h).
bool ParseRecording(const std::string& text, Recording* recording, std::string* error);

}  // namespace libfolders
