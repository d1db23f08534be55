#include "recording.h"

#include <cstdio>
#include <cstring>

#include "answer_checks.h"
#include "answer_forms.h"
#include "check/message_text.h"
#include "check/text_utf8.h"
#include "utf8.h"

namespace libfolders {
namespace {

constexpr char FORMAT_VERSION[] = "1";
constexpr char SEPARATOR[] = " = ";
constexpr char ORIGIN_COMMENT[] = "# Origin: ";  // a header comment: the tool and the day that wrote it

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Where " = " stands outside quotes, or npos.
size_t SeparatorAt(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        // In `child "a = b" display = x` the first " = " lies inside quotes and is passed over;
        // the one after `display` is returned.
        if (!quoted && line.compare(i, std::strlen(SEPARATOR), SEPARATOR) == 0) return i;
    }
    return std::string::npos;
}

bool KnownKey(const std::string& key) {
    // A key is known by its first word alone: `child "Documents.library-ms" display` is looked up
    // as `child`. Without a space, find gives npos and substr keeps the whole key.
    const std::string word = key.substr(0, key.find(' '));
    for (const char* const* known = RECORDING_KEY_WORDS; *known != nullptr; ++known)
        if (word == *known) return true;
    return false;
}

// Every quote of the line pairs up, and what is quoted reads back.
bool QuotesRead(const std::string& line) {
    // ReadQuoted sets `at` just past the closing quote, so the next search finds the next opening
    // quote, not the one that ended this text.
    for (size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at)) {
        std::u16string text;
        if (!ReadQuoted(line, at, &text, &at)) return false;
    }
    return true;
}

// Why a text is no UTF-8 text as a whole, or empty: a UTF-16 file (Notepad's "Unicode") is named so.
std::string EncodingProblem(const std::string& text) {
    const bool little = text.compare(0, 2, "\xFF\xFE") == 0, big = text.compare(0, 2, "\xFE\xFF") == 0;
    // Without a mark, ASCII text in UTF-16 has a zero byte beside every letter.
    const bool zeros = text.size() >= 2 && (text[0] == '\0' || text[1] == '\0');
    if (little || big || zeros) return "UTF-16 text, not UTF-8: save it as UTF-8";
    return std::string();
}

// Why a line is no UTF-8, with the byte where it stops being so, or empty.
std::string Utf8Problem(const std::string& line) {
    const auto bad = utf8::find_invalid(line.begin(), line.end());
    if (bad == line.end()) return std::string();
    auto at = bad;
    utf8::uint32_t code = 0;
    const utf8::internal::utf_error kind = utf8::internal::validate_next(at, line.end(), code);
    const char* what = kind == utf8::internal::OVERLONG_SEQUENCE   ? "an overlong form"
                       : kind == utf8::internal::INVALID_CODE_POINT ? "a surrogate or a code point past U+10FFFF"
                       : kind == utf8::internal::NOT_ENOUGH_ROOM    ? "a character cut short"
                                                                    : "a byte no UTF-8 text holds there";
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(*bad)));
    return std::string("not UTF-8 at byte ") + std::to_string(bad - line.begin() + 1) + " (" + byte + ": " + what +
           "): save the file as UTF-8";
}

}  // namespace

void Recording::Add(const std::string& key, const std::string& value, int line) {
    first_.emplace(key, answers_.size());
    answers_.push_back({key, value, line});
}

const Answer* Recording::Find(const std::string& key) const {
    const auto found = first_.find(key);
    // The pointer goes into answers_, so a later Add can leave it dangling when the vector grows.
    return found == first_.end() ? nullptr : &answers_[found->second];
}

std::string QuotedText(const std::u16string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool high = c >= 0xD800 && c < 0xDC00, low = c >= 0xDC00 && c < 0xE000;
        const bool paired = high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        const bool escape_start = c == u'\\' && i + 2 < text.size() && text[i + 1] == u'u' && text[i + 2] == u'{';
        if (c == u'"' || c < 0x20 || c == 0x7F || (high && !paired) || low || escape_start) {
            // A UTF-16 unit fits four hex digits, so the escape takes 8 characters and the
            // terminator, 9 of the 12.
            char unit[12];
            std::snprintf(unit, sizeof unit, "\\u{%04X}", static_cast<unsigned>(c));
            out += unit;
        } else if (paired) {
            // Both halves of a surrogate pair are converted together, as neither has a UTF-8 form
            // alone; the extra step keeps the low half from being seen again as a lone one.
            out += ToUtf8(text.substr(i, 2));
            ++i;
        } else {
            out += ToUtf8(std::u16string(1, c));
        }
    }
    return out + "\"";
}

