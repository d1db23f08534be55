/*
 * Holds the command line's verbs and options as two constant tables and builds the help texts from
 * them. A verb is looked up by name, and the row found carries what its help needs: argument kind,
 * whether it takes --profile, texts and example. The three text builders read the same rows
 * through shared helpers, one giving a usage line and one wrapping prose into an indented column,
 * so a changed row shows up in each text that uses it. Nothing is modified at run time, and no
 * call has to come before another. Row order matters: it is the order of the printed lists, and it
 * decides which verbs the short usage can join.
 */
#include "verbs.h"

#include <cstring>

namespace libfolders {

// The texts are paragraphs (a \n between two), wrapped when printed.
const Verb VERBS[] = {
    {"list", Argument::OptionalName, nullptr, true,
     "the folders of one library, or of all, through the enumerator",
     "Prints the folders of one library through the plug-in's enumerator, one path a line, in the "
     "plug-in's order. NAME is a library's parsing name (such as Documents.library-ms, in any letter "
     "case), GUID a known folder's GUID in registry form; the Libraries folder's GUID "
     "{A302545D-DEFF-464b-ABE8-61C8648D939B}, or no argument, selects every library.\n"
     "A library file the shell cannot load is named on stderr, and the status is then 1.",
     "list Music.library-ms"},
    {"lookup", Argument::Name, nullptr, true,
     "a library's parsing and display names, through the resolver",
     "Finds the item identifier list of a library or known folder through a LibraryResolver "
     "(LookupByName) and names it again (LookupByIdList): its parsing name and its display name, "
     "separated by a tab. The display name is the one a user sees, in the user's language; only the "
     "parsing name finds the library again.",
     "lookup Documents.library-ms"},
    {"libraries", Argument::None, nullptr, true,
     "every library of the Libraries folder, named by the resolver",
     "Walks the Libraries folder through the shell and names each child through the resolver: parsing "
     "name, tab, display name, a line each. A child it cannot name, or a library file the shell cannot "
     "load, is reported on stderr, and the status is then 1.",
     "libraries --profile tests/profiles/german_user"},
    {"check", Argument::None, nullptr, true,
     "the plug-in held against the shell's own answers",
     "Holds the plug-in's answers against the shell's own, for every library of this machine and for "
     "names that are no library: a line per check (ok or FAIL, with both sides on a failure; note for "
     "what the machine is like), then \"N passed, M failed\". The status is 1 when a check failed.\n"
     "With --profile DIR of a recording, the replay's lines come first.",
     "check --profile tests/profiles/windows11_user"},
    {"record", Argument::Directory, nullptr, true,
     "this machine's shell answers, written into a new directory",
     "Writes into the new directory DIR what this machine's shell answers (answers.txt) and a copy of "
     "each library's description file, without calling the plug-in: send it with a failing check. "
     "DIR must not exist or be empty.",
     "record my-machine"},
    {"replay", Argument::Directory, "takes its machine from the recording", true,
     "the emulated shell held against a recording",
     "On the emulated shell only: makes it the machine recorded in DIR and holds its answers against "
     "the recorded ones: a line per answer (ok or FAIL; a note for those the machine was set from), "
     "then \"N passed, M failed\". check --profile DIR does the same first when DIR holds a recording.",
     "replay my-machine"},
    {"help", Argument::OptionalVerb, "takes no --profile", false,
     "the commands, or one command's usage, options and example",
     "Without a command, the usage of every command and a line for each; with one, that command's "
     "usage, what it does, its options and an example (as COMMAND --help prints them).",
     "help list"},
};
// Counted here because the header declares the array without a bound, so sizeof cannot be applied
// to it in other files.
const std::size_t VERB_COUNT = sizeof(VERBS) / sizeof(VERBS[0]);

// The --profile row is found by its name, but the first row is the fallback of that search, so the
// table must not become empty.
const Option OPTIONS[] = {
    {"--profile", "DIR",
     "(emulated shell only) the machine is described by DIR (its .library-ms files, profile.txt, "
     "Desktop, PublicDesktop, PublicLibraries) instead of the built-in one, or is the one recorded in DIR "
     "when DIR holds answers.txt."},
    {"--help", nullptr, "this text; after a command, that command's help (also -h)."},
    {"--version", nullptr, "the version number."},
};
const std::size_t OPTION_COUNT = sizeof(OPTIONS) / sizeof(OPTIONS[0]);

// Compares the whole name, letter case included. The result points into the static table, so the
// caller does not free it; an unknown or empty name gives null.
const Verb* FindVerb(const std::string& name) {
    for (const Verb& verb : VERBS)
        if (name == verb.name) return &verb;
    return nullptr;
}

namespace {

// Applies to wrapped prose only: usage lines are built without a length check, so a longer
// argument or verb list makes them longer.
constexpr std::size_t WIDTH = 78;
const char PROGRAM[] = "libfolders";

const char* ArgumentText(Argument argument) {
    // Without a default case, a compiler that warns about unhandled enumerators can point here
    // when Argument gains a value.
    switch (argument) {
    case Argument::None: return "";
    case Argument::OptionalName: return "[NAME|GUID]";
    case Argument::Name: return "NAME|GUID";
    case Argument::Directory: return "DIR";
    case Argument::OptionalVerb: return "[COMMAND]";
    }
    return "";
}

// The argument as the short usage line names it: what may be given, brackets aside.
std::string ShortArgument(Argument argument) {
    std::string text = ArgumentText(argument);
    // Drops the first and last characters, so a text that opens with a bracket must also end with
    // one: "[NAME|GUID]" has 11 characters, and the 9 from index 1 are "NAME|GUID".
    if (!text.empty() && text.front() == '[') text = text.substr(1, text.size() - 2);
    return text;
}

std::string OptionName(const Option& option) {
    // The null test comes first because appending a null char pointer to a string is undefined;
    // --help and --version have no value and give the bare name.
    return option.value != nullptr ? std::string(option.name) + " " + option.value : option.name;
}

const Option& ProfileOption() {
    for (const Option& option : OPTIONS)
        if (std::strcmp(option.name, "--profile") == 0) return option;
    // Reached only if no row has that name; it keeps the returned reference valid.
    return OPTIONS[0];
}

// One verb's usage: the name, its argument, the options it takes.
std::string UsageOf(const Verb& verb) {
    std::string line = std::string(PROGRAM) + " " + verb.name;
    const std::string argument = ArgumentText(verb.argument);
    if (!argument.empty()) line += " " + argument;
    // A null refusal means the verb accepts the option: list gives "libfolders list [NAME|GUID]
    // [--profile DIR]", while replay ends after DIR.
    if (verb.profile_refusal == nullptr) line += " [" + OptionName(ProfileOption()) + "]";
    return line;
}

// The words of `text` in lines of at most WIDTH columns, the first after `first` (padded to
// `indent` columns), every other one after `indent` spaces; a \n starts a new paragraph.
std::string Wrapped(const std::string& first, std::size_t indent, const char* text) {
    std::string out;
    std::string line = first;
    // "  list" has 6 characters and gets 8 spaces to reach column 14. A label already as wide as
    // the indent gets one space instead, so it never touches the text; an empty label with indent
    // 0 gets nothing.
    if (line.size() < indent) line.append(indent - line.size(), ' ');
    else if (!line.empty()) line += ' ';
    // Tells a line holding only its label or indent from one with text, which size alone cannot;
    // it decides both the separating space and whether a break is allowed.
    bool line_has_word = false;
    for (const char* at = text; *at != '\0';) {
        if (*at == '\n') {
            // The first newline ends the current line, the second leaves a blank one between the
            // paragraphs.
            out += line + "\n\n";
            line.assign(indent, ' ');
            line_has_word = false;
            ++at;
            continue;
        }
        const char* end = at;
        while (*end != '\0' && *end != ' ' && *end != '\n') ++end;
        const std::string word(at, end);
        // The 1 is the space before the word: at 70 columns a 7-letter word still fits (78), an
        // 8-letter one moves down. A word that is first on its line is not tested, so one wider
        // than the space left stands alone and overruns rather than causing endless breaks.
        if (line_has_word && line.size() + 1 + word.size() > WIDTH) {
            out += line + "\n";
            line.assign(indent, ' ');
            line_has_word = false;
        }
        if (line_has_word) line += ' ';
        line += word;
        line_has_word = true;
        // Steps over a single space but stays on a newline or the terminator, so that the next
        // pass sees the paragraph break or the loop ends.
        at = *end == ' ' ? end + 1 : end;
    }
    // The last line is still pending when the loop ends; it is added here with its newline.
    return out + line + "\n";
}

}  // namespace

// With the present table the verbs come out as "list|lookup NAME|GUID, libraries, check, record
// DIR, replay DIR". The brackets are gone before arguments are compared, which is why list and
// lookup join; record and replay share DIR but differ in taking --profile, so they stay apart.
std::string ShortUsage() {
    // Verbs that take the same argument and the same options are named together: list|lookup NAME|GUID.
    std::string line = std::string("usage: ") + PROGRAM + " ";
    bool first = true;
    for (std::size_t i = 0; i < VERB_COUNT; ++i) {
        const Verb& verb = VERBS[i];
        if (!verb.in_short_usage) continue;
        line += first ? "" : ", ";
        first = false;
        line += verb.name;
        const std::string argument = ShortArgument(verb.argument);
        // Only neighbouring rows are joined, and the bound is tested before the next row is read.
        // Advancing i here keeps the outer loop from naming a joined verb again, while `verb`
        // still refers to the first of the group. Verbs without an argument are never joined.
        while (!argument.empty() && i + 1 < VERB_COUNT && VERBS[i + 1].in_short_usage &&
               ShortArgument(VERBS[i + 1].argument) == argument &&
               (VERBS[i + 1].profile_refusal == nullptr) == (verb.profile_refusal == nullptr))
            line += std::string("|") + VERBS[++i].name;
        if (!argument.empty()) line += " " + argument;
    }
    line += " [" + OptionName(ProfileOption()) + "]\n";
    return line + "       (" + PROGRAM + " --help says more)\n";
}

// Unlike the short form, this lists every row, help included. The prefix of later usage lines is 7
// spaces, the width of "usage: ". The columns 14 and 18 leave 3 spaces after the longest labels, "
// libraries" (11) and "  --profile DIR" (15); a longer label would push its text out of line.
std::string Usage() {
    std::string text;
    for (std::size_t i = 0; i < VERB_COUNT; ++i)
        text += (i == 0 ? "usage: " : "       ") + UsageOf(VERBS[i]) + "\n";
    text += "\nCommands:\n";
    for (const Verb& verb : VERBS) text += Wrapped(std::string("  ") + verb.name, 14, verb.summary);
    text += "\nOptions:\n";
    for (const Option& option : OPTIONS) text += Wrapped("  " + OptionName(option), 18, option.text);
    text += std::string("\n") + PROGRAM + " help COMMAND (or COMMAND --help) says more about one command.\n";
    text += "Exit status: 0 done, 1 a failure (named on stderr), 2 a usage error.\n";
    return text;
}

// The description is wrapped without label or indent, so its paragraphs start at the left edge. A
// verb that refuses --profile, such as replay, gets no Options section at all.
std::string VerbHelp(const Verb& verb) {
    std::string text = "usage: " + UsageOf(verb) + "\n\n";
    text += Wrapped("", 0, verb.text);
    if (verb.profile_refusal == nullptr) {
        text += "\nOptions:\n";
        text += Wrapped("  " + OptionName(ProfileOption()), 18, ProfileOption().text);
    }
    text += std::string("\nExample: ") + PROGRAM + " " + verb.example + "\n";
    return text;
}

}  // namespace libfolders
