// The answers a replay makes its machine from, read as profile.txt's settings are: a value that
// cannot be read is an error naming its line, never a default taken in silence. The rules for a
// user's name and a profile folder's path are those of profile.txt's "user" and "home" as well.
#pragma once

#include <string>

#include "recording.h"

namespace libfolders {

// False with "line N: what is wrong" for the first answer of the machine's that cannot be read:
// system (MAJOR.MINOR.BUILD), language (a language tag, or the number a system before Vista gives), manager and libraries (a result code),
// user-profile and each known-folder {GUID} (a result, and an absolute path where there is one).
bool CheckMachineAnswers(const Recording& recording, std::string* error);

// A system or reported-version answer as GetVersionExW's numbers are written, MAJOR.MINOR.BUILD;
// false for any other text ("unknown", where the call failed, among them).
struct VersionAnswer {
    unsigned major = 0, minor = 0, build = 0;
};
bool ReadVersionAnswer(const std::string& value, VersionAnswer* version);

// Why a text is no user's name (a character Windows refuses in one: " / \ [ ] : ; | = , + * ? < >
// or a control character), or empty.
std::string UserNameProblem(const std::u16string& name);
// Why a text is no absolute Windows path of a folder (C:\... or \\server\share\...: no quote, no
// colon but the drive's, no * ? < > |), or empty.
std::string FolderPathProblem(const std::u16string& path);

}  // namespace libfolders
