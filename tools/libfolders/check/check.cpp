#include "check.h"

#include <cstring>

#include "emulation/api/library_known_folders.h"
#include "expectations.h"
#include "minihost/resolver_client.h"
#include "plugin_calls.h"
#include "result_names.h"
#include "shell_view.h"
#include "text_utf8.h"

namespace libfolders {
namespace {

// On a Libraries folder of more children than twice this, the names of this many at each end are
// looked up.
constexpr size_t NAME_LOOKUPS_AT_EACH_END = 128;

// A GUID made up for this check; the shell is still asked whether it knows it.
constexpr GUID MADE_UP_FOLDER = {0x6b3c1f0e, 0x52d4, 0x4a8e, {0x9f, 0x17, 0x3c, 0x0d, 0x8e, 0x21, 0x7a, 0x55}};

// GUID texts in the lenient form: each field's width is a maximum and white space before a field
// is skipped.
constexpr char16_t LENIENT_LIBRARIES_GUID[] = u"{a302545d-deff-464b-abe8-61 c8 64 8d 93 9b}";
constexpr char16_t LENIENT_DOCUMENTS_GUID[] = u"{FDD39AD0-238F-46AF-ADB4-6C 85 48 3 69 C7}";

std::string Quoted(const std::u16string& text) { return "\"" + ToUtf8(text) + "\""; }

std::string Render(const std::vector<std::u16string>& folders) {
    if (folders.empty()) return "no folders";
    std::string text = std::to_string(folders.size()) + (folders.size() == 1 ? " folder" : " folders");
    for (size_t i = 0; i < folders.size(); ++i) text += (i == 0 ? " " : ", ") + Quoted(folders[i]);
    return text;
}

std::string Render(const Listing& listing) {
    if (listing.failed_step.empty()) return Render(listing.folders);
    std::string text = listing.failed_step + " " + CodeText(listing.result);
    if (!listing.folders.empty()) text += " after " + Render(listing.folders);
    return text;
}

bool Same(const Listing& a, const Listing& b) {
    return a.folders == b.folders && a.failed_step == b.failed_step && a.result == b.result;
}

std::string RenderList(bool found, const ITEMIDLIST* id_list) {
    if (!found) return CodeText(ERR_NOT_FOUND);
    if (id_list == nullptr) return "0 and no list";
    const std::u16string name = AbsoluteName(id_list);
    return name.empty() ? "0 and a list the shell cannot name" : "0 and the list of " + Quoted(name);
}

std::string Render(const Names& names) {
    if (names.result < 0) return CodeText(names.result);
    return Quoted(names.parsing) + ", " + Quoted(names.display);
}

// The input as given and in other letter cases (A to Z only), each once.
std::vector<std::u16string> CaseForms(const std::u16string& text, bool lower_too) {
    std::vector<std::u16string> forms = {text};
    for (const std::u16string& form : {AsciiCase(text, true), AsciiCase(text, false)}) {
        if (forms.size() == (lower_too ? 3u : 2u)) break;
        bool seen = false;
        for (const std::u16string& earlier : forms) seen = seen || earlier == form;
        if (!seen) forms.push_back(form);
    }
    return forms;
}

class Checker {
public:
    Checker(minihost::Host& host, minihost::ResolverClient& resolver, const ShellView& view, CheckReport& report)
        : host_(host), resolver_(resolver), view_(view), expect_(view), report_(report) {}

    void List(const std::u16string& input, const std::string& label) {
        const Listing got = ListThrough(host_, input);
        const Listing want = expect_.List(input);
        report_.Line(Same(got, want), "list " + label, Render(got), Render(want));
    }
    void List(const std::u16string& input) { List(input, ToUtf8(input)); }

    void LookupByName(const std::u16string& name, const std::string& label) {
        const Lookup got = LookupThrough(resolver_, name);
        const ExpectedList want = expect_.LookupByName(name);
        const bool found = got.result == 0;
        const bool same = got.result == (want.found ? 0 : ERR_NOT_FOUND) &&
                          (!found || (got.id_list && ILIsEqual(got.id_list.Get(), want.id_list)));
        report_.Line(same, "LookupByName " + label, RenderList(found, got.id_list.Get()),
                     RenderList(want.found, want.id_list));
    }
    void LookupByName(const std::u16string& name) { LookupByName(name, ToUtf8(name)); }

