// libfolders: a command-line host for the plug-in. It makes the load call and drives the
// plug-in's objects through the registered tables, exactly as the host framework does.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "minihost/host.h"
#include "minihost/objptr_client.h"
#include "minihost/resolver_client.h"
#include "platform.h"
#include "result_names.h"
#include "text_utf8.h"

namespace {

constexpr int32_t END_OF_LIST = static_cast<int32_t>(0x80000056u);
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// The Libraries folder's own GUID: as the enumerator's input it selects every library.
const char ALL_LIBRARIES[] = "{A302545D-DEFF-464b-ABE8-61C8648D939B}";

const char USAGE[] =
    "usage: libfolders list [NAME|GUID] [--profile DIR]\n"
    "       libfolders lookup NAME|GUID [--profile DIR]\n"
    "       libfolders libraries [--profile DIR]\n"
    "\n"
    "  list NAME|GUID   prints the folders of one library, one path a line, in the plug-in's\n"
    "                   order. NAME is a library's parsing name (such as Documents.library-ms),\n"
    "                   GUID a known folder's GUID in registry form; the Libraries folder's GUID\n"
    "                   {A302545D-DEFF-464b-ABE8-61C8648D939B}, or no argument, selects all\n"
    "                   libraries.\n"
    "  lookup NAME|GUID finds the item identifier list of a library or known folder through\n"
    "                   a LibraryResolver and names it again: its parsing name and its\n"
    "                   display name, separated by a tab.\n"
    "  libraries        walks the Libraries folder through the shell and names each child\n"
    "                   through the resolver: parsing name, tab, display name, a line each.\n"
    "  --profile DIR    (emulated shell only) the libraries are the .library-ms files of DIR\n"
    "                   instead of the built-in profile.\n"
    "  --help           this text.\n"
    "  --version        the version number.\n";

int Fail(const char* step, int32_t code) {
    std::fprintf(stderr, "libfolders: %s failed: 0x%08X %s: %s\n", step, static_cast<unsigned>(code),
                 ResultName(code).c_str(), ResultSentence(code).c_str());
    return EXIT_FAILED;
}

int Usage(const char* problem) {
    if (problem != nullptr) std::fprintf(stderr, "libfolders: %s\n\n", problem);
    std::fputs(USAGE, problem != nullptr ? stderr : stdout);
    return problem != nullptr ? EXIT_USAGE : 0;
}

int List(minihost::Host& host, const std::string& name) {
    minihost::ObjPtrClient enumerator(host, host.InterfaceRegistrations().back());
    int32_t result = enumerator.Create();
    if (result < 0) return Fail("construction", result);
    if ((result = enumerator.Init()) < 0) return Fail("Init", result);
    enumerator.SetInput(FromUtf8(name));
    if ((result = enumerator.InitDone()) < 0) {
        enumerator.Close();
        return Fail("InitDone", result);
    }
    const std::vector<std::u16string> paths = enumerator.NextAll(&result);
    for (const std::u16string& path : paths) std::printf("%s\n", ToUtf8(path).c_str());
    enumerator.Close();
    if (result != END_OF_LIST) return Fail("Next", result);
    return 0;
}

// The resolver's names for an IDList, or the failing result.
int32_t Name(minihost::ResolverClient& resolver, const void* id_list, std::string* line) {
    minihost::TextRecord parsing = {}, display = {};
    const int32_t result = resolver.LookupByIdList(id_list, &parsing, &display);
    if (result >= 0) {
        *line = ToUtf8(minihost::ResolverClient::TextOf(parsing)) + "\t" +
                ToUtf8(minihost::ResolverClient::TextOf(display));
    }
    resolver.FreeText(&parsing);
    resolver.FreeText(&display);
    return result;
}

int Lookup(minihost::Host& host, const std::string& name) {
    minihost::ResolverClient resolver(host, host.CreatorRegistrations().back());
    if (!resolver.Create()) {
        std::fprintf(stderr, "libfolders: the creator made no LibraryResolver\n");
        return EXIT_FAILED;
    }
    void* id_list = nullptr;
    int32_t result = resolver.LookupByName(FromUtf8(name), &id_list);
    if (result < 0) return Fail("LookupByName", result);
    std::string line;
    result = Name(resolver, id_list, &line);
    FreeIdList(id_list);
    if (result < 0) return Fail("LookupByIdList", result);
    std::printf("%s\n", line.c_str());
    return 0;
}

int Libraries(minihost::Host& host) {
    minihost::ResolverClient resolver(host, host.CreatorRegistrations().back());
    if (!resolver.Create()) {
        std::fprintf(stderr, "libfolders: the creator made no LibraryResolver\n");
        return EXIT_FAILED;
    }
    std::vector<void*> children;
    std::string error;
    if (!ListLibrariesFolder(&children, &error)) {
        std::fprintf(stderr, "libfolders: %s\n", error.c_str());
        return EXIT_FAILED;
    }
    int status = 0;
    for (void* child : children) {
        std::string line;
        const int32_t result = Name(resolver, child, &line);
        FreeIdList(child);
        if (result < 0) {
            status = Fail("LookupByIdList", result);
        } else {
            std::printf("%s\n", line.c_str());
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string profile;
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") return Usage(nullptr);
        if (args[i] == "--version") {
            std::printf("libfolders %s\n", PLUGIN_VERSION_TEXT);
            return 0;
        }
        if (args[i] == "--profile") {
            if (i + 1 >= args.size()) return Usage("--profile needs a directory");
            profile = args[++i];
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty()) return Usage("no command given");
    const std::string command = words[0];
    if (command != "list" && command != "lookup" && command != "libraries")
        return Usage(("unknown command: " + command).c_str());
    if (command == "list" && words.size() == 1) words.push_back(ALL_LIBRARIES);
    if (command == "libraries" ? words.size() != 1 : words.size() != 2)
        return Usage(command == "libraries" ? "libraries takes no argument"
                                            : (command + " takes one library name or GUID").c_str());

    std::string error;
    if (!profile.empty() && !UseProfileDirectory(profile, &error)) {
        std::fprintf(stderr, "libfolders: %s\n", error.c_str());
        return EXIT_FAILED;
    }
    minihost::Host host;
    minihost::ImageEntryFn entry = FindEntry(argv[0], &error);
    if (entry == nullptr) {
        std::fprintf(stderr, "libfolders: %s\n", error.c_str());
        return EXIT_FAILED;
    }
    int32_t registration = 0;
    if (host.Load(entry, &registration) != 1) return Fail("the class registration", registration);
    if (command == "list") return List(host, words[1]);
    // The tool's own shell calls need COM on this thread, as a host component's would.
    ComScope com;
    if (command == "lookup") return Lookup(host, words[1]);
    return Libraries(host);
}
