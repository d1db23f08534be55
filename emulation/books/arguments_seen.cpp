// The book of distinct argument values: a fixed table of slots, one per API and argument. A value
// already in its slot is found without a lock; a new one is added under the lock and published by
// the slot's count, so readers never see a half-written value and no call allocates.
#include "books_internal.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace emu {
namespace {

constexpr std::size_t kApis = static_cast<std::size_t>(Api::Count);
constexpr std::size_t kArguments = static_cast<std::size_t>(Argument::Count);

struct Slot {
    std::array<std::atomic<std::uint32_t>, kArgumentValuesKept> values{};
    std::atomic<std::size_t> count{0};
};

std::array<Slot, kApis * kArguments> g_slots;
std::mutex g_add_mutex;
std::atomic<unsigned long> g_overflowed{0};

Slot& SlotOf(Api api, Argument which) {
    return g_slots[static_cast<std::size_t>(api) * kArguments + static_cast<std::size_t>(which)];
}

bool Holds(const Slot& slot, std::size_t count, std::uint32_t value) {
    for (std::size_t i = 0; i < count; ++i)
        if (slot.values[i].load(std::memory_order_relaxed) == value) return true;
    return false;
}

}  // namespace

namespace detail {

void See(Api api, Argument which, std::uint32_t value) {
    Slot& slot = SlotOf(api, which);
    if (Holds(slot, slot.count.load(std::memory_order_acquire), value)) return;
    std::lock_guard<std::mutex> lock(g_add_mutex);
    const std::size_t count = slot.count.load(std::memory_order_relaxed);
    if (Holds(slot, count, value)) return;
    if (count == kArgumentValuesKept) {
        ++g_overflowed;
        return;
    }
    slot.values[count].store(value, std::memory_order_relaxed);
    slot.count.store(count + 1, std::memory_order_release);
}

void ResetArguments() {
    std::lock_guard<std::mutex> lock(g_add_mutex);
    for (Slot& slot : g_slots) slot.count.store(0, std::memory_order_release);
    g_overflowed = 0;
}

}  // namespace detail

const char* ArgumentName(Argument which) {
    static const char* const names[kArguments] = {"Reserved", "ClassContext", "OuterUnknown", "Flags",
                                                  "Token",    "BindContext",  "Window",       "ItemsRequested",
                                                  "Mode",     "Filter",       "NameKind"};
    std::size_t index = static_cast<std::size_t>(which);
    return index < kArguments ? names[index] : "?";
}

std::vector<std::uint32_t> ArgumentsSeen(Api api, Argument which) {
    const Slot& slot = SlotOf(api, which);
    const std::size_t count = slot.count.load(std::memory_order_acquire);
    std::vector<std::uint32_t> seen;
    seen.reserve(count);
    for (std::size_t i = 0; i < count; ++i) seen.push_back(slot.values[i].load(std::memory_order_relaxed));
    std::sort(seen.begin(), seen.end());
    return seen;
}

unsigned long ArgumentsOverflowed() { return g_overflowed.load(); }

}  // namespace emu
