#include "expectations.h"

#include <cstdio>
#include <cstring>

#include "result_names.h"
#include "text_utf8.h"

namespace libfolders {
namespace {

char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualAsciiFolded(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

bool IsLibrariesFolderId(const GUID& id) { return std::memcmp(&id, &FOLDERID_UsersLibraries, sizeof id) == 0; }

Listing Folders(std::vector<std::u16string> folders) {
    Listing listing;
    listing.folders = std::move(folders);
    return listing;
}

Listing InitDoneFails(int32_t result) {
    Listing listing;
    listing.failed_step = "InitDone";
    listing.result = result;
    return listing;
}

// A library gives its folders; an item that is no library gives none.
Listing FoldersOf(const ItemFacts& facts) {
    return Folders(facts.is_library ? facts.folders : std::vector<std::u16string>());
}

}  // namespace

bool ReadsAsGuid(const std::u16string& text, GUID* id) {
    unsigned long data1 = 0;
    unsigned short data2 = 0, data3 = 0, word = 0, bytes[6] = {};
    const int fields = swscanf_s(reinterpret_cast<const WCHAR*>(text.c_str()),
                                 W16("{%08x-%04hx-%04hx-%04hx-%02hx%02hx%02hx%02hx%02hx%02hx}"), &data1, &data2,
                                 &data3, &word, &bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4], &bytes[5]);
    if (fields != 10) return false;
    id->Data1 = data1;
    id->Data2 = data2;
    id->Data3 = data3;
    id->Data4[0] = static_cast<unsigned char>(word >> 8);
    id->Data4[1] = static_cast<unsigned char>(word & 0xFF);
    for (int i = 0; i < 6; ++i) id->Data4[2 + i] = static_cast<unsigned char>(bytes[i] & 0xFF);
    return true;
}

std::string GuidText(const GUID& id) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

const ShellChild* ChildNamed(const ShellView& view, const std::u16string& name) {
    for (const ShellChild& child : view.children)
        if (child.facts.names_known && EqualAsciiFolded(child.facts.parsing, name)) return &child;
    return nullptr;
}

Expectations::Expectations(const ShellView& view) : view_(view) {
    for (const ShellChild& child : view.children)
        if (child.facts.names_known) by_name_.emplace(AsciiCase(child.facts.parsing, false), &child);
}

const ShellChild* Expectations::Child(const std::u16string& name) const {
    if (!view_.has_libraries_folder) return nullptr;
    const auto found = by_name_.find(AsciiCase(name, false));
    return found == by_name_.end() ? nullptr : found->second;
}

// No manager: nothing is collected. The Libraries folder's GUID, whatever follows it: every
// library. A 38-unit GUID text: that known folder, and nothing when the shell has none. Any other
// text: the child of that name.
Listing Expectations::List(const std::u16string& input) const {
    if (!view_.supported) return InitDoneFails(ERR_NOT_SUPPORTED);
    const std::u16string text = input.substr(0, INPUT_UNITS);
    GUID id;
    const bool guid = ReadsAsGuid(text, &id);
    if (guid && IsLibrariesFolderId(id)) return Folders(view_.AllFolders());
    if (guid && text.size() == 38) {
        const ItemFacts facts = FactsOfKnownFolder(id);
        return facts.exists ? FoldersOf(facts) : InitDoneFails(ERR_OPERATION_FAILED);
    }
    const ShellChild* child = Child(text);
    return child != nullptr ? FoldersOf(child->facts) : InitDoneFails(ERR_OPERATION_FAILED);
}

Listing Expectations::ListOf(const ShellChild& child) const {
    return view_.supported ? FoldersOf(child.facts) : InitDoneFails(ERR_NOT_SUPPORTED);
}

// Any text that reads as a GUID: that known folder's list, found or not, with no name search.
// Any other: the child of that name.
ExpectedList Expectations::LookupByName(const std::u16string& name) const {
    ExpectedList expected;
    GUID id;
    if (ReadsAsGuid(name, &id)) {
        expected.owned = KnownFolderIdList(id);
        expected.id_list = expected.owned.Get();
    } else if (const ShellChild* child = Child(name)) {
        expected.id_list = child->id_list.Get();
    }
    expected.found = expected.id_list != nullptr;
    return expected;
}

// A library: its own names. The Libraries folder, where the manager can tell it: the GUID text and
// its display name. Anything else: not found.
Names Expectations::LookupByIdList(const ITEMIDLIST* id_list) const {
    Names names;
    names.result = ERR_NOT_FOUND;
    const ItemFacts facts = FactsOfIdList(id_list);
    if (facts.is_library && facts.names_known) {
        names.result = 0;
        names.parsing = facts.parsing;
        names.display = facts.display;
    } else if (!facts.is_library && view_.supported && view_.has_libraries_folder &&
               ILIsEqual(id_list, view_.libraries.Get()) && facts.names_known) {
        names.result = 0;
        names.parsing = LIBRARIES_GUID_TEXT;
        names.display = facts.display;
    }
    return names;
}

}  // namespace libfolders
