/*
 * Runs the recorder afresh and reports each difference from a recording. The first pass follows
 * the recorded order and finds changed or absent answers; the second finds those that only the new
 * run gives.
 */
#include "replay.h"

#include "recorder.h"

namespace libfolders {

void ReplayChecks(const Recording& recorded, CheckReport& report) {
    // Null asks for the answers without keeping copies of the description files.
    const Recording emulated = RecordShell(nullptr);
    const char* const none = "(no such answer)";
    for (const Answer& answer : recorded.Answers()) {
        if (SetsMachine(answer)) {
            report.Note("replay " + answer.key + ": " + answer.value + " (the recorded machine's, not compared)");
            continue;
        }
        // A null result counts as a mismatch and is tested before its value is read.
        const Answer* own = emulated.Find(answer.key);
        report.Line(own != nullptr && own->value == answer.value, "replay " + answer.key,
                    own != nullptr ? own->value : none, answer.value, "recorded", "emulation");
    }
    for (const Answer& answer : emulated.Answers())
        if (recorded.Find(answer.key) == nullptr)
            report.Line(false, "replay " + answer.key, answer.value, none, "recorded", "emulation");
}

}  // namespace libfolders
