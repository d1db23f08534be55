/*
 * Puts counting wrappers into the host's method tables and forwards each call to the entry that
 * was there before. A table cell holds a bare function pointer, so the wrappers find their
 * originals, the current host and the pending failure in globals, which serve one host at a time.
 * Install has to come first; FailStringCall then sets a countdown that the string wrappers run
 * down.
 */
#include "host_interposer.h"

namespace reliability {
namespace {

using minihost::Entry;

// Borrowed from the caller of Install; a countdown must not run out after that host is gone.
minihost::Host* g_host = nullptr;
Entry g_string_originals[minihost::STRING_METHOD_COUNT] = {};
Entry g_create_original = nullptr;
unsigned long g_create_calls = 0;
int g_armed_position = -1;
// Zero means that no failure is pending, and position -1 matches no method.
unsigned long g_countdown = 0;
int32_t g_armed_result = 0;

// The host's own failure switch does the failing, so its call counts stay true.
void CountDown(int position) {
    if (position != g_armed_position || g_countdown == 0) return;
    // With k = 3 the first two calls lower the count to 2 and 1; the third brings it to 0 and sets
    // the host's switch just before that same call is forwarded. Later calls find 0 and pass
    // through.
    if (--g_countdown == 0) g_host->FailStringMethod(position, g_armed_result, 1);
}

// Each position gets a function of its own, since the caller passes no position. Args must match
// the method's real parameters, because the saved entry is cast back to exactly that signature.
template <int Position, typename... Args>
int32_t MINIHOST_CALL StringCall(Args... args) {
    CountDown(Position);
    using Original = int32_t(MINIHOST_CALL*)(Args...);
    return reinterpret_cast<Original>(g_string_originals[Position])(args...);
}

int32_t MINIHOST_CALL CreateObject(void* word, void* handle, int32_t type, int32_t a, int32_t b) {
    // Counted before forwarding, so a call that the host fails is counted too.
    ++g_create_calls;
    using Original = int32_t(MINIHOST_CALL*)(void*, void*, int32_t, int32_t, int32_t);
    return reinterpret_cast<Original>(g_create_original)(word, handle, type, a, b);
}

// Saving a wrapper as its own original would make it call itself without end, hence the test
// before the cell is read.
template <typename Fn>
void Wrap(Entry* table, int position, Entry* original, Fn wrapper) {
    const Entry wrapped = reinterpret_cast<Entry>(wrapper);
    if (table[position] == wrapped) return;  // already in place: keep the true original
    *original = table[position];
    table[position] = wrapped;
}

}  // namespace

void HostInterposer::Install(minihost::Host& host) {
    g_host = &host;
    g_create_calls = 0;
    Disarm();
    // The tables are the host's mutable arrays, handed out as const for the plug-in's sake.
    Entry* strings = const_cast<Entry*>(minihost::StringMethods());
    using minihost::STR_CLEAR_TEXT;
    using minihost::STR_GET_LENGTH;
    using minihost::STR_GET_TEXT;
    using minihost::STR_SET_CODE_PAGE;
    using minihost::STR_SET_TEXT;
    Wrap(strings, STR_GET_TEXT, &g_string_originals[STR_GET_TEXT],
         &StringCall<STR_GET_TEXT, void*, uint32_t*, uint32_t, void*, uint32_t, uint32_t, uint32_t>);
    Wrap(strings, STR_SET_TEXT, &g_string_originals[STR_SET_TEXT],
         &StringCall<STR_SET_TEXT, void*, uint32_t*, const void*, uint32_t, uint32_t, uint32_t>);
    Wrap(strings, STR_GET_LENGTH, &g_string_originals[STR_GET_LENGTH], &StringCall<STR_GET_LENGTH, void*, uint32_t*>);
    Wrap(strings, STR_SET_CODE_PAGE, &g_string_originals[STR_SET_CODE_PAGE],
         &StringCall<STR_SET_CODE_PAGE, void*, uint32_t>);
    Wrap(strings, STR_CLEAR_TEXT, &g_string_originals[STR_CLEAR_TEXT],
         &StringCall<STR_CLEAR_TEXT, void*, uint32_t, uint32_t>);
    Entry* system = const_cast<Entry*>(host.SystemTable());
    Wrap(system, minihost::SYS_CREATE_OBJECT, &g_create_original, &CreateObject);
}

// Replaces whatever was pending, so one string failure at most is counted down at a time; k = 0
// arms nothing.
void HostInterposer::FailStringCall(int position, unsigned long k, int32_t result) {
    g_armed_position = position;
    g_countdown = k;
    g_armed_result = result;
}

void HostInterposer::Disarm() {
    g_armed_position = -1;
    g_countdown = 0;
}

unsigned long HostInterposer::CreateObjectCalls() { return g_create_calls; }

}  // namespace reliability
