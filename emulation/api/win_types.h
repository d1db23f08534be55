// Basic Windows types, calling conventions and result codes, with the SDK's sizes and values.
#pragma once

#include <cstddef>
#include <cstdint>

// Defines the calling conventions, integer and handle types, result codes and error codes with
// which the emulated Windows calls are declared. The widths rest on a target where long and
// pointers have 32 bits, and the assertions at the end stop the build anywhere else. On 32-bit x86
// a stdcall function pops its own arguments, so its declaration, its definition and every pointer
// to it must agree on the convention.
#define WINAPI __attribute__((stdcall))
#define STDMETHODCALLTYPE __attribute__((stdcall))
#define STDAPICALLTYPE __attribute__((stdcall))

// UTF-16 literals: WCHAR is char16_t here, so glibc's 32-bit wide functions can never take our text.
#define W16(s) u##s

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned short USHORT;
typedef unsigned long DWORD;
typedef long LONG;
typedef unsigned long ULONG;
typedef unsigned int UINT;
typedef long HRESULT;
typedef char16_t WCHAR;
typedef WCHAR* LPWSTR;
typedef WCHAR* PWSTR;
typedef const WCHAR* LPCWSTR;
typedef const WCHAR* PCWSTR;
typedef void* LPVOID;
typedef void* HANDLE;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HWND__* HWND;
typedef long LONG_PTR;
typedef unsigned long ULONG_PTR;
typedef unsigned int UINT_PTR;
typedef ULONG_PTR SIZE_T;
typedef LONG_PTR LPARAM;
typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef unsigned long long ULONGLONG;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Only the sign decides, so S_FALSE (1) counts as success; compare with S_OK where the two must be
// told apart.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
// The literal is too large for a 32-bit long and is therefore unsigned; the cast gives the
// negative value that FAILED looks for.
constexpr HRESULT E_UNEXPECTED = (HRESULT)0x8000FFFFL;
constexpr HRESULT E_NOTIMPL = (HRESULT)0x80004001L;
constexpr HRESULT E_NOINTERFACE = (HRESULT)0x80004002L;
constexpr HRESULT E_POINTER = (HRESULT)0x80004003L;
constexpr HRESULT E_FAIL = (HRESULT)0x80004005L;
constexpr HRESULT E_OUTOFMEMORY = (HRESULT)0x8007000EL;
constexpr HRESULT E_INVALIDARG = (HRESULT)0x80070057L;
constexpr HRESULT E_ACCESSDENIED = (HRESULT)0x80070005L;
constexpr HRESULT STG_E_INVALIDFLAG = (HRESULT)0x800300FFL;
constexpr HRESULT REGDB_E_CLASSNOTREG = (HRESULT)0x80040154L;
constexpr HRESULT CLASS_E_NOAGGREGATION = (HRESULT)0x80040110L;
constexpr HRESULT CO_E_NOTINITIALIZED = (HRESULT)0x800401F0L;
constexpr HRESULT RPC_E_CHANGED_MODE = (HRESULT)0x80010106L;
// HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)
constexpr HRESULT HRESULT_FILE_NOT_FOUND = (HRESULT)0x80070002L;

// System error codes and their HRESULT form (facility 7), as the SDK defines them.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
// Zero stays S_OK, and a value that is already a failure HRESULT passes through unchanged. Any
// other code keeps its low 16 bits and gains facility 7 and the failure bit: 2 becomes 0x2 |
// 0x70000 | 0x80000000 = 0x80070002.
constexpr HRESULT HRESULT_FROM_WIN32(unsigned long x) {
    return (HRESULT)x <= 0 ? (HRESULT)x : (HRESULT)((x & 0x0000FFFFUL) | (7UL << 16) | 0x80000000UL);
}
static_assert(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) == HRESULT_FILE_NOT_FOUND, "facility 7");

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(HRESULT) == 4, "Windows' 32-bit sizes");
static_assert(sizeof(WCHAR) == 2, "UTF-16 units");
static_assert(sizeof(LPARAM) == 4 && sizeof(ULONG_PTR) == 4, "32-bit pointers");
