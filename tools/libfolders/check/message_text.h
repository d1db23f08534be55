// Texts from a user's files and command line, made fit for a one-line message: control characters
// written as \xHH (a newline would split the line that a script reads), and a name of thousands of
// characters shortened to its ends, which are what tell one name from another.
#pragma once

#include <string>

namespace libfolders {

// Control characters as \xHH, the rest as it is.
std::string EscapedControls(const std::string& text);
// A name or path as it stands in a message: escaped, and past NAME_SHOWN bytes its first and last
// parts around "..." and its full length.
constexpr size_t NAME_SHOWN = 240;
std::string Shown(const std::string& name);
// A whole message: escaped, and past MESSAGE_SHOWN bytes shortened in the middle.
constexpr size_t MESSAGE_SHOWN = 1000;
std::string OneLine(const std::string& message);

}  // namespace libfolders
