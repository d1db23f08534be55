// The command line of libfolders: a command, its one argument where it takes one, and the options,
// read by the tables of verbs.h.
#pragma once

#include <string>
#include <vector>

namespace libfolders {

struct CommandLine {
    std::string command;   // a verb of verbs.h (list, ..., help), or version
    std::string argument;  // the name, GUID or directory; for help, the command asked about (or empty)
    std::string profile;   // --profile DIR; empty without one
    bool has_profile = false;
};

// The words after the program's name, as UTF-8. False with the problem in *problem for a usage
// error: an unknown command or option, a missing or extra argument, an empty directory.
bool ParseCommandLine(const std::vector<std::string>& words, CommandLine* line, std::string* problem);

}  // namespace libfolders
