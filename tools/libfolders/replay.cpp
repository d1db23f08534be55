#include "replay.h"

#include "recorder.h"

namespace libfolders {

void ReplayChecks(const Recording& recorded, CheckReport& report) {
    std::vector<LibraryFile> files;
    const Recording emulated = RecordShell(&files);
    const char* const none = "(no such answer)";
    for (const Answer& answer : recorded.Answers()) {
        const Answer* own = emulated.Find(answer.key);
        report.Line(own != nullptr && own->value == answer.value, "replay " + answer.key,
                    own != nullptr ? own->value : none, answer.value, "recorded", "emulation");
    }
    for (const Answer& answer : emulated.Answers())
        if (recorded.Find(answer.key) == nullptr)
            report.Line(false, "replay " + answer.key, answer.value, none, "recorded", "emulation");
}

}  // namespace libfolders
