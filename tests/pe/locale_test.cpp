// The plug-in's name comparison against the real C runtime, in the C locale and after the process
// has set another locale, as a host may: the runtime's folding may then reach beyond A-Z, and the
// plug-in's with it. (Wine's shell has no Libraries folder, so the comparison is called here
// directly, built from the plug-in's own sources over the same msvcrt.dll that the DLL imports.)
#include <clocale>
#include <cstdio>
#include <cwchar>

#include "check.h"
#include "shell/wide_chars.h"

namespace {

// Names that differ in the case of letters outside A-Z alone: Latin with accents, Cyrillic, Greek,
// full-width Latin (a Japanese keyboard's), and one beside a name of another word.
struct Pair {
    const wchar_t* name;
    const wchar_t* other_case;
};
const Pair kOtherLetters[] = {
    {L"\u00e4pfel.library-ms", L"\u00c4pfel.library-ms"},                    // äpfel, Äpfel
    {L"\u00e9t\u00e9.library-ms", L"\u00c9T\u00c9.library-ms"},              // été, ÉTÉ
    {L"\u043f\u0440\u043e\u0435\u043a\u0442\u044b.library-ms",               // проекты
     L"\u041f\u0420\u041e\u0415\u041a\u0422\u042b.library-ms"},              // ПРОЕКТЫ
    {L"\u03bc\u03bf\u03c5\u03c3\u03b9\u03ba\u03ae.library-ms",               // μουσική
     L"\u039c\u039f\u03a5\u03a3\u0399\u039a\u0389.library-ms"},              // ΜΟΥΣΙΚΉ
    {L"\uff44\uff4f\uff43\uff53.library-ms", L"\uff24\uff2f\uff23\uff33.library-ms"},  // ｄｏｃｓ, ＤＯＣＳ
};

// In every locale: the same name in another case of A-Z matches; names of other letters never do.
void HoldsInEveryLocale() {
    CHECK(plugin::SameName(L"music.LIBRARY-MS", L"Music.library-ms"));
    CHECK(plugin::SameName(L"\u4ed5\u4e8b.LIBRARY-MS", L"\u4ed5\u4e8b.library-ms"));      // 仕事
    CHECK(!plugin::SameName(L"\u4ed5\u4e8b.library-ms", L"\u4ed5\u69d8.library-ms"));     // 仕事, 仕様
    CHECK(!plugin::SameName(L"\u00e4pfel.library-ms", L"apfel.library-ms"));
    CHECK(!plugin::SameName(L"Music.library-ms", L"Musik.library-ms"));
    CHECK(plugin::SameName(L"\U00020bb7\u91ce.LIBRARY-MS", L"\U00020bb7\u91ce.library-ms"));  // 𠮷野, a surrogate pair
}

}  // namespace

int main() {
    // The C locale: A-Z alone.
    HoldsInEveryLocale();
    for (const Pair& pair : kOtherLetters) CHECK(!plugin::SameName(pair.name, pair.other_case));

    // Another locale: the plug-in folds as the runtime does, whatever that is.
    for (const char* locale : {"German", "French", "Russian", "Greek", "Japanese"}) {
        const bool set = std::setlocale(LC_ALL, locale) != nullptr;
        CHECK(set);
        if (!set) continue;
        HoldsInEveryLocale();
        std::printf("msvcrt in the %s locale folds:", locale);
        for (const Pair& pair : kOtherLetters) {
            const bool runtime_folds = _wcsicmp(pair.name, pair.other_case) == 0;
            std::printf(" %s", runtime_folds ? "yes" : "no");
            CHECK(plugin::SameName(pair.name, pair.other_case) == runtime_folds);
        }
        std::printf("\n");
    }
    CHECK(std::setlocale(LC_ALL, "C") != nullptr);
    for (const Pair& pair : kOtherLetters) CHECK(!plugin::SameName(pair.name, pair.other_case));
    return pe_check::Finish();
}
