// Finding a library's absolute IDList from its name or a known folder's GUID text.
#pragma once

#include "host/host_interface.h"

namespace plugin {

// A text whose ten GUID fields convert names a known folder (any one); any other text is a
// library's parsing name under the Libraries folder, compared without regard to the case of A-Z.
// True with *id_list owned by the caller (free it with ILFree). In the name branch *id_list is
// written only when the result is true.
[[nodiscard]] bool FindLibraryIdList(const WCHAR* name, PIDLIST_ABSOLUTE* id_list);

}  // namespace plugin
