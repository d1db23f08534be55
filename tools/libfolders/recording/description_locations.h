// The locations a library description file declares: the <url> of each <simpleLocation>, in file
// order. The shell's GetFolders leaves out the ones it cannot reach; a recording keeps both, so
// that a replay can tell which were left out.
#pragma once

#include <string>
#include <vector>

namespace libfolders {

// The file's bytes as Windows writes them (UTF-8, with or without its byte order mark, or UTF-16
// with one); texts that are no description give no location.
std::vector<std::u16string> DeclaredLocations(const std::string& bytes);

}  // namespace libfolders
