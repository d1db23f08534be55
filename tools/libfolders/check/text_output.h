// The tool's text on stdout and stderr. It is UTF-8 wherever it goes but to a console on Windows,
// which shows the bytes a program writes in its own code page (437, 866, 932, ...) and is handed
// UTF-16 instead, so that every name reads as the shell gave it.
#pragma once

#include <cstdio>
#include <string>

// Writes the UTF-8 text to the stream; false when it was not taken.
bool WriteText(std::FILE* stream, const std::string& text);

// printf's forms, written through WriteText.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
bool PrintText(std::FILE* stream, const char* format, ...);
