// One owner for each kind of thing the tool's own shell calls hand out: a COM reference, an
// IDList, a task-memory text. The tool keeps these apart from the plug-in's holders on purpose:
// the check must not share code with what it checks.
#pragma once

#include <string>

#include "win32.h"

namespace libfolders {

struct ReleaseCom {
    void operator()(IUnknown* object) const { object->Release(); }
};
struct FreeIdList {
    void operator()(ITEMIDLIST* list) const { ILFree(list); }
};
struct FreeTaskMemory {
    void operator()(void* block) const { CoTaskMemFree(block); }
};

// Gives its resource back once, when it goes out of scope or is replaced; movable, not copyable.
template <typename T, typename Free>
class Owned {
public:
    Owned() = default;
    explicit Owned(T* adopted) : value_(adopted) {}
    ~Owned() { Reset(); }
    Owned(Owned&& other) noexcept : value_(other.value_) { other.value_ = nullptr; }
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            Reset();
            value_ = other.value_;
            other.value_ = nullptr;
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    T* Get() const { return value_; }
    T* operator->() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }

    // For a call that writes a new one: the old one goes first.
    T** Out() {
        Reset();
        return &value_;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    void Reset() {
        if (value_ != nullptr) Free()(value_);
        value_ = nullptr;
    }

private:
    T* value_ = nullptr;
};

// A text the shell handed out, as a string (empty for none).
inline std::u16string TextOf(const WCHAR* text) {
    return text == nullptr ? std::u16string() : std::u16string(reinterpret_cast<const char16_t*>(text));
}

template <typename T>
using Com = Owned<T, ReleaseCom>;
using IdList = Owned<ITEMIDLIST, FreeIdList>;
using TaskText = Owned<WCHAR, FreeTaskMemory>;

}  // namespace libfolders
