// The C runtime's wide-text subset that the plug-in uses, on UTF-16 text.
#pragma once

#include "win_types.h"

#ifndef EOF
#define EOF (-1)
#endif

// Formatted input with the C library's rules, for the conversions %x %X %d %u (with an optional
// width, the size prefixes h, hh and l, and * to read without assigning), %% and literal characters;
// white space in the format matches any run of white space, also none. Returns the number of assigned
// conversions, or EOF when the text ends before the first conversion. Reading stops at the first
// mismatch. Any other conversion stops reading there.
int swscanf_s(const WCHAR* buffer, const WCHAR* format, ...);

// Case-insensitive comparison folding only A-Z to a-z, as in the C locale: < 0, 0 or > 0.
int _wcsicmp(const WCHAR* string1, const WCHAR* string2);
