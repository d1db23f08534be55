// Reading GUID texts with the real C runtime's swscanf_s: the same table as the linux tests.
#include <cstdio>
#include <cstring>

#include "check.h"
#include "support/guid_texts.h"
#include "shell/known_folders.h"

int main() {
    for (const GuidTextCase& c : GUID_TEXT_CASES) {
        GUID guid;
        std::memset(&guid, 0, sizeof guid);
        const bool parsed = plugin::ParseGuidText(c.text_w, &guid);
        const bool same = !c.parses || (guid.Data1 == c.data1 && guid.Data2 == c.data2 &&
                                        guid.Data3 == c.data3 && std::memcmp(guid.Data4, c.data4, 8) == 0);
        CHECK(parsed == c.parses && same);
        if (parsed != c.parses || !same)
            std::printf("  case \"%s\": parsed %d, Data1 %08lX Data2 %04X\n", c.name, parsed, guid.Data1, guid.Data2);
    }
    return pe_check::Finish();
}
