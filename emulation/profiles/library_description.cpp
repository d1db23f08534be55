// Reading .library-ms files (library description XML) into profiles. Library files come from
// anywhere (mailed, on shares), so the reader takes no document type definition at all (Windows'
// lightweight XML reader prohibits one by default): no entity of a file's own is ever expanded, and
// nothing outside the file is fetched. Its bounds are kMostLibraryFileBytes, libxml2's element depth
// (256) and kMostLocationUnits (emulation/choices.txt).
#include "emu_profile.h"

#include "location_forms.h"
#include "text/text.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace emu {
namespace {

// Turns the text of a library description into a Library: libxml2 parses it, the root element is
// checked, and the name and folder locations are copied out of the tree. ReadLibraryDescription
// drives this, going down level by level through Children, which lets only elements of this
// namespace through, and passing each location text to FolderOf. A failure comes back as a Library
// with valid false and a sentence in problem, its file name and content still filled in. The smart
// pointers own what libxml2 allocates, so early returns free it too.
const char kLibraryNamespace[] = "http://schemas.microsoft.com/windows/2009/library";

struct ContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
// xmlNodeGetContent hands out a fresh copy, which the caller must release with xmlFree.
struct TextDeleter {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

// Compares the namespace's URI and not its prefix, so x:url and url match alike when both are
// bound to it. The type is tested first because text and comment nodes lie among the elements.
bool IsElement(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0 &&
           node->ns != nullptr && std::strcmp(reinterpret_cast<const char*>(node->ns->href), kLibraryNamespace) == 0;
}

// Why the root element is no library description: its name, or the namespace it is in. Windows reads
// only <libraryDescription> of the library namespace (xmlns="..." on the root, as Windows writes it).
std::string RootProblem(const xmlNode* root) {
    const std::string name = reinterpret_cast<const char*>(root->name);
    if (name != "libraryDescription") return "the root element is <" + name + ">, not <libraryDescription>";
    const std::string found = root->ns == nullptr ? "no namespace"
                                                  : "the namespace " + std::string(reinterpret_cast<const char*>(root->ns->href));
    return "the root element <libraryDescription> is in " + found + ", not in " + kLibraryNamespace +
           " (the root needs xmlns=\"" + kLibraryNamespace + "\")";
}

std::vector<const xmlNode*> Children(const xmlNode* parent, const char* name) {
    std::vector<const xmlNode*> found;
    // Direct children only, in document order; deeper elements of the same name are not found.
    for (const xmlNode* child = parent->children; child != nullptr; child = child->next)
        if (IsElement(child, name)) found.push_back(child);
    return found;
}

std::u16string Trimmed(const std::u16string& text) {
    auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    std::size_t first = 0, last = text.size();
    while (first < last && space(text[first])) ++first;
    while (last > first && space(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// What a location text names, as far as the text alone tells: file and web urls become the paths
// they stand for; knownfolder:, shell: and other urls stay as written for the namespace to resolve;
// a text that is no path and no url is a storage folder without a path.
LibraryFolder FolderOf(const std::u16string& url) {
    std::u16string path;
    if (detail::PathOfFileUrl(url, &path) || detail::PathOfWebUrl(url, &path))
        return LibraryFolder{path, FolderKind::FileSystem};
    const bool share = url.size() >= 2 && url[0] == u'\\' && url[1] == u'\\';
    // A file url that named no drive or share still has a scheme, so it becomes FileSystem here
    // with its text unchanged. "Fotos" has no drive, share or scheme and becomes Storage.
    const bool file_system = detail::StartsWithDrive(url) || share || detail::HasUrlScheme(url);
    return LibraryFolder{url, file_system ? FolderKind::FileSystem : FolderKind::Storage};
}

// Called at "<!DOCTYPE", before any declaration of it is read: the parse stops there.
void RefuseDocumentType(void* parser, const xmlChar*, const xmlChar*, const xmlChar*) {
    xmlParserCtxt* context = static_cast<xmlParserCtxt*>(parser);
    *static_cast<int*>(context->_private) = context->input != nullptr ? context->input->line : 0;
    xmlStopParser(context);
}

// The text of an element, trimmed; false when it is longer than any location or name can be.
bool ElementText(const xmlNode* element, std::u16string* text, std::string* problem) {
    std::unique_ptr<xmlChar, TextDeleter> content(xmlNodeGetContent(element));
    text->clear();
    if (!content) return true;
    *text = Trimmed(detail::Utf8ToUtf16(reinterpret_cast<const char*>(content.get())));
    if (text->size() <= kMostLocationUnits) return true;
    *problem = "line " + std::to_string(xmlGetLineNo(element)) + ": the <" +
               reinterpret_cast<const char*>(element->name) + "> text is " + std::to_string(text->size()) +
               " characters long, more than the " + std::to_string(kMostLocationUnits) + " of the longest path";
    return false;
}

// The parser's own words for why a text is no XML document, with the line they concern.
std::string ParserReason(const xmlError* error, bool empty) {
    if (empty) return "the file is empty";
    if (error == nullptr || error->message == nullptr) return "the parser gave no reason";
    std::string message = error->message;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    for (char& c : message)
        if (c == '\n') c = ' ';  // some messages add a line ("Bytes: 0xFF ..."): one line for every reason
    return "line " + std::to_string(error->line) + ": " + message;
}

}  // namespace

Library ReadLibraryDescription(const std::u16string& file_name, const std::string& xml) {
    static std::once_flag parser_ready;
    std::call_once(parser_ready, [] { xmlInitParser(); });
    Library library;
    library.file_name = file_name;
    library.valid = false;
    if (xml.size() > kMostLibraryFileBytes) {
        // Its bytes are not kept: the reader brought only the first of them.
        library.problem = "the file is larger than " + std::to_string(kMostLibraryFileBytes) +
                          " bytes, which no library file is";
        return library;
    }
    library.file_content = xml;
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
    if (!context) {
        library.problem = "no memory for the parser";
        return library;
    }
    int document_type_line = -1;
    context->_private = &document_type_line;
    context->sax->internalSubset = RefuseDocumentType;
    context->sax->externalSubset = nullptr;
    // No XML_PARSE_NOENT, DTDLOAD, XINCLUDE or HUGE: entities stay unexpanded, nothing is loaded,
    // and the parser's own bounds hold.
    std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlCtxtReadMemory(context.get(), xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (document_type_line >= 0) {
        library.problem = "line " + std::to_string(document_type_line) +
                          ": a document type definition (<!DOCTYPE>), which a library file may not have";
        return library;
    }
    if (!document) {
        library.problem = ParserReason(xmlCtxtGetLastError(context.get()), xml.empty());
        return library;
    }
    const xmlNode* root = xmlDocGetRootElement(document.get());
    if (root == nullptr || !IsElement(root, "libraryDescription")) {
        library.problem = root == nullptr ? "no root element" : RootProblem(root);
        return library;
    }
    // Name and folders are kept only when the whole file reads.
    std::u16string name;
    std::vector<LibraryFolder> folders;
    for (const xmlNode* element : Children(root, "name")) {
        if (!ElementText(element, &name, &library.problem)) return library;
        break;  // the first <name> is the library's
    }
    for (const xmlNode* list : Children(root, "searchConnectorDescriptionList"))
        for (const xmlNode* connector : Children(list, "searchConnectorDescription"))
            for (const xmlNode* location : Children(connector, "simpleLocation"))
                for (const xmlNode* url : Children(location, "url")) {
                    std::u16string value;
                    if (!ElementText(url, &value, &library.problem)) return library;
                    if (!value.empty()) folders.push_back(FolderOf(value));
                }
    library.name = std::move(name);
    library.folders = std::move(folders);
    library.valid = true;
    return library;
}

}  // namespace emu
