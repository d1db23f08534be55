// What the plug-in answers its host, as a host sees it: its result codes, the Libraries folder's
// GUID text that it hands out, and the texts it traces. Written here once for everything on the
// host's side (the tests, the benchmarks, libfolders), not taken from the plug-in's headers.
#pragma once

#include <cstdint>

namespace minihost {
namespace answers {

constexpr int32_t ERR_OPERATION_FAILED = static_cast<int32_t>(0x80000040u);
constexpr int32_t ERR_NOT_SUPPORTED = static_cast<int32_t>(0x80000042u);
constexpr int32_t ERR_NOT_IMPLEMENTED = static_cast<int32_t>(0x80000043u);
constexpr int32_t ERR_NOT_FOUND = static_cast<int32_t>(0x8000004Bu);
constexpr int32_t ERR_END_OF_LIST = static_cast<int32_t>(0x80000056u);
constexpr int32_t ERR_BUFFER_SIZE = static_cast<int32_t>(0x8000005Cu);
constexpr int32_t ERR_NO_HOST = static_cast<int32_t>(0x8000006Bu);
constexpr int32_t ERR_NOT_INITIALIZED = static_cast<int32_t>(0x800000C2u);
constexpr int32_t ERR_INIT_FAILED = static_cast<int32_t>(0x800000C3u);

constexpr char16_t LIBRARIES_GUID[] = u"{A302545D-DEFF-464b-ABE8-61C8648D939B}";

// Traced at level 300; the manager's message ends with the creation's HRESULT in lower-case hex.
constexpr int32_t ERROR_TRACE_LEVEL = 300;
constexpr char MSG_CANNOT_ALLOCATE[] = "kovn\tCannot allocate buffer";
constexpr char MSG_CANNOT_REALLOCATE[] = "kovn\tCannot reallocate buffer";
constexpr char MSG_MANAGER_FAILED_PREFIX[] = "kovn\tFailed to create known folder manager, error 0x";

}  // namespace answers
}  // namespace minihost
