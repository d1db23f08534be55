/*
 * Decides whether the answers that describe a machine are written in a form that can be read back.
 * CheckMachineAnswers goes through a recording in order, picks the check by each answer's key and
 * stops at the first that fails, naming its line. Answers with other keys pass unread. The helpers
 * that judge a text return the problem as a phrase, empty when there is none, which the caller
 * sets into its own message. UserNameProblem and FolderPathProblem serve the profile checks in the
 * same way.
 */
#include "answer_checks.h"

#include "answer_forms.h"
#include "check/expectations.h"
#include "check/message_text.h"
#include "check/text_utf8.h"

namespace libfolders {
namespace {

// The number of text[first, last): one to five digits.
bool ReadNumber(const std::string& text, size_t first, size_t last, unsigned* number) {
    // The first test comes before the subtraction, which would wrap round for unsigned values.
    // Five digits make 99999 at most, so the sum below cannot overflow.
    if (last <= first || last - first > 5) return false;
    *number = 0;
    for (size_t i = first; i < last; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        *number = *number * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return true;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A language tag: two or three letters, then subtags of one to eight letters or digits after hyphens.
bool IsLanguageTag(const std::string& tag) {
    size_t subtag = 0, length = 0;
    // The loop runs one step past the end so that the last subtag is closed as a hyphen would
    // close it. For "de-DE" the lengths are tested at 2 and at 5, and both are 2. An empty tag or
    // a trailing hyphen fails with length 0.
    for (size_t i = 0; i <= tag.size(); ++i) {
        if (i == tag.size() || tag[i] == '-') {
            const bool fits = subtag == 0 ? length >= 2 && length <= 3 : length >= 1 && length <= 8;
            if (!fits) return false;
            ++subtag;
            length = 0;
        } else if (IsAsciiLetter(tag[i]) || (subtag > 0 && tag[i] >= '0' && tag[i] <= '9')) {
            ++length;
        } else {
            return false;
        }
    }
    return true;
}

// The recorder's form for a system without locale names (before Vista): the language's number, 0xNNNN.
bool IsLanguageNumber(const std::string& text) {
    // The digits must be capitals: 0x0407 passes, 0x040a does not.
    return text.size() == 6 && text.compare(0, 2, "0x") == 0 && text.find_first_not_of("0123456789ABCDEF", 2) == std::string::npos;
}

// "item=HR", then "name=HR" and the quoted path where the item was made: the path's problem, or empty.
std::string PathAnswerProblem(const std::string& value) {
    // The offsets follow from fixed widths. "item=" and a ten-character code fill 0 to 14, "
    // name=" and its code 15 to 30, a space stands at 31 and the opening quote at 32. A value may
    // end after either code, and then there is no path to judge. The codes are only read, not
    // tested for success.
    HRESULT hr = S_OK;
    if (value.compare(0, 5, "item=") != 0 || !ReadHr(value.substr(5, 10), &hr)) return "no item=RESULT";
    if (value.size() == 15) return std::string();
    std::u16string path;
    if (value.compare(15, 6, " name=") != 0 || !ReadHr(value.substr(21, 10), &hr)) return "no name=RESULT after the item's";
    if (value.size() == 31) return std::string();
    size_t end = 0;
    if (value.compare(31, 2, " \"") != 0 || !ReadQuoted(value, 32, &path, &end) || end != value.size())
        return "no quoted path after the results";
    return FolderPathProblem(path);
}

// Gives false every time, like the failure it reports, so the caller can return it directly.
bool Unreadable(const Answer& answer, const std::string& why, std::string* error) {
    *error = "line " + std::to_string(answer.line) + ": " + answer.key + " = " + Shown(answer.value) +
             " cannot be read: " + why;
    return false;
}

}  // namespace

bool ReadVersionAnswer(const std::string& value, VersionAnswer* version) {
    // For "6.1.7601" the dots are at 1 and 3, and the numbers are read from [0,1), [2,3) and
    // [4,8). A fourth part fails, since its dot falls in the last range and is no digit. On
    // failure the fields before the bad one may already be set.
    const size_t first = value.find('.'), second = first == std::string::npos ? first : value.find('.', first + 1);
    return second != std::string::npos && ReadNumber(value, 0, first, &version->major) &&
           ReadNumber(value, first + 1, second, &version->minor) &&
           ReadNumber(value, second + 1, value.size(), &version->build);
}

std::string UserNameProblem(const std::u16string& name) {
    if (name.empty()) return "an empty name";
    for (const char16_t c : name)
        if (c < 0x20 || std::u16string(u"\"/\\[]:;|=,+*?<>").find(c) != std::u16string::npos)
            return "it holds " + EscapedControls(ToUtf8(std::u16string(1, c))) +
                   ", which no user's name holds (\" / \\ [ ] : ; | = , + * ? < > or a control character)";
    return std::string();
}

std::string FolderPathProblem(const std::u16string& path) {
    // The test against 0x80 must come before the cast, which would cut a wider letter down to its
    // low byte: U+0141 would pass as "A".
    const bool drive = path.size() >= 3 && path[0] < 0x80 && IsAsciiLetter(static_cast<char>(path[0])) &&
                       path[1] == u':' && path[2] == u'\\';
    const bool share = path.size() > 2 && path.compare(0, 2, u"\\\\") == 0;
    if (!drive && !share) return "not an absolute path (such as C:\\Users\\Anna or \\\\server\\share\\Anna)";
    // Starting at 3 skips the drive's own colon, while a colon further on is refused. For a share
    // the start is 2, just past the leading backslashes.
    for (size_t i = drive ? 3 : 2; i < path.size(); ++i)
        if (path[i] < 0x20 || std::u16string(u"\":*?<>|").find(path[i]) != std::u16string::npos)
            return "it holds " + EscapedControls(ToUtf8(std::u16string(1, path[i]))) +
                   ", which no folder's path holds past its drive (\" : * ? < > | or a control character)";
    return std::string();
}

bool CheckMachineAnswers(const Recording& recording, std::string* error) {
    for (const Answer& answer : recording.Answers()) {
        const std::string& key = answer.key;
        HRESULT hr = S_OK;
        GUID id;
        VersionAnswer version;
        // A version of "unknown" is accepted as it stands.
        if ((key == keys::SYSTEM || key == keys::REPORTED_VERSION) && answer.value != "unknown" &&
            !ReadVersionAnswer(answer.value, &version))
            return Unreadable(answer, "the system version is MAJOR.MINOR.BUILD (such as 6.1.7601)", error);
        if (key == keys::LANGUAGE && !IsLanguageTag(answer.value) && !IsLanguageNumber(answer.value))
            return Unreadable(answer, "the UI language is a language tag (such as de-DE)", error);
        if ((key == keys::MANAGER || key == keys::LIBRARIES) && !ReadHr(answer.value, &hr))
            return Unreadable(answer, "a result code is written 0x%08X (such as 0x80004005)", error);
        // The key's first word alone decides. Without a space find gives npos and substr the whole
        // key, so a key with no GUID after the word still reaches GuidOfKey.
        const bool known_folder = key.substr(0, key.find(' ')) == keys::KNOWN_FOLDER;
        if (known_folder && !GuidOfKey(key, keys::KNOWN_FOLDER, &id)) {
            *error = "line " + std::to_string(answer.line) + ": " + Shown(key) +
                     ": a known folder is named by its GUID in registry form ({FDD39AD0-238F-46AF-ADB4-6C85480369C7})";
            return false;
        }
        // Known folders share the value form of the profile and Libraries directories, so one
        // check serves them all, after the key itself has passed.
        if (key == keys::USER_PROFILE || key == keys::LIBRARIES_DIRECTORY || known_folder) {
            const std::string problem = PathAnswerProblem(answer.value);
            if (!problem.empty()) return Unreadable(answer, problem, error);
        }
    }
    return true;
}

}  // namespace libfolders
