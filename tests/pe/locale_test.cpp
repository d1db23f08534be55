// The plug-in's name comparison against the real C runtime after the process has set a German
// locale, as a host may: the runtime's folding then reaches beyond A-Z, and the plug-in's with it.
// (Wine's shell has no Libraries folder, so the comparison is called here directly, built from the
// plug-in's own sources over the same msvcrt.dll that the DLL imports.)
#include <clocale>
#include <cstdio>
#include <cwchar>

#include "check.h"
#include "shell/wide_chars.h"

int main() {
    // The C locale: A-Z alone.
    CHECK(plugin::SameName(L"music.LIBRARY-MS", L"Music.library-ms"));
    CHECK(!plugin::SameName(L"\u00e4pfel.library-ms", L"\u00c4pfel.library-ms"));
    CHECK(!plugin::SameName(L"Music.library-ms", L"Musik.library-ms"));

    CHECK(std::setlocale(LC_ALL, "German") != nullptr);
    const bool runtime_folds = _wcsicmp(L"\u00e4", L"\u00c4") == 0;
    std::printf("msvcrt folds \u00e4 and \u00c4 in the German locale: %s\n", runtime_folds ? "yes" : "no");
    CHECK(plugin::SameName(L"\u00e4pfel.library-ms", L"\u00c4pfel.library-ms") == runtime_folds);
    CHECK(plugin::SameName(L"music.LIBRARY-MS", L"Music.library-ms"));
    CHECK(!plugin::SameName(L"\u00e4pfel.library-ms", L"apfel.library-ms"));
    return pe_check::Finish();
}
