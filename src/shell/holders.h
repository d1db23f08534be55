// Owners for what the shell and the C runtime hand out: COM references, IDLists, task-memory
// strings, and C-heap blocks. Each gives its resource back once, when it goes out of scope; each
// moves, so that a function hands out what it made by returning its owner.
#pragma once

#include <cstdlib>
#include <utility>

#include "win32.h"

namespace plugin {

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    // Takes over by swapping: what this held goes with `other`, at the end of the assignment.
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }

    // Takes over a reference that the caller already holds: no AddRef now, one Release later.
    static ComPtr Adopt(T* pointer) {
        ComPtr held;
        held.pointer_ = pointer;
        return held;
    }
    // Takes a reference of its own: AddRef now, Release later.
    static ComPtr Share(T* pointer) {
        if (pointer != nullptr) pointer->AddRef();
        return Adopt(pointer);
    }

    T* Get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // For a call that writes a new reference: the old one is released first.
    T** Out() {
        Reset();
        return &pointer_;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }

    void Reset() {
        if (pointer_ != nullptr) pointer_->Release();
        pointer_ = nullptr;
    }

private:
    T* pointer_ = nullptr;
};

// An IDList allocated by the shell, freed with ILFree.
template <typename P>
class IdListHolder {
public:
    IdListHolder() = default;
    explicit IdListHolder(P adopted) : list_(adopted) {}
    ~IdListHolder() { Reset(); }
    IdListHolder(const IdListHolder&) = delete;
    IdListHolder(IdListHolder&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}
    IdListHolder& operator=(IdListHolder other) noexcept {
        std::swap(list_, other.list_);
        return *this;
    }

    P Get() const { return list_; }
    P* Out() {
        Reset();
        return &list_;
    }
    // Hands the list to a caller that frees it; the holder is empty afterwards.
    P Detach() { return std::exchange(list_, nullptr); }
    void Reset() {
        if (list_ != nullptr) ILFree(list_);
        list_ = nullptr;
    }

private:
    P list_ = nullptr;
};
using AbsoluteIdList = IdListHolder<PIDLIST_ABSOLUTE>;

// A text allocated by the shell with the task allocator, freed with CoTaskMemFree.
class TaskString {
public:
    TaskString() = default;
    ~TaskString() { CoTaskMemFree(text_); }
    TaskString(const TaskString&) = delete;
    TaskString(TaskString&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    TaskString& operator=(TaskString other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }

    LPWSTR Get() const { return text_; }
    LPWSTR* Out() {
        CoTaskMemFree(text_);
        text_ = nullptr;
        return &text_;
    }

private:
    LPWSTR text_ = nullptr;
};

// An array of T on the C runtime heap (malloc, realloc, free). It holds the block only; whatever
// the elements own is the user's to give back.
template <typename T>
class CHeapArray {
public:
    CHeapArray() = default;
    ~CHeapArray() { std::free(block_); }
    CHeapArray(const CHeapArray&) = delete;
    CHeapArray(CHeapArray&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    CHeapArray& operator=(CHeapArray other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }

    // A new block for n elements in place of the old one (which is freed); false when none.
    bool Allocate(size_t n) {
        std::free(block_);
        block_ = static_cast<T*>(std::malloc(n * sizeof(T)));
        return block_ != nullptr;
    }
    // Grows or shrinks the block to n elements, keeping them; false, with the old block still
    // held and valid, when there is no memory.
    bool Reallocate(size_t n) {
        void* grown = std::realloc(block_, n * sizeof(T));
        if (grown == nullptr) return false;
        block_ = static_cast<T*>(grown);
        return true;
    }

    T* Get() const { return block_; }
    T& operator[](size_t index) const { return block_[index]; }

private:
    T* block_ = nullptr;
};

}  // namespace plugin
