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

// Answers that describe the machine: a replay sets the emulated machine from them, so they are
// the same there by construction and are no check.
constexpr char KEY_SYSTEM[] = "system";
constexpr char KEY_LANGUAGE[] = "language";
constexpr char KEY_MANAGER[] = "manager";
constexpr char KEY_USER_PROFILE[] = "user-profile";
// Whether there is a Libraries folder is set from this one too, but a failure's code is still the
// emulation's own: it stays a check.
constexpr char KEY_LIBRARIES[] = "libraries";
// A library file's answer (" file" after a child's or a Desktop file's key): the copy beside
// answers.txt is what the emulated library is made of, so a replay does not read it again.
constexpr char KEY_FILE_SUFFIX[] = " file";
constexpr char FILE_COPIED[] = "copied ";
// True for an answer that a replay puts into the emulated machine rather than asks of it.
bool SetsMachine(const Answer& answer);

std::string QuotedText(const std::u16string& text);
// The text of a quoted value that starts at `at` (the opening quote); false when it is none.
bool ReadQuoted(const std::string& line, size_t at, std::u16string* text, size_t* end);

std::string WriteRecording(const Recording& recording);
// False with "line N: what is wrong" in *error for a text that is no complete recording.
bool ParseRecording(const std::string& text, Recording* recording, std::string* error);

}  // namespace libfolders
