// The note that a machine's UI language has no names in the shell in use, so that no verb answers
// in English without saying why.
#pragma once

#include "check/check_report.h"

namespace libfolders {

// Writes the note, when there is one, as a line of `report`, or on stderr when `report` is null.
void NoteLanguage(CheckReport* report);

}  // namespace libfolders
