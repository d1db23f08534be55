#include "text_output.h"

#include <cstdarg>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "text_utf8.h"
#endif

namespace {

#ifdef _WIN32
// The console a stream writes to, or null when it goes to a file or a pipe.
HANDLE ConsoleOf(std::FILE* stream) {
    const int descriptor = _fileno(stream);
    if (descriptor < 0) return nullptr;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// In pieces of at most 8,192 units (older consoles refuse a long write), never between the two
// units of a surrogate pair.
bool WriteConsoleText(HANDLE console, const std::u16string& text) {
    constexpr std::size_t PIECE = 8192;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t units = text.size() - at < PIECE ? text.size() - at : PIECE;
        const char16_t last = text[at + units - 1];
        if (units == PIECE && last >= 0xD800 && last < 0xDC00) --units;
        DWORD written = 0;
        const WCHAR* piece = reinterpret_cast<const WCHAR*>(text.data() + at);
        if (!WriteConsoleW(console, piece, static_cast<DWORD>(units), &written, nullptr) || written == 0) return false;
        at += written;
    }
    return true;
}
#endif

}  // namespace

bool WriteText(std::FILE* stream, const std::string& text) {
#ifdef _WIN32
    if (const HANDLE console = ConsoleOf(stream)) {
        std::fflush(stream);  // what the stream still holds comes first
        if (WriteConsoleText(console, FromUtf8(text))) return true;
        // a console that takes no text: the bytes, whose failure the stream then holds
    }
#endif
    return std::fputs(text.c_str(), stream) >= 0;
}

bool PrintText(std::FILE* stream, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, again);
    va_end(again);
    return length >= 0 && WriteText(stream, text);
}