    void LookupByIdList(const ITEMIDLIST* id_list, const std::string& label) {
        const Names got = NamesThrough(resolver_, id_list);
        const Names want = expect_.LookupByIdList(id_list);
        const bool same = got.result == want.result && got.parsing == want.parsing && got.display == want.display;
        report_.Line(same, "LookupByIdList of " + label, Render(got), Render(want));
    }

    // A library, or any other child, by its parsing name in several letter cases, by the known
    // folder the manager names for it, and by its IDList.
    // by_name: whether the names are looked up too (each lookup walks the whole Libraries folder).
    void Child(const ShellChild& child, bool by_name) {
        if (!child.facts.names_known) {
            report_.Note("a child of the Libraries folder that the shell cannot name is left out");
            return;
        }
        const std::u16string& name = child.facts.parsing;
        Explain(child.facts);
        for (const std::u16string& form : CaseForms(name, true)) List(form);
        if (by_name)
            for (const std::u16string& form : CaseForms(name, false)) LookupByName(form);
        // The name a user sees is no name to look a library up by, unless it is some child's parsing name.
        const std::u16string& display = child.facts.display;
        if (by_name && !display.empty() && AsciiCase(display, false) != AsciiCase(name, false))
            LookupByName(display, ToUtf8(display) + " (the display name of " + ToUtf8(name) + ")");
        if (child.has_known_folder) {
            const std::string guid = GuidText(child.known_folder);
            const std::string label = guid + " (the known folder of " + ToUtf8(name) + ")";
            const Listing got = ListThrough(host_, FromUtf8(guid));
            const Listing want = expect_.ListOf(child);
            report_.Line(Same(got, want), "list " + label, Render(got), Render(want));
            const Lookup found = LookupThrough(resolver_, FromUtf8(guid));
            report_.Line(found.result == 0 && found.id_list && ILIsEqual(found.id_list.Get(), child.id_list.Get()),
                         "LookupByName " + label, RenderList(found.result == 0, found.id_list.Get()),
                         RenderList(true, child.id_list.Get()));
        }
        LookupByIdList(child.id_list.Get(), "the shell's list of " + ToUtf8(name));
    }

    // Why a child gives fewer folders than its file names: it is no library the shell can load,
    // a library with none, or one whose locations the shell left out (unreachable, or no storage).
    void Explain(const ItemFacts& facts) {
        const std::string name = ToUtf8(facts.parsing);
        if (!facts.is_library) {
            report_.Note(name + " cannot be loaded as a library (SHLoadLibraryFromItem " + HexCode(facts.load_result) +
                         "): no folders are expected of it");
            return;
        }
        if (facts.folders.empty() && facts.other_items.empty() && facts.every_location)
            report_.Note(name + " is a library with no folders");
        if (!facts.other_items.empty()) {
            std::string items;
            for (const std::u16string& item : facts.other_items) items += (items.empty() ? "" : ", ") + Quoted(item);
            report_.Note(name + " holds " + items + ", which GetFolders(LFF_ALLITEMS) gives and LFF_STORAGEITEMS does "
                         "not: a virtual folder (such as Computer or Network) is no storage folder, and no library "
                         "path is listed for it");
        }
        if (!facts.every_location)
            report_.Note("the shell did not return every location of " + name +
                         " (GetFolders answered S_FALSE: a folder missing or offline)");
    }

    // A library file outside the Libraries folder: named from its list like any library; its name
    // leads to the Libraries folder's library of that name, if there is one, not back to the file.
    void LibraryFileElsewhere(const ShellChild& file, const std::string& where) {
        const std::string label = where + "\\" + ToUtf8(file.facts.parsing);
        report_.Note("a library file outside the Libraries folder: " + label);
        LookupByIdList(file.id_list.Get(), "the shell's list of " + label);
        if (file.facts.names_known)
            LookupByName(file.facts.parsing, ToUtf8(file.facts.parsing) + " (the name of " + label + ")");
    }

