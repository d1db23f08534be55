#include "replay.h"

#include <cstring>

#include "answer_forms.h"
#include "recorder.h"

namespace libfolders {

void ReplayChecks(const Recording& recorded, const std::vector<std::string>& set_up, CheckReport& report) {
    for (const std::string& step : set_up) report.Note("replay set-up " + step);
    const Recording emulated = RecordShell(nullptr);
    const char* const none = "(no such answer)";
    for (const Answer& answer : recorded.Answers()) {
        if (SetsMachine(answer)) {
            report.Note("replay " + answer.key + ": " + answer.value + " (the recorded machine's, not compared)");
            continue;
        }
        const Answer* own = emulated.Find(answer.key);
        report.Line(own != nullptr && own->value == answer.value, "replay " + answer.key,
                    own != nullptr ? own->value : none, answer.value, "recorded", "emulation");
    }
    // What describes the machine is no question: one the recording does not tell (a known folder
    // that an earlier version did not record) is no failure; nor is a library known folder that an
    // earlier version did not ask about (it asked Windows 7's four).
    for (const Answer& answer : emulated.Answers()) {
        if (recorded.Find(answer.key) != nullptr || SetsMachine(answer)) continue;
        if (answer.key.compare(0, std::strlen(keys::LIBRARY_LIST), keys::LIBRARY_LIST) == 0) {
            report.Note("replay " + answer.key + ": " + answer.value + " (not asked when this was recorded)");
            continue;
        }
        report.Line(false, "replay " + answer.key, answer.value, none, "recorded", "emulation");
    }
}

}  // namespace libfolders
