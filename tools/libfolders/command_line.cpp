#include "command_line.h"

#include "check/message_text.h"
#include "check/plugin_calls.h"
#include "check/text_utf8.h"

namespace libfolders {

bool ParseCommandLine(const std::vector<std::string>& words, CommandLine* line, std::string* problem) {
    std::vector<std::string> plain;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--help" || word == "-h" || word == "--version") {
            line->command = word == "--version" ? "version" : "help";
            return true;
        }
        if (word == "--profile") {
            if (i + 1 >= words.size() || words[i + 1].empty()) {
                *problem = "--profile needs a directory";
                return false;
            }
            if (line->has_profile) {
                *problem = "--profile is given twice";
                return false;
            }
            line->profile = words[++i];
            line->has_profile = true;
        } else if (word.compare(0, 2, "--") == 0) {
            // No library name starts so; taken as a name it would only fail later, and unclearly.
            *problem = "unknown option " + Shown(word);
            return false;
        } else {
            plain.push_back(word);
        }
    }
    if (plain.empty()) {
        *problem = "no command given";
        return false;
    }
    const std::string command = plain[0];
    const bool takes_name = command == "list" || command == "lookup";
    const bool takes_directory = command == "record" || command == "replay";
    if (!takes_name && !takes_directory && command != "libraries" && command != "check") {
        *problem = "unknown command " + Shown(command);
        return false;
    }
    line->command = command;
    if (command == "list" && plain.size() == 1) plain.push_back(ToUtf8(LIST_DEFAULT_INPUT));
    if (plain.size() != (takes_name || takes_directory ? 2u : 1u)) {
        *problem = takes_name        ? command + " takes one library name or GUID"
                   : takes_directory ? command + " takes one directory"
                                     : command + " takes no argument";
        return false;
    }
    if (plain.size() == 2) line->argument = plain[1];
    if (takes_directory && line->argument.empty()) {
        *problem = command + " needs a directory, not an empty text";
        return false;
    }
    if (command == "replay" && line->has_profile) {
        *problem = "replay takes its machine from the recording";
        return false;
    }
    return true;
}

}  // namespace libfolders
