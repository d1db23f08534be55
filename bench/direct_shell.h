// What a program that calls the shell itself does for the same answers: the baselines.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace bench {

// Every library of the Libraries folder, loaded, and the editing name (the full path, for a
// file-system folder) of each of its storage folders, in order. False when the folder cannot be had.
bool DirectCollectAll(std::vector<std::u16string>* paths);

// The absolute IDList of the Libraries folder's first child whose parsing name equals the name
// (A-Z folded), or null. Free it with ILFree.
PIDLIST_ABSOLUTE DirectFind(const WCHAR* name);

}  // namespace bench
