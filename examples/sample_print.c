/*
 * Writes quoted texts and result codes to standard output for the sample components. Text is read
 * unit by unit, surrogates are settled into code points first, and only then is each point split
 * into UTF-8 bytes. Nothing is buffered here or kept between calls.
 */
#include "sample_print.h"

#include <stdio.h>

uint32_t SampleTextLength(const ShlibChar* text) {
    uint32_t count = 0;
    while (text[count] != 0) ++count;
    return count;
}

/* The ranges decide the byte count, one to four: U+00E9 is below 0x800 and goes out as C3 A9. The
   caller must have replaced surrogates already, as nothing here tests for them. */
static void PutCodePoint(unsigned long point) {
    if (point < 0x80) {
        putchar((int)point);
    } else if (point < 0x800) {
        putchar((int)(0xC0 | (point >> 6)));
        putchar((int)(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        putchar((int)(0xE0 | (point >> 12)));
        putchar((int)(0x80 | ((point >> 6) & 0x3F)));
        putchar((int)(0x80 | (point & 0x3F)));
    } else {
        putchar((int)(0xF0 | (point >> 18)));
        putchar((int)(0x80 | ((point >> 12) & 0x3F)));
        putchar((int)(0x80 | ((point >> 6) & 0x3F)));
        putchar((int)(0x80 | (point & 0x3F)));
    }
}

void SamplePrintText(const ShlibChar* text, uint32_t count) {
    uint32_t i;
    putchar('"');
    /* The count alone ends the text, so a zero unit inside it is printed too, and a null pointer
       with count 0 is never read. */
    for (i = 0; i < count; ++i) {
        unsigned long unit = text[i];
        /* A surrogate pair is one code point; a lone surrogate becomes U+FFFD. */
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + ((unsigned long)text[i + 1] - 0xDC00);
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            unit = 0xFFFD;
        }
        PutCodePoint(unit);
    }
    putchar('"');
}

static const char* ResultName(ShlibResult result) {
    switch (result) {
    case SHLIB_ERR_OPERATION_FAILED: return "ERR_OPERATION_FAILED";
    case SHLIB_ERR_NOT_SUPPORTED: return "ERR_NOT_SUPPORTED";
    case SHLIB_ERR_NOT_IMPLEMENTED: return "ERR_NOT_IMPLEMENTED";
    case SHLIB_ERR_NOT_FOUND: return "ERR_NOT_FOUND";
    case SHLIB_ERR_END_OF_LIST: return "ERR_END_OF_LIST";
    case SHLIB_ERR_BUFFER_SIZE: return "ERR_BUFFER_SIZE";
    case SHLIB_ERR_NO_HOST: return "ERR_NO_HOST";
    case SHLIB_ERR_NOT_INITIALIZED: return "ERR_NOT_INITIALIZED";
    case SHLIB_ERR_INIT_FAILED: return "ERR_INIT_FAILED";
    default: return "(not one of the plug-in's codes)";
    }
}

void SamplePrintResult(ShlibResult result) {
    if (result == SHLIB_OK) {
        printf("0");
    } else {
        /* The cast through uint32_t keeps a negative code at eight digits where unsigned long is
           wider than 32 bits. A code without a name still shows its number. */
        printf("0x%08lX %s", (unsigned long)(uint32_t)result, ResultName(result));
    }
}
