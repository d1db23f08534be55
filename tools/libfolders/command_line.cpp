/*
 * Reads the words after the program's name into a CommandLine. One pass over the words settles the
 * options and gathers the rest in `plain`, whose first word is the command. That word's row from
 * FindVerb then decides how many words may follow it and whether --profile is allowed. Each
 * refusal writes *problem and returns false, by which time *line may be partly filled.
 */
#include "command_line.h"

#include "check/message_text.h"
#include "check/plugin_calls.h"
#include "check/text_utf8.h"
#include "verbs.h"

namespace libfolders {
namespace {

// What a usage error says of a verb given the wrong number of arguments.
std::string ArgumentProblem(const Verb& verb) {
    const std::string name = verb.name;
    switch (verb.argument) {
    case Argument::OptionalName:
    case Argument::Name: return name + " takes one library name or GUID";
    case Argument::Directory: return name + " takes one directory";
    case Argument::OptionalVerb: return name + " takes one command at most";
    case Argument::None: break;
    }
    return name + " takes no argument";
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& words, CommandLine* line, std::string* problem) {
    std::vector<std::string> plain;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--help" || word == "-h" || word == "--version") {
            // Help and version end the parsing at once, so words after them are not looked at,
            // while a bad option before them has already been refused.
            line->command = word == "--version" ? "version" : "help";
            // After a command, that command's help; after anything else, the whole.
            if (word != "--version" && !plain.empty() && FindVerb(plain[0]) != nullptr) line->argument = plain[0];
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
            // Stepping `i` here takes the directory out of the loop, so it is not read as an
            // option even when it starts with two hyphens.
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
    // A copy and not a reference, since the push_back below may move the elements of `plain`.
    const std::string command = plain[0];
    const Verb* verb = FindVerb(command);
    if (verb == nullptr) {
        *problem = "unknown command " + Shown(command);
        return false;
    }
    line->command = command;
    // The default is added before the count below, so a bare command of this kind passes as two
    // words.
    if (verb->argument == Argument::OptionalName && plain.size() == 1) plain.push_back(ToUtf8(LIST_DEFAULT_INPUT));
    const bool optional = verb->argument == Argument::OptionalVerb;
    // The count includes the command itself: 2 means one argument. With an optional verb 1 is
    // accepted too, and line->argument then stays empty.
    const size_t words_wanted = verb->argument == Argument::None ? 1u : 2u;
    if (plain.size() != words_wanted && !(optional && plain.size() == 1)) {
        *problem = ArgumentProblem(*verb);
        return false;
    }
    if (plain.size() == 2) line->argument = plain[1];
    // A quoted empty word still counts as a word, so the test above lets it through.
    if (verb->argument == Argument::Directory && line->argument.empty()) {
        *problem = command + " needs a directory, not an empty text";
        return false;
    }
    if (optional && plain.size() == 2 && FindVerb(line->argument) == nullptr) {
        *problem = "unknown command " + Shown(line->argument);
        return false;
    }
    if (verb->profile_refusal != nullptr && line->has_profile) {
        *problem = command + " " + verb->profile_refusal;
        return false;
    }
    return true;
}

}  // namespace libfolders
