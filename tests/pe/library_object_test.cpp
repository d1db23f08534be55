// The plug-in's path through a shell library object, on a shell that has none (Wine): the test
// registers its own library object in the process, so that the plug-in's SHLoadLibraryFromItem
// lands there, and hands out real folder items of its own. Then the enumerator and the resolver
// are driven through the mini host, and what they handed out and what they asked of the library
// are held against what a reader of a library must do.
#include <windows.h>
#include <shlobj.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "check.h"
#include "fake_shell_library.h"
#include "libfolders/check/owned.h"
#include "libfolders/check/plugin_calls.h"
#include "minihost/host.h"
#include "minihost/objptr_client.h"
#include "minihost/resolver_client.h"
#include "support/result_codes.h"

namespace {

using namespace testing_support;
using libfolders::Com;
using libfolders::IdList;
using libfolders::TaskText;

const char16_t DOCUMENTS_GUID[] = u"{FDD39AD0-238F-46AF-ADB4-6C85480369C7}";

const WCHAR* Wide(const std::u16string& text) { return reinterpret_cast<const WCHAR*>(text.c_str()); }

std::u16string NameOf(IShellItem* item, SIGDN kind) {
    TaskText name;
    if (FAILED(item->GetDisplayName(kind, name.Out())) || !name) return u"";
    return reinterpret_cast<const char16_t*>(name.Get());
}

std::string Utf8(const std::u16string& text) {
    char buffer[1024];
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, Wide(text), -1, buffer, sizeof buffer, nullptr, nullptr);
    return bytes > 0 ? buffer : "?";
}

