/* Printing for the samples: UTF-16 texts as UTF-8, and result codes by name. */
#ifndef SAMPLE_PRINT_H
#define SAMPLE_PRINT_H

#include "shell_libraries.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Units of a zero-terminated text. */
uint32_t SampleTextLength(const ShlibChar* text);
/* Writes count units as UTF-8, in double quotes. */
void SamplePrintText(const ShlibChar* text, uint32_t count);
/* "0", or the code in hexadecimal and its name ("0x8000004B ERR_NOT_FOUND"). */
void SamplePrintResult(ShlibResult result);

#ifdef __cplusplus
}
#endif

#endif /* SAMPLE_PRINT_H */
