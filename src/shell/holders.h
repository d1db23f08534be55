// Owners for what the shell hands out: COM references, IDLists, task-memory strings, and C-heap
// blocks. Each gives its resource back once, when it goes out of scope.
#pragma once

#include <cstdlib>

#include "win32.h"

namespace plugin {

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(T* adopted) : pointer_(adopted) {}
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    T* Get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // For a call that writes a new reference: the old one is released first.
    T** Out() {
        Reset();
        return &pointer_;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }

    // Hands the reference on; the holder is empty afterwards.
    T* Detach() {
        T* pointer = pointer_;
        pointer_ = nullptr;
        return pointer;
    }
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
    IdListHolder& operator=(const IdListHolder&) = delete;

    P Get() const { return list_; }
    P* Out() {
        Reset();
        return &list_;
    }
    P Detach() {
        P list = list_;
        list_ = nullptr;
        return list;
    }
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
    TaskString& operator=(const TaskString&) = delete;

    LPWSTR Get() const { return text_; }
    LPWSTR* Out() {
        CoTaskMemFree(text_);
        text_ = nullptr;
        return &text_;
    }

private:
    LPWSTR text_ = nullptr;
};

}  // namespace plugin
