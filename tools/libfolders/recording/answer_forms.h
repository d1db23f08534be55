// The words of a recording: every answer's key and every form its value takes, written here once
// and used by the recorder that writes them and the replay that reads them.
//
//   KEY    = SUBJECT [ASPECT]          "child "Documents.library-ms" folder 2"
//   VALUE  = result codes as 0x%08X, named (item=, name=, get=, ...), then a quoted text or a count
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

namespace libfolders {
namespace keys {

// Subjects that describe the machine.
constexpr char SYSTEM[] = "system";  // the real version (as a program manifested for it is told)
constexpr char REPORTED_VERSION[] = "reported-version";  // what a program without a manifest is told
constexpr char LANGUAGE[] = "language";
constexpr char MANAGER[] = "manager";
constexpr char USER_PROFILE[] = "user-profile";
constexpr char KNOWN_FOLDER[] = "known-folder";  // + " {GUID}": the folder's path, not verified
// Subjects that are asked.
constexpr char LIBRARIES_DIRECTORY[] = "libraries-directory";
constexpr char LIBRARIES[] = "libraries";  // the Libraries folder's IDList; its aspects below
constexpr char CHILDREN[] = "children";
constexpr char CHILD[] = "child";
constexpr char NO_LIBRARY[] = "no-library";
constexpr char LIBRARY_LIST[] = "library-list";  // + " {GUID}": SHGetKnownFolderIDList of a library
constexpr char DESKTOP[] = "desktop";
constexpr char PUBLIC_DESKTOP[] = "public-desktop";  // + " "NAME"": a file of the Desktop of all users

// Aspects, after a subject.
constexpr char ITEM[] = " item";
constexpr char KNOWN_ITEM[] = " known-item";  // SHGetKnownFolderItem's item of the subject
constexpr char PARSING[] = " parsing";
constexpr char DISPLAY[] = " display";
constexpr char ABSOLUTE_PARSING[] = " absolute-parsing";
constexpr char ABSOLUTE_EDITING[] = " absolute-editing";
constexpr char POSITION[] = " position";
constexpr char KNOWN_FOLDER_OF[] = " known-folder";
constexpr char RELATIVE_NAME[] = " relative";            // SHCreateItemFromRelativeName of its name
constexpr char RELATIVE_NAME_CASE[] = " relative-case";  // ... of its name in another letter case
constexpr char LOAD[] = " load";
constexpr char FOLDERS[] = " folders";
constexpr char FOLDER[] = " folder";      // + " N", from 1
constexpr char LOCATION[] = " location";  // + " N": a <url> its file declared (earlier versions; read, not written)
constexpr char FILE_COPY[] = " file";
constexpr char BIND[] = " bind";
constexpr char ENUMERATE[] = " enumerate";
constexpr char LAST_NEXT[] = " last-next";
constexpr char LIBRARY_COUNT[] = " libraries";

}  // namespace keys

// The words that may start a key; any other line is refused. Null-terminated.
extern const char* const RECORDING_KEY_WORDS[];

std::string ChildKey(const std::u16string& parsing);
std::string ChildKeyAt(int position);  // a child the shell cannot name
std::string DesktopKey(const std::u16string& name);
std::string PublicDesktopKey(const std::u16string& name);
std::string NumberedKey(const std::string& subject, const char* aspect, int number);
std::string GuidKey(const char* subject, const GUID& id);
// The subject of a key that ends in `aspect`, or false.
bool SubjectOf(const std::string& key, const char* aspect, std::string* subject);

// Value forms.
constexpr char NO_MANAGER[] = "no manager";
constexpr char NO_FILE[] = "none";
constexpr char COPIED[] = "copied ";  // + "N bytes"
std::string Hr(HRESULT hr);
std::string ItemValue(HRESULT hr);                                  // "item=HR"
std::string NameValue(HRESULT hr, const std::u16string* name);      // "name=HR" ["TEXT"]
std::string FoldersValue(HRESULT listed, HRESULT counted, DWORD count);  // "get=HR count=HR N"
std::string CopiedValue(size_t bytes);
// The result GetFolders gave in a FoldersValue, or false.
bool ReadFoldersResult(const std::string& value, HRESULT* listed);
// A result code written alone (Hr), or false.
bool ReadHr(const std::string& value, HRESULT* hr);
// The last quoted text of a value, or false.
bool QuotedIn(const std::string& value, std::u16string* text);
// "{GUID}" at the end of a key, or false.
bool GuidOfKey(const std::string& key, const char* subject, GUID* id);

struct Answer;
// True for an answer that a replay puts into the emulated machine rather than asks of it.
bool SetsMachine(const Answer& answer);

}  // namespace libfolders
