// Owners for what the shell and the C runtime hand out: COM references, IDLists, task-memory
// strings, and C-heap blocks. Each gives its resource back once, when it goes out of scope; each
// moves, so that a function hands out what it made by returning its owner.
#pragma once

#include <cstdlib>
#include <utility>

#include "host/checked_size.h"
#include "win32.h"

namespace plugin {

// Owns one handle that Free gives back (never a null one): moves, never copies.
template <typename H, void (*Free)(H)>
class Owned {
public:
    Owned() = default;
    explicit Owned(H adopted) : handle_(adopted) {}
    ~Owned() { Reset(); }
    Owned(const Owned&) = delete;
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Owned& operator=(Owned other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }

    H Get() const { return handle_; }
    // For a call that writes a new handle: the old one is given back first.
    H* Out() {
        Reset();
        return &handle_;
    }
    // Hands the handle to a caller that gives it back; the holder is empty afterwards.
    [[nodiscard]] H Detach() { return std::exchange(handle_, nullptr); }
    void Reset() {
        if (handle_ != nullptr) Free(handle_);
        handle_ = nullptr;
    }

private:
    H handle_ = nullptr;
};

template <typename T>
inline void ReleaseReference(T* object) {
    object->Release();
}

// One COM reference, released once.
template <typename T>
class ComPtr : public Owned<T*, &ReleaseReference<T>> {
    using Base = Owned<T*, &ReleaseReference<T>>;

public:
    ComPtr() = default;

    // Takes over a reference that the caller already holds: no AddRef now, one Release later.
    [[nodiscard]] static ComPtr Adopt(T* pointer) {
        ComPtr held;
        *held.Out() = pointer;
        return held;
    }
    // Takes a reference of its own: AddRef now, Release later.
    [[nodiscard]] static ComPtr Share(T* pointer) {
        if (pointer != nullptr) pointer->AddRef();
        return Adopt(pointer);
    }

    T* operator->() const { return this->Get(); }
    explicit operator bool() const { return this->Get() != nullptr; }
    void** OutVoid() { return reinterpret_cast<void**>(this->Out()); }
};

inline void FreeIdList(PIDLIST_ABSOLUTE list) { ILFree(list); }
inline void FreeTaskText(LPWSTR text) { CoTaskMemFree(text); }
template <typename T>
inline void FreeCBlock(T* block) { std::free(block); }

// An IDList allocated by the shell, freed with ILFree.
using AbsoluteIdList = Owned<PIDLIST_ABSOLUTE, &FreeIdList>;
// A text allocated by the shell with the task allocator, freed with CoTaskMemFree.
using TaskString = Owned<LPWSTR, &FreeTaskText>;

// An array of T on the C runtime heap (malloc, realloc, free). It holds the block only; whatever
// the elements own is the user's to give back.
template <typename T>
class CHeapArray {
public:
    // A new block for n elements in place of the old one; false when there is none, or when its
    // size would not fit in 32 bits (the C heap is not asked then).
    [[nodiscard]] bool Allocate(uint32_t n) {
        uint32_t bytes = 0;
        block_ = Block(CheckedSize(n, sizeof(T), 0, &bytes) ? static_cast<T*>(std::malloc(bytes)) : nullptr);
        return block_.Get() != nullptr;
    }
    // Grows or shrinks the block to n elements, keeping them; false, with the old block still
    // held and valid, when there is no memory or the size would not fit in 32 bits.
    [[nodiscard]] bool Reallocate(uint32_t n) {
        uint32_t bytes = 0;
        if (!CheckedSize(n, sizeof(T), 0, &bytes)) return false;
        void* grown = std::realloc(block_.Get(), bytes);
        if (grown == nullptr) return false;
        (void)block_.Detach();  // realloc has taken the old block over
        block_ = Block(static_cast<T*>(grown));
        return true;
    }

    T* Get() const { return block_.Get(); }
    T& operator[](size_t index) const { return block_.Get()[index]; }

private:
    using Block = Owned<T*, &FreeCBlock<T>>;
    Block block_;
};

}  // namespace plugin