    // The Libraries folder: every library, however its GUID is written; and its own names.
    void LibrariesFolder() {
        const std::u16string guid = LIBRARIES_GUID_TEXT;
        List(guid);
        List(AsciiCase(guid, false));
        List(guid + u" and more", ToUtf8(guid) + " followed by more text");
        List(LIST_DEFAULT_INPUT, "with no name");
        List(LENIENT_LIBRARIES_GUID, ToUtf8(LENIENT_LIBRARIES_GUID) + " (white space between fields)");
        LookupByName(guid);
        LookupByName(AsciiCase(guid, false));
        LookupByName(guid + u" and more", ToUtf8(guid) + " followed by more text");
        LookupByName(LENIENT_LIBRARIES_GUID, ToUtf8(LENIENT_LIBRARIES_GUID) + " (white space between fields)");
        if (view_.has_libraries_folder) LookupByIdList(view_.libraries.Get(), "the shell's Libraries folder");
    }

    // Inputs that name no library, or a known folder that is none, or nothing the shell has.
    void Others() {
        std::u16string absent = NO_LIBRARY_NAME;
        while (ChildNamed(view_, absent) != nullptr) absent = u"x" + absent;
        List(absent);
        LookupByName(absent);

        const std::u16string documents = FromUtf8(GuidText(FOLDERID_Documents));
        List(documents, ToUtf8(documents) + " (Documents, a known folder that is no library)");
        LookupByName(documents, ToUtf8(documents) + " (Documents)");
        // Shorter than 38 units: a name for the enumerator, still a GUID for the resolver.
        List(LENIENT_DOCUMENTS_GUID, ToUtf8(LENIENT_DOCUMENTS_GUID) + " (Documents, with fewer digits)");
        LookupByName(LENIENT_DOCUMENTS_GUID, ToUtf8(LENIENT_DOCUMENTS_GUID) + " (Documents, with fewer digits)");
        const IdList documents_list = KnownFolderIdList(FOLDERID_Documents);
        if (documents_list) LookupByIdList(documents_list.Get(), "the shell's Documents folder");

        // The standard libraries' known folders that no child stands for (those of Windows 10 too,
        // which older systems do not know): what the shell has for them. The recorder asks the same.
        for (const emu::LibraryKnownFolder& library : emu::kLibraryKnownFolders) {
            const GUID* id = library.id;
            bool covered = false;
            for (const ShellChild& child : view_.children)
                covered = covered ||
                          (child.has_known_folder && std::memcmp(&child.known_folder, id, sizeof *id) == 0);
            if (covered) continue;
            const std::u16string guid = FromUtf8(GuidText(*id));
            const std::string label = ToUtf8(guid) + " (a standard library's known folder)";
            List(guid, label);
            LookupByName(guid, label);
        }

        const std::u16string made_up = FromUtf8(GuidText(MADE_UP_FOLDER));
        const char* known =
            KnownFolderIdList(MADE_UP_FOLDER) ? "a made-up GUID" : "a GUID the shell has no folder for";
        List(made_up, ToUtf8(made_up) + " (" + known + ")");
        LookupByName(made_up, ToUtf8(made_up) + " (" + known + ")");

        const std::u16string long_name = std::u16string(289, u'n') + u".library-ms";
        const std::string long_label = "a name of " + std::to_string(long_name.size()) + " characters";
        List(long_name, long_label);
        LookupByName(long_name, long_label);
    }

private:
    minihost::Host& host_;
    minihost::ResolverClient& resolver_;
    const ShellView& view_;
    Expectations expect_;
    CheckReport& report_;
};

// The one message the plug-in may write on a sound host: that the manager could not be created.
bool ExpectedMessage(const ShellView& view, const std::string& text) {
    const std::string prefix = minihost::answers::MSG_MANAGER_FAILED_PREFIX;
    return view.manager_failed && text.compare(0, prefix.size(), prefix) == 0;
}

void Books(minihost::Host& host, const ShellView& view, CheckReport& report) {
    const minihost::HeapBooks books = host.GetHeap().Books();
    report.Line(books.live_blocks == 0 && books.bad_frees == 0, "host heap: every block given back",
                std::to_string(books.live_blocks) + " blocks held, " + std::to_string(books.bad_frees) + " bad frees",
                "none", "expected");
    report.Line(host.LiveStrings() == 0, "host strings: every child string closed",
                std::to_string(host.LiveStrings()) + " open", "none", "expected");
    const std::vector<minihost::ProtocolFault> faults = host.ProtocolFaults();
    for (const minihost::ProtocolFault& fault : faults) report.Note("protocol fault: " + minihost::Describe(fault));
    report.Line(faults.empty(), "host protocol: every call as the interface fixes it",
                std::to_string(faults.size()) + " faults", "none", "expected");
    host.ClearProtocolFaults();
    size_t unexpected = 0;
    for (const minihost::TraceRecord& trace : host.Traces().Records()) {
        report.Note("diagnostic: " + trace.text);
        unexpected += ExpectedMessage(view, trace.text) ? 0 : 1;
    }
    report.Line(unexpected == 0, "diagnostics: no failure reported but a missing manager",
                std::to_string(unexpected) + " other messages", "none", "expected");
}

void DescribeMachine(const ShellView& view, CheckReport& report) {
    if (!view.supported)
        report.Note("libraries need Windows 7 or later and the known-folder manager, which this system lacks: "
                    "every enumerator must answer ERR_NOT_SUPPORTED");
    if (!view.has_libraries_folder) {
        report.Note("this machine has no Libraries folder (Windows before 7, or Wine): the checks expect the "
                    "answers for that case");
        return;
    }
    size_t libraries = 0;
    for (const ShellChild& child : view.children) libraries += child.facts.is_library ? 1 : 0;
    report.Note("the Libraries folder holds " + std::to_string(view.children.size()) + " items, " +
                std::to_string(libraries) + " of them libraries");
}

// Everything asked of the plug-in, with one resolver for the lookups.
void CheckThePlugin(minihost::Host& host, const ShellView& view, CheckReport& report) {
    if (host.InterfaceRegistrations().empty() || host.CreatorRegistrations().empty()) {
        report.Line(false, "the registrations", "the class or the creator missing", "both", "expected");
        return;
    }
    minihost::ResolverClient resolver(host, host.CreatorRegistrations().back());
    const bool made = resolver.Create();
    if (!report.Line(made, "the creator", made ? "a LibraryResolver" : "nothing", "a LibraryResolver", "expected"))
        return;
    const int32_t manager = resolver.EnsureManager();
    const int32_t want = view.supported ? 0 : ERR_NOT_SUPPORTED;
    report.Line(manager == want, "EnsureManager", manager == 0 ? "0" : CodeText(manager),
                want == 0 ? "0" : CodeText(want));

    Checker checker(host, resolver, view, report);
    // LookupByName walks every child of the Libraries folder, so looking up each child's names would
    // make the check grow with the square of the libraries: on a large folder only the first and
    // the last children's names are looked up (the walk's start and end, where its edges are).
    const size_t count = view.children.size();
    const bool every_name = count <= 2 * NAME_LOOKUPS_AT_EACH_END;
    if (!every_name)
        report.Note("the Libraries folder holds " + std::to_string(count) + " children: the names of the first " +
                    std::to_string(NAME_LOOKUPS_AT_EACH_END) + " and the last " +
                    std::to_string(NAME_LOOKUPS_AT_EACH_END) +
                    " are looked up, each lookup being a walk of them all; every child is listed");
    for (size_t i = 0; i < count; ++i)
        checker.Child(view.children[i],
                      every_name || i < NAME_LOOKUPS_AT_EACH_END || i >= count - NAME_LOOKUPS_AT_EACH_END);
    for (const ShellChild& file : view.desktop_libraries) checker.LibraryFileElsewhere(file, "Desktop");
    checker.LibrariesFolder();
    checker.Others();
}

}  // namespace

void RunChecks(minihost::Host& host, CheckReport& report) {
    ComScope com;
    ShellView view;
    ReadShell(&view);
    DescribeMachine(view, report);
    CheckThePlugin(host, view, report);
    // After the resolver is gone: its memory and its texts are in the books too.
    Books(host, view, report);
}

}  // namespace libfolders
