/*
 * Builds the keys and values of a recording's answers as text, and takes the same text apart
 * again. The recorder joins a subject, an aspect and perhaps a number into a key, and result codes
 * with a quoted text or a count into a value; the readers here depend on exactly that spelling, so
 * a form and its reader must change together. Nothing is kept between calls. The readers return
 * false for text of another form, and SetsMachine sorts answers by key and value into those that
 * shape the emulated machine and those asked of it.
 */
#include "answer_forms.h"

#include <cstdio>
#include <cstring>

#include "check/expectations.h"
#include "check/result_names.h"
#include "check/text_utf8.h"
#include "recording.h"

namespace libfolders {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    // Strictly longer: a text that is nothing but the ending does not match, so a key always keeps
    // a subject before its aspect.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// "SUBJECT ASPECT N" for some number N.
bool IsNumbered(const std::string& key, const char* aspect) {
    // For `child "A" location 2` the last space parts off "2"; what stands before it must end in "
    // location", the aspect's own leading space included.
    const size_t space = key.rfind(' ');
    if (space == std::string::npos || space + 1 == key.size()) return false;
    for (size_t i = space + 1; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return EndsWith(key.substr(0, space), aspect);
}

}  // namespace

// A subject added to the keys must be listed here too, before the null that ends the list.
const char* const RECORDING_KEY_WORDS[] = {keys::SYSTEM,   keys::LANGUAGE,   keys::MANAGER,      keys::USER_PROFILE,
                                           keys::KNOWN_FOLDER, keys::LIBRARIES_DIRECTORY, keys::LIBRARIES,
                                           keys::CHILDREN, keys::CHILD,      keys::NO_LIBRARY,   keys::LIBRARY_LIST,
                                           keys::DESKTOP,  keys::REPORTED_VERSION, keys::PUBLIC_DESKTOP,
                                           nullptr};

std::string ChildKey(const std::u16string& parsing) { return std::string(keys::CHILD) + " " + QuotedText(parsing); }
// The number is unquoted, so position 3 gives `child #3`, apart from a child whose quoted name is
// "#3".
std::string ChildKeyAt(int position) { return std::string(keys::CHILD) + " #" + std::to_string(position); }
std::string DesktopKey(const std::u16string& name) { return std::string(keys::DESKTOP) + " " + QuotedText(name); }
std::string PublicDesktopKey(const std::u16string& name) {
    return std::string(keys::PUBLIC_DESKTOP) + " " + QuotedText(name);
}

std::string NumberedKey(const std::string& subject, const char* aspect, int number) {
    // The aspect brings its own leading space; only the one before the number is added here.
    return subject + aspect + " " + std::to_string(number);
}

std::string GuidKey(const char* subject, const GUID& id) { return std::string(subject) + " " + GuidText(id); }

bool SubjectOf(const std::string& key, const char* aspect, std::string* subject) {
    if (!EndsWith(key, aspect)) return false;
    *subject = key.substr(0, key.size() - std::strlen(aspect));
    return true;
}

std::string Hr(HRESULT hr) { return HexCode(static_cast<int32_t>(hr)); }
std::string ItemValue(HRESULT hr) { return "item=" + Hr(hr); }

std::string NameValue(HRESULT hr, const std::u16string* name) {
    return "name=" + Hr(hr) + (name != nullptr ? " " + QuotedText(*name) : std::string());
}

std::string FoldersValue(HRESULT listed, HRESULT counted, DWORD count) {
    return "get=" + Hr(listed) + " count=" + Hr(counted) + " " + std::to_string(count);
}

std::string CopiedValue(size_t bytes) { return COPIED + std::to_string(bytes) + " bytes"; }

bool ReadHr(const std::string& value, HRESULT* hr) {
    unsigned long code = 0;
    char end = 0;
    // Ten characters are "0x" and eight digits. The %c catches a code that breaks off early:
    // "0x8007zz02" converts two fields, not one, and is refused.
    if (value.size() != 10 || std::sscanf(value.c_str(), "0x%8lx%c", &code, &end) != 1) return false;
    *hr = static_cast<HRESULT>(code);
    return true;
}

bool ReadFoldersResult(const std::string& value, HRESULT* listed) {
    // Only the first code is read; the count's code and number after it are not checked.
    return StartsWith(value, "get=") && ReadHr(value.substr(4, 10), listed);
}

bool QuotedIn(const std::string& value, std::u16string* text) {
    // The last text: a name follows the codes it depends on.
    size_t end = 0;
    bool found = false;
    for (size_t at = value.find('"'); at != std::string::npos; at = value.find('"', end)) {
        // One malformed quote fails the whole value, even after a good one, and *text may by then
        // hold the earlier text.
        if (!ReadQuoted(value, at, text, &end)) return false;
        found = true;
    }
    return found;
}

bool GuidOfKey(const std::string& key, const char* subject, GUID* id) {
    const std::string start = std::string(subject) + " ";
    // A GUID's text has 38 characters: 32 digits, four hyphens and two braces. The exact length
    // refuses a key with an aspect after it.
    return StartsWith(key, start) && key.size() == start.size() + 38 && ReadsAsGuid(FromUtf8(key.substr(start.size())), id);
}

bool SetsMachine(const Answer& answer) {
    const std::string& key = answer.key;
    if (key == keys::SYSTEM || key == keys::REPORTED_VERSION || key == keys::LANGUAGE || key == keys::MANAGER)
        return true;
    GUID id;
    // Only a path is set; a failed answer is asked of the emulation.
    // The Libraries folder is set where it was and still asked: the emulation must place it there.
    if (key == keys::USER_PROFILE || GuidOfKey(key, keys::KNOWN_FOLDER, &id))
        return answer.value.find('"') != std::string::npos;
    // What a library file declares (written by earlier versions) is what the emulated library is
    // made of; its copy is asked again, where the emulated machine has the file.
    const bool library = StartsWith(key, std::string(keys::CHILD) + " ") ||
                         StartsWith(key, std::string(keys::DESKTOP) + " ") ||
                         StartsWith(key, std::string(keys::PUBLIC_DESKTOP) + " ");
    return library && IsNumbered(key, keys::LOCATION);
}

}  // namespace libfolders