ULONG ReferencesOf(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

void PrintAll(const char* title, const std::vector<std::string>& lines) {
    std::printf("  %s:\n", title);
    for (const std::string& line : lines) std::printf("    %s\n", line.c_str());
}

void PrintAll(const char* title, const std::vector<std::u16string>& texts) {
    std::printf("  %s:\n", title);
    for (const std::u16string& text : texts) std::printf("    \"%s\"\n", Utf8(text).c_str());
}

// Folders the test makes for the library to list: in an order no sorting gives, one with
// letters outside ASCII (and one outside the 16-bit plane).
struct LibraryLocations {
    std::u16string base;
    std::vector<std::u16string> paths;  // as made
    std::vector<Com<IShellItem>> items;
    std::vector<IShellItem*> borrowed;    // the same items, for the fake's array
    std::vector<std::u16string> editing;  // SIGDN_DESKTOPABSOLUTEEDITING, as the shell gives it

    bool Make() {
        WCHAR temp[MAX_PATH];
        if (GetTempPathW(MAX_PATH, temp) == 0) return false;
        base = reinterpret_cast<const char16_t*>(temp);
        for (const char digit : "library-object-" + std::to_string(GetCurrentProcessId())) base += digit;
        base += u'\\';
        CreateDirectoryW(Wide(base), nullptr);
        for (const char16_t* leaf : {u"Zulu", u"\u00C4rger \u00FCber \u03A9 \U0001D11E", u"alpha"}) {
            paths.push_back(base + leaf);
            if (!CreateDirectoryW(Wide(paths.back()), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
            Com<IShellItem> item;
            if (FAILED(SHCreateItemFromParsingName(Wide(paths.back()), nullptr, IID_IShellItem, item.OutVoid())))
                return false;
            editing.push_back(NameOf(item.Get(), SIGDN_DESKTOPABSOLUTEEDITING));
            borrowed.push_back(item.Get());
            items.push_back(std::move(item));
        }
        return true;
    }
    ~LibraryLocations() {
        items.clear();
        for (const std::u16string& path : paths) RemoveDirectoryW(Wide(path));
        if (!base.empty()) RemoveDirectoryW(Wide(base));
    }
};

// The names of the Documents known folder as the shell gives them, the item the plug-in makes
// from the GUID text and hands to the library.
struct DocumentsFolder {
    IdList id_list;
    std::u16string absolute_parsing;  // how the fake books the item it was given
    std::u16string relative_parsing;  // SIGDN_PARENTRELATIVEPARSING
    std::u16string display;           // SIGDN_NORMALDISPLAY

    bool Read() {
        if (FAILED(SHGetKnownFolderIDList(FOLDERID_Documents, 0, nullptr, id_list.Out()))) return false;
        Com<IShellItem> item;
        if (FAILED(SHCreateItemFromIDList(id_list.Get(), IID_IShellItem, item.OutVoid()))) return false;
        absolute_parsing = NameOf(item.Get(), SIGDN_DESKTOPABSOLUTEPARSING);
        relative_parsing = NameOf(item.Get(), SIGDN_PARENTRELATIVEPARSING);
        display = NameOf(item.Get(), SIGDN_NORMALDISPLAY);
        return !absolute_parsing.empty() && !relative_parsing.empty() && !display.empty();
    }
};

void CheckBook(const pe_check::LibraryBook& book, const std::vector<std::string>& expected_calls,
               const DocumentsFolder& documents) {
    CHECK(book.calls == expected_calls);
    if (book.calls != expected_calls) {
        PrintAll("the library was asked", book.calls);
        PrintAll("a reader asks", expected_calls);
    }
    CHECK(book.faults.empty());
    if (!book.faults.empty()) PrintAll("faults", book.faults);
    CHECK(book.libraries_made == 1);
    CHECK(book.loaded_items == std::vector<std::u16string>{documents.absolute_parsing});
    if (book.loaded_items.size() == 1 && book.loaded_items[0] != documents.absolute_parsing)
        PrintAll("loaded", book.loaded_items);
    CHECK(book.live_objects == 0);
}

// The enumerator, given the GUID text of a known folder that opens as a library: every location
// the library lists, in its order and as the shell edits the names, then the end of the list.
void CheckEnumerator(minihost::Host& host, pe_check::LibraryBook& book, const LibraryLocations& locations,
                     const DocumentsFolder& documents) {
    book.Clear();
    minihost::ObjPtrClient enumerator(host, host.InterfaceRegistrations().back());
    CHECK(enumerator.Create() == 0);
    CHECK(enumerator.Init() == 0);
    CHECK(enumerator.SetInput(DOCUMENTS_GUID));
    CHECK(enumerator.InitDone() == 0);
    for (const std::u16string& expected : locations.editing) {
        CHECK(enumerator.Next() == 0);
        CHECK(enumerator.Output() == expected);
        if (enumerator.Output() != expected)
            PrintAll("handed out, expected", std::vector<std::u16string>{enumerator.Output(), expected});
    }
    CHECK(enumerator.Next() == ERR_END_OF_LIST);
    CHECK(enumerator.Next() == ERR_END_OF_LIST);

    const std::vector<std::string> reader = {"LoadLibraryFromItem STGM_READ",
                                             "GetFolders LFF_STORAGEITEMS IShellItemArray", "GetCount",
                                             "GetItemAt 0", "GetItemAt 1", "GetItemAt 2"};
    CheckBook(book, reader, documents);

    // The walk starts over from what InitDone collected: the library is not asked again.
    CHECK(enumerator.Reset() == 0);
    CHECK(enumerator.Next() == 0 && enumerator.Output() == locations.editing[0]);
    CHECK(book.calls.size() == reader.size());
    CHECK(enumerator.Close() == 0);
    CHECK(enumerator.Destroy() == 0);
}

// The resolver's LookupByIdList of that folder's list: it opens as a library, so both names come
// from the item, and nothing but the load is asked of the library.
void CheckResolver(minihost::Host& host, pe_check::LibraryBook& book, const DocumentsFolder& documents) {
    minihost::ResolverClient resolver(host, host.CreatorRegistrations().back());
    CHECK(resolver.Create());
    CHECK(resolver.EnsureManager() == 0);
    const libfolders::Lookup lookup = libfolders::LookupThrough(resolver, DOCUMENTS_GUID);
    CHECK(lookup.result == 0);
    CHECK(lookup.id_list && ILIsEqual(lookup.id_list.Get(), documents.id_list.Get()));

    book.Clear();
    const libfolders::Names names = libfolders::NamesThrough(resolver, documents.id_list.Get());
    CHECK(names.result == 0);
    CHECK(names.parsing == documents.relative_parsing);
    CHECK(names.display == documents.display);
    if (names.parsing != documents.relative_parsing || names.display != documents.display)
        PrintAll("names given", std::vector<std::u16string>{names.parsing, names.display});
    CheckBook(book, {"LoadLibraryFromItem STGM_READ"}, documents);
    CHECK(resolver.Dispose() == 0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dll = argc > 1 ? argv[1] : "shell_libraries.dll";
    // The plug-in joins this thread's apartment, where the library class is registered.
    CHECK(CoInitialize(nullptr) == S_OK);
    {
        LibraryLocations locations;
        DocumentsFolder documents;
        CHECK(locations.Make());
        CHECK(documents.Read());
        CHECK(locations.editing == locations.paths);  // a file-system folder is edited as its path
        if (locations.editing != locations.paths) PrintAll("the shell edits the folders as", locations.editing);

        minihost::Host host;
        minihost::ImageEntryFn entry = pe_check::FindEntry(dll);
        if (entry == nullptr || locations.items.size() != 3) return pe_check::Finish();
        int32_t result = -1;
        CHECK(host.Load(entry, &result) == 1 && result == 0);

        pe_check::LibraryBook book;
        pe_check::FakeLibraryFactory factory(&book, locations.borrowed);
        DWORD cookie = 0;
        CHECK(CoRegisterClassObject(CLSID_ShellLibrary, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &cookie) == S_OK);
        CheckEnumerator(host, book, locations, documents);
        CheckResolver(host, book, documents);
        CHECK(CoRevokeClassObject(cookie) == S_OK);
        CHECK(factory.References() == 0);
        for (const Com<IShellItem>& item : locations.items) CHECK(ReferencesOf(item.Get()) == 1);

        const minihost::HeapBooks books = host.GetHeap().Books();
        CHECK(books.live_blocks == 0 && books.bad_frees == 0);
        CHECK(host.LiveStrings() == 0);
        CHECK(host.Traces().Count() == 0);
        pe_check::CheckNoProtocolFault(host);
    }
    CoUninitialize();
    return pe_check::Finish();
}
