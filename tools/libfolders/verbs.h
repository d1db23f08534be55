// The verbs and options of libfolders, each written once: the parser (command_line.cpp), the short
// usage line of a usage error, --help, `help VERB` and the reference page (docs/libfolders.md,
// which a test holds against `help`) all come from these tables.
#pragma once

#include <cstddef>
#include <string>

namespace libfolders {

enum class Argument {
    None,          // libraries, check
    OptionalName,  // list: a library's name or GUID; without one, every library
    Name,          // lookup
    Directory,     // record, replay
    OptionalVerb,  // help
};

struct Verb {
    const char* name;
    Argument argument;
    // Null when the verb takes --profile; otherwise what a usage error says of it after the name.
    const char* profile_refusal;
    bool in_short_usage;  // named in the short usage line of a usage error
    const char* summary;  // one line, for the list of verbs
    const char* text;     // what it does: paragraphs, a \n between two, wrapped when printed
    const char* example;  // the words after "libfolders" of a line that works on the built-in machine
};

struct Option {
    const char* name;   // "--profile"
    const char* value;  // "DIR", or null
    const char* text;   // one paragraph, wrapped when printed
};

extern const Verb VERBS[];
extern const std::size_t VERB_COUNT;
extern const Option OPTIONS[];
extern const std::size_t OPTION_COUNT;

const Verb* FindVerb(const std::string& name);

// What a usage error prints after its problem: the verbs in one line, and where to read on.
std::string ShortUsage();
// --help: every verb's usage line, the verbs and options a line each, the exit statuses.
std::string Usage();
// help VERB, VERB --help: its usage line, what it does, its options, an example.
std::string VerbHelp(const Verb& verb);

}  // namespace libfolders