// Undoes QuotedText. Bytes between escapes gather in `plain` and are converted as a run, because
// one UTF-8 character can span several bytes. On failure *end is unchanged, but *text may hold the
// part already read.
bool ReadQuoted(const std::string& line, size_t at, std::u16string* text, size_t* end) {
    if (at >= line.size() || line[at] != '"') return false;
    std::string plain;
    text->clear();
    for (size_t i = at + 1; i < line.size(); ++i) {
        if (line[i] == '"') {
            *text += FromUtf8(plain);
            *end = i + 1;
            return true;
        }
        if (line.compare(i, 3, "\\u{") == 0) {
            const size_t close = line.find('}', i);
            if (close == std::string::npos || close - i - 3 != 4) return false;
            unsigned value = 0;
            for (size_t k = i + 3; k < close; ++k) {
                const int digit = HexValue(line[k]);
                if (digit < 0) return false;
                value = value * 16 + static_cast<unsigned>(digit);
            }
            *text += FromUtf8(plain);
            plain.clear();
            // The unit is stored without conversion, so a lone surrogate comes back as it was
            // recorded.
            text->push_back(static_cast<char16_t>(value));
            i = close;
            continue;
        }
        plain.push_back(line[i]);
    }
    return false;  // no closing quote
}

std::string WriteRecording(const Recording& recording, const char* line_end) {
    std::string text = std::string(
        "# libfolders record: what this machine's shell answered, asked through the documented API alone.") + line_end +
        "# It holds the names of the libraries and the paths of their folders (with the user's name in them)." +
        line_end;
    if (!recording.Origin().empty()) text += ORIGIN_COMMENT + OneLine(recording.Origin()) + line_end;
    text += std::string("recording = ") + FORMAT_VERSION + line_end;
    for (const Answer& answer : recording.Answers()) text += answer.key + SEPARATOR + answer.value + line_end;
    return text + "end" + line_end;
}

bool ParseRecording(const std::string& text, Recording* recording, std::string* error) {
    *error = EncodingProblem(text);
    if (!error->empty()) return false;
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int number = 0;
    bool versioned = false, ended = false;
    while (start < text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        std::string line = text.substr(start, stop - start);
        start = stop + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        *error = Utf8Problem(line);
        if (!error->empty()) {
            *error = "line " + std::to_string(number) + ": " + *error;
            return false;
        }
        if (line.compare(0, sizeof ORIGIN_COMMENT - 1, ORIGIN_COMMENT) == 0)
            recording->SetOrigin(line.substr(sizeof ORIGIN_COMMENT - 1));
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (ended) {
            *error = where + "text after \"end\"";
            return false;
        }
        if (line == "end") {
            ended = true;
            continue;
        }
        const size_t separator = SeparatorAt(line);
        if (separator == std::string::npos || !QuotesRead(line)) {
            *error = where + "not a line of a recording (KEY = VALUE): " + Shown(line);
            return false;
        }
        const std::string key = line.substr(0, separator);
        const std::string value = line.substr(separator + std::strlen(SEPARATOR));
        if (!versioned) {
            if (key != "recording" || value != FORMAT_VERSION) {
                *error = where + "not a recording of format " + FORMAT_VERSION + " (it starts \"recording = " +
                         FORMAT_VERSION + "\")";
                return false;
            }
            versioned = true;
            continue;
        }
        if (!KnownKey(key)) {
            *error = where + "an answer this version does not know: " + Shown(key);
            return false;
        }
        if (const Answer* earlier = recording->Find(key)) {
            *error = where + Shown(key) + " is given twice (first on line " + std::to_string(earlier->line) +
                     "): a recording holds each answer once";
            return false;
        }
        recording->Add(key, value, number);
    }
    if (!versioned) {
        *error = "no recording in it (it starts \"recording = " + std::string(FORMAT_VERSION) + "\")";
        return false;
    }
    if (!ended) {
        *error = "cut short after line " + std::to_string(number) + ": no \"end\" line";
        return false;
    }
    return CheckMachineAnswers(*recording, error);
}

}  // namespace libfolders
