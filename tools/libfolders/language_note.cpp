/*
 * Puts the platform's LanguageNote, when there is one, into the given report or on stderr, which
 * keeps stdout for the answers.
 */
#include "language_note.h"

#include <cstdio>

#include "check/text_output.h"
#include "platform.h"

namespace libfolders {

void NoteLanguage(CheckReport* report) {
    const std::string note = LanguageNote();
    if (note.empty()) return;
    if (report != nullptr) {
        report->Note(note);
    } else {
        PrintText(stderr, "note %s\n", note.c_str());
    }
}

}  // namespace libfolders
