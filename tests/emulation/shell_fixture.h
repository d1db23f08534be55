// What the emulation's tests share: small owners for what the shell hands out, and a fixture that
// starts from the default state on a thread with COM and checks that nothing was left behind.
#pragma once

#include "emu_books.h"
#include "emu_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* p) : p_(p) {}
    Ref(Ref&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (p_ != nullptr) p_->Release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    void** out() { return reinterpret_cast<void**>(&p_); }
    T** put() { return &p_; }

private:
    T* p_ = nullptr;
};

// The Libraries folder's absolute list, owned by the caller (null when the shell gives none).
inline PIDLIST_ABSOLUTE LibrariesIdList() {
    PIDLIST_ABSOLUTE list = nullptr;
    SHGetKnownFolderIDList(FOLDERID_UsersLibraries, 0, nullptr, &list);
    return list;
}

// A known folder's absolute list, owned by the caller.
inline PIDLIST_ABSOLUTE KnownIdList(REFKNOWNFOLDERID id, DWORD flags = 0) {
    PIDLIST_ABSOLUTE list = nullptr;
    EXPECT_EQ(SHGetKnownFolderIDList(id, flags, nullptr, &list), S_OK);
    return list;
}

// The children of the folder a list names, as EnumObjects hands them out.
inline Ref<IEnumIDList> Children(PCIDLIST_ABSOLUTE folder_list, SHCONTF flags) {
    Ref<IShellFolder> folder;
    Ref<IEnumIDList> children;
    EXPECT_EQ(SHBindToObject(nullptr, folder_list, nullptr, IID_IShellFolder, folder.out()), S_OK);
    if (folder.get() != nullptr) {
        EXPECT_EQ(folder->EnumObjects(nullptr, flags, children.put()), S_OK);
    }
    return children;
}

struct IdList {
    IdList() = default;
    explicit IdList(PIDLIST_RELATIVE p) : p(p) {}
    IdList(const IdList&) = delete;
    IdList& operator=(const IdList&) = delete;
    ~IdList() { ILFree(p); }
    PIDLIST_RELATIVE p = nullptr;
};

struct TaskText {
    TaskText() = default;
    TaskText(const TaskText&) = delete;
    TaskText& operator=(const TaskText&) = delete;
    ~TaskText() { CoTaskMemFree(p); }
    std::u16string str() const { return p != nullptr ? std::u16string(p) : std::u16string(); }
    LPWSTR p = nullptr;
};

// The name of an item, or "<failed>".
inline std::u16string NameOf(IShellItem* item, SIGDN kind) {
    TaskText name;
    if (FAILED(item->GetDisplayName(kind, &name.p))) return u"<failed>";
    return name.str();
}

inline std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        emu::Reset();
        start_ = emu::TaskMemory();
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
    }
    void TearDown() override {
        CoUninitialize();
        EXPECT_EQ(emu::LiveObjectCount(), 0u) << "COM objects left alive";
        EXPECT_EQ(emu::TaskMemory().blocks, start_.blocks) << "task memory left allocated";
        EXPECT_EQ(emu::TaskMemory().bad_frees, start_.bad_frees);
        EXPECT_EQ(emu::ComInitDepth(), 0);
    }

    static Ref<IShellItem> KnownItem(REFKNOWNFOLDERID id) {
        Ref<IShellItem> item;
        EXPECT_EQ(SHGetKnownFolderItem(id, KF_FLAG_DEFAULT, nullptr, IID_IShellItem, item.out()), S_OK);
        return item;
    }
    static Ref<IShellItem> Library(const char16_t* name) {
        Ref<IShellItem> libraries = KnownItem(FOLDERID_UsersLibraries);
        Ref<IShellItem> item;
        EXPECT_EQ(SHCreateItemFromRelativeName(libraries.get(), name, nullptr, IID_IShellItem, item.out()), S_OK);
        return item;
    }

    // The editing names of a library item's folders through the filter, in order. With folders_result
    // the load's or GetFolders' answer is handed back; without it both must answer S_OK.
    static std::vector<std::u16string> Folders(IShellItem* item, LIBRARYFOLDERFILTER filter,
                                               HRESULT* folders_result = nullptr) {
        HRESULT own = E_FAIL;
        HRESULT* result = folders_result != nullptr ? folders_result : &own;
        std::vector<std::u16string> names;
        Ref<IShellLibrary> library;
        *result = SHLoadLibraryFromItem(item, STGM_READ, IID_IShellLibrary, library.out());
        Ref<IShellItemArray> folders;
        if (SUCCEEDED(*result)) *result = library->GetFolders(filter, IID_IShellItemArray, folders.out());
        if (folders_result == nullptr) {
            EXPECT_EQ(own, S_OK);
        }
        if (FAILED(*result)) return names;
        DWORD count = 0;
        EXPECT_EQ(folders->GetCount(&count), S_OK);
        for (DWORD i = 0; i < count; ++i) {
            Ref<IShellItem> folder;
            EXPECT_EQ(folders->GetItemAt(i, folder.put()), S_OK);
            if (folder.get() != nullptr) names.push_back(NameOf(folder.get(), SIGDN_DESKTOPABSOLUTEEDITING));
        }
        Ref<IShellItem> beyond;
        EXPECT_EQ(folders->GetItemAt(count, beyond.put()), E_FAIL) << "out of bounds";
        return names;
    }

private:
    emu::TaskMemoryBooks start_{};
};
