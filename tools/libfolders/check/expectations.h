// What the plug-in must answer on this machine: the plug-in's rules for its inputs, applied to the
// shell's own answers (a ShellView and the shell's calls for known folders).
#pragma once

#include <string>
#include <unordered_map>

#include "plugin_calls.h"
#include "shell_view.h"

namespace libfolders {

// The enumerator's input as the host's copy-out hands it over: at most 259 units, since the
// buffer is 520 bytes with the terminator (the mini host cuts a longer text there).
constexpr size_t INPUT_UNITS = 259;

// A text that reads as a GUID under the plug-in's lenient form: ten hexadecimal fields of at most
// 8, 4, 4, 4 and six times 2 digits between the braces and hyphens; what follows is not looked at.
bool ReadsAsGuid(const std::u16string& text, GUID* id);
std::string GuidText(const GUID& id);  // registry form, upper case

// A name no child has, looked for as a library.
constexpr char16_t NO_LIBRARY_NAME[] = u"no library has this name.library-ms";

// The first child whose parsing name equals `name` when only the letters A to Z are folded.
const ShellChild* ChildNamed(const ShellView& view, const std::u16string& name);

// LookupByName's answer: a list (borrowed from the view or owned here), or not found.
struct ExpectedList {
    bool found = false;
    IdList owned;
    const ITEMIDLIST* id_list = nullptr;
};

class Expectations {
public:
    // Indexes the view's children by name, so that a check of every child stays linear.
    explicit Expectations(const ShellView& view);

    Listing List(const std::u16string& input) const;
    Listing ListOf(const ShellChild& child) const;  // the child by its name or its known folder
    ExpectedList LookupByName(const std::u16string& name) const;
    Names LookupByIdList(const ITEMIDLIST* id_list) const;

private:
    const ShellChild* Child(const std::u16string& name) const;  // as ChildNamed

    const ShellView& view_;
    std::unordered_map<std::u16string, const ShellChild*> by_name_;  // A-Z folded; the first of a name
};

}  // namespace libfolders
