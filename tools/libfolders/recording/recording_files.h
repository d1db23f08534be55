// A recording's directory: the copied library description files and answers.txt beside them.
#pragma once

#include <string>
#include <vector>

#include "recorder.h"
#include "recording.h"

namespace libfolders {

constexpr char ANSWERS_FILE[] = "answers.txt";

// Makes the directory (which must not exist yet, or be empty) and writes the files into it.
bool WriteRecordingDirectory(const std::string& directory, const Recording& recording,
                             const std::vector<LibraryFile>& files, std::string* error);

bool HasRecording(const std::string& directory);
bool ReadRecordingDirectory(const std::string& directory, Recording* recording, std::string* error);

}  // namespace libfolders
