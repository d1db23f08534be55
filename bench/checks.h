// What a run must show before any figure of it is printed: the plug-in handed out exactly what the
// same shell calls made directly find, the host booked no protocol fault, and nothing is left
// behind (no host block or string, COM object, task-memory block or C-heap block). Each check gives
// an empty text when it holds and otherwise says what differed; a driver that gets a text prints
// it instead of a figure and fails.
#pragma once

#include <string>
#include <vector>

#include "shapes.h"

namespace bench {

// Empty when the lists are equal (same texts, same order), else the first difference.
std::string PathsDiffer(const std::vector<std::u16string>& plugin, const std::vector<std::u16string>& direct);

// Protocol faults booked since the last look (described once, then cleared) and every book that
// does not balance. Called with both heaps accounted (no PlainHeaps alive), as a plain heap keeps
// no books: a run on the plain heaps is covered by the checked run before it on the accounted ones.
std::string Unbalanced();

// One InitDone of every library on a new enumerator and the paths it then hands out; empty when
// every step answered as the interface says (InitDone and Close 0, the list ended by its end code).
std::string PluginPaths(std::vector<std::u16string>* paths);

// On the accounted heaps: the direct walk of every library of the shape and one InitDone of the
// plug-in on a new enumerator, compared path by path, then the books. Done once per shape; *paths
// (when given) is the direct walk's list, which later runs compare their own output with.
std::string CheckInitDone(Shape shape, const std::vector<std::u16string>** paths = nullptr);

// On the accounted heaps: FindLibraryIdList of the last of `children` libraries against DirectFind,
// then the books. Done once per size.
std::string CheckLookup(int children);

// A misbehaviour of the plug-in armed for its next checked InitDone, for the test that the drivers
// refuse to print: it runs them with --fault=NAME and expects the refusal.
//   c-heap      the plug-in's scratch table finds no memory (the emulated C heap), so it lists nothing
//   host-heap   the third host-heap allocation of InitDone fails: a path comes out empty
//   host-block  a host-heap block is allocated during InitDone and never freed, as a leak would be
// False for an unknown name.
bool ArmFault(const std::string& name);

}  // namespace bench
