/*
 * Asks the shell the recorder's questions again and compares the answers by key in two passes:
 * recorded answers against the new ones, then new ones against the recording. The second pass is
 * what catches answers the recording lacks.
 */
#include "replay.h"

#include "answer_forms.h"
#include "recorder.h"

namespace libfolders {

void ReplayChecks(const Recording& recorded, const std::vector<std::string>& set_up, CheckReport& report) {
    for (const std::string& step : set_up) report.Note("replay set-up " + step);
    const Recording emulated = RecordShell(nullptr);
    const char* const none = "(no such answer)";
    for (const Answer& answer : recorded.Answers()) {
        // These answers shaped the machine itself, so comparing them would test nothing.
        if (SetsMachine(answer)) {
            report.Note("replay " + answer.key + ": " + answer.value + " (the recorded machine's, not compared)");
            continue;
        }
        // Find gives the first answer for a key, so repeated recorded keys are all held against
        // that one.
        const Answer* own = emulated.Find(answer.key);
        report.Line(own != nullptr && own->value == answer.value, "replay " + answer.key,
                    own != nullptr ? own->value : none, answer.value, "recorded", "emulation");
    }
    for (const Answer& answer : emulated.Answers())
        if (recorded.Find(answer.key) == nullptr)
            report.Line(false, "replay " + answer.key, answer.value, none, "recorded", "emulation");
}

}  // namespace libfolders
