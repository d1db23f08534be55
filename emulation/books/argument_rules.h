// Private to the emulation: only files of emulation/ include it; others use its public headers.
// Which flag bits and modes each emulated call accepts: the values Windows documents for that call,
// nothing else. A bit outside these masks is E_INVALIDARG.
#pragma once

#include "api/windows_emulated.h"

#include <cstdint>

namespace emu {
namespace detail {

// KNOWN_FOLDER_FLAG for the getters (SHGetKnownFolderIDList, SHGetKnownFolderItem). KF_FLAG_DONT_UNEXPAND
// (0x2000) is documented for the setters only, so it is not one of these.
constexpr std::uint32_t kKnownFolderGetterFlags =
    0x00008000u     // KF_FLAG_CREATE
    | 0x00004000u   // KF_FLAG_DONT_VERIFY
    | 0x00001000u   // KF_FLAG_NO_ALIAS
    | 0x00000800u   // KF_FLAG_INIT
    | 0x00000400u   // KF_FLAG_DEFAULT_PATH
    | 0x00000200u   // KF_FLAG_NOT_PARENT_RELATIVE
    | 0x00000100u   // KF_FLAG_SIMPLE_IDLIST
    | 0x80000000u   // KF_FLAG_ALIAS_ONLY
    | 0x00010000u   // KF_FLAG_NO_APPCONTAINER_REDIRECTION
    | 0x00020000u   // KF_FLAG_FORCE_APPCONTAINER_REDIRECTION
    | 0x00040000u   // KF_FLAG_RETURN_FILTER_REDIRECTION_TARGET
    | 0x00080000u;  // KF_FLAG_FORCE_APP_DATA_REDIRECTION
// The getter flags that create or initialise the folder on disk.
constexpr std::uint32_t kKnownFolderWritingFlags = 0x00008000u | 0x00000800u;  // CREATE, INIT

// SHCONTF: CHECKING_FOR_CHILDREN (0x10) up to INCLUDESUPERHIDDEN (0x10000), every bit in between is
// defined (FOLDERS, NONFOLDERS, INCLUDEHIDDEN, INIT_ON_FIRST_NEXT, NETPRINTERSRCH, SHAREABLE, STORAGE,
// NAVIGATION_ENUM, FASTITEMS, FLATLIST, ENABLE_ASYNC).
constexpr std::uint32_t kEnumObjectsFlags = 0x0001FFF0u;

// COINIT for CoInitializeEx: APARTMENTTHREADED, DISABLE_OLE1DDE, SPEED_OVER_MEMORY (MULTITHREADED is 0).
constexpr std::uint32_t kCoInitFlags = 0x2u | 0x4u | 0x8u;

// CLSCTX: the documented contexts and options. The bits the documentation calls reserved (0x40, 0x80,
// 0x100, 0x200, 0x800, 0x1000000) are refused as well.
constexpr std::uint32_t kClassContexts =
    0x1u | 0x2u | 0x4u | 0x8u | 0x10u | 0x20u  // INPROC_SERVER, INPROC_HANDLER, LOCAL_SERVER,
                                               // INPROC_SERVER16, REMOTE_SERVER, INPROC_HANDLER16
    | 0x400u | 0x1000u | 0x2000u | 0x4000u     // NO_CODE_DOWNLOAD, NO_CUSTOM_MARSHAL,
                                               // ENABLE_CODE_DOWNLOAD, NO_FAILURE_LOG
    | 0x8000u | 0x10000u | 0x20000u            // DISABLE_AAA, ENABLE_AAA, FROM_DEFAULT_CONTEXT
    | 0x40000u | 0x80000u | 0x100000u          // ACTIVATE_X86_SERVER, ACTIVATE_64_BIT_SERVER, ENABLE_CLOAKING
    | 0x400000u | 0x800000u                    // APPCONTAINER, ACTIVATE_AAA_AS_IU
    | 0x2000000u | 0x4000000u | 0x80000000u;   // ACTIVATE_ARM32_SERVER, ALLOW_LOWER_TRUST_REGISTRATION, PS_DLL

// STGM, by group: access (READ 0, WRITE 1, READWRITE 2), sharing (0, EXCLUSIVE 0x10, DENY_WRITE 0x20,
// DENY_READ 0x30, DENY_NONE 0x40), creation (CREATE 0x1000, CONVERT 0x20000; FAILIFTHERE 0),
// transactioning (TRANSACTED 0x10000), TRANSACTED's options (PRIORITY 0x40000, NOSCRATCH 0x100000,
// NOSNAPSHOT 0x200000), SIMPLE 0x8000000, DIRECT_SWMR 0x400000, DELETEONRELEASE 0x4000000.
constexpr std::uint32_t kStgmAccess = 0x3u;
constexpr std::uint32_t kStgmSharing = 0x70u;
constexpr std::uint32_t kStgmCreate = 0x1000u;
constexpr std::uint32_t kStgmConvert = 0x20000u;
constexpr std::uint32_t kStgmDeleteOnRelease = 0x4000000u;
constexpr std::uint32_t kStgmDefined = kStgmAccess | kStgmSharing | kStgmCreate | kStgmConvert | 0x10000u | 0x40000u |
                                       0x100000u | 0x200000u | 0x8000000u | 0x400000u | kStgmDeleteOnRelease;

constexpr bool Defined(std::uint32_t value, std::uint32_t mask) { return (value & ~mask) == 0; }

// Only one value per STGM group: an access field of 3, a sharing field above DENY_NONE, or CREATE with
// CONVERT is not a mode.
constexpr bool StgmGroupsValid(std::uint32_t mode) {
    return (mode & kStgmAccess) != 3u && (mode & kStgmSharing) <= 0x40u &&
           (mode & (kStgmCreate | kStgmConvert)) != (kStgmCreate | kStgmConvert);
}

// Modes that would change the file: write access, creation, conversion, deletion on release.
constexpr bool StgmWrites(std::uint32_t mode) {
    return (mode & kStgmAccess) != 0 || (mode & (kStgmCreate | kStgmConvert | kStgmDeleteOnRelease)) != 0;
}

// hToken: null (the current user) or -1 (the Default User) are the documented values without a real
// token; the emulation has no tokens, so anything else is refused.
inline bool TokenAccepted(HANDLE token) {
    return token == nullptr || token == reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
}

}  // namespace detail
}  // namespace emu
