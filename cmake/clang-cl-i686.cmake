# The plug-in in the Visual Studio dialect and ABI without Visual Studio: clang-cl compiles with
# _MSC_VER defined (so the MSVC branches of the source are the ones built), lld-link links, llvm-rc
# compiles the resources. What Debian lacks of a Visual Studio installation is filled in this way:
#   Windows and C-runtime headers   Wine's development headers, plus cmake/clang-cl/include
#   C++ library headers             libc++'s (header-only parts: <atomic>, <new>, <cstring>, ...)
#   C runtime                       the system msvcrt.dll, with src/system_crt/ as the start-up
#   import libraries                made by llvm-dlltool from cmake/clang-cl/imports/*.def
# Programs need a C++ standard library compiled for Windows, which Debian does not ship for this
# ABI: the mini host, libfolders and the PE tests are built with mingw-w64 in a tree of their own
# and test this tree's DLL (see cmake/host_programs.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

# One LLVM release for all of it: libc++ 16 is the first whose <atomic> can be had without <cmath>.
set(LLVM_BIN /usr/lib/llvm-16/bin)
set(CMAKE_C_COMPILER ${CMAKE_CURRENT_LIST_DIR}/clang-cl/bin/clang-cl)
set(CMAKE_CXX_COMPILER ${CMAKE_CURRENT_LIST_DIR}/clang-cl/bin/clang-cl)
set(CMAKE_LINKER ${LLVM_BIN}/lld-link)
set(CMAKE_AR ${LLVM_BIN}/llvm-lib)
set(CMAKE_RC_COMPILER ${LLVM_BIN}/llvm-rc)
set(CMAKE_MT ${LLVM_BIN}/llvm-mt)
set(PLUGIN_DLLTOOL ${LLVM_BIN}/llvm-dlltool)
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET i686-pc-windows-msvc)

# A try-compile cannot link before the import libraries exist.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

set(WINE_INCLUDE /usr/include/wine/wine)
set(LIBCXX_INCLUDE ${LLVM_BIN}/../include/c++/v1)
set(CLANG_CL_SUPPORT ${CMAKE_CURRENT_LIST_DIR}/clang-cl)

# /Zl: no default-library directives in the objects; the link names every library itself.
# Wine's headers: WCHAR as wchar_t (16 bits here), the Windows 7 declarations, every C-runtime
# function declared without dllimport (as with Visual Studio's static runtime, /MT), and the
# msvcrt.dll forms of the C runtime (_MSVCR_VER 0) rather than the universal C runtime's.
# Wine's winnt.h defines the 64-bit interlocked calls inline where clang has them as builtins:
# renamed, they stay ordinary inline functions.
# libc++: no Visual Studio runtime headers under it, no library of its own to link (only header
# parts are used), no threads library (std::atomic stays lock-free instructions; the threads part
# needs a timespec that Wine's headers lack), and each header with only the includes it needs.
# Where libc++ counts on Microsoft's C runtime headers for more than Wine's give, the wrappers in
# cmake/clang-cl/include fill in (math.h, shobjidl.h).
string(JOIN " " CLANG_CL_FLAGS
  /Zl /arch:SSE2
  /I${CLANG_CL_SUPPORT}/include /I${LIBCXX_INCLUDE}
  -imsvc ${WINE_INCLUDE}/msvcrt -imsvc ${WINE_INCLUDE}/windows
  -DWINE_UNICODE_NATIVE -D_WIN32_WINNT=0x0601 -D_MSVCR_VER=0 -D_CRTIMP=
  -D_InterlockedAnd64=__wine_InterlockedAnd64
  -D_InterlockedCompareExchangePointer=__wine_InterlockedCompareExchangePointer
  -D_InterlockedDecrement64=__wine_InterlockedDecrement64
  -D_InterlockedExchangeAdd64=__wine_InterlockedExchangeAdd64
  -D_InterlockedExchangePointer=__wine_InterlockedExchangePointer
  -D_InterlockedIncrement64=__wine_InterlockedIncrement64
  -D_InterlockedOr64=__wine_InterlockedOr64 -D_InterlockedXor64=__wine_InterlockedXor64
  -D_LIBCPP_NO_VCRUNTIME -D_LIBCPP_NO_AUTO_LINK -D_LIBCPP_HAS_NO_THREADS
  -D_LIBCPP_REMOVE_TRANSITIVE_INCLUDES)
set(CMAKE_C_FLAGS_INIT "${CLANG_CL_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${CLANG_CL_FLAGS}")
set(CMAKE_RC_FLAGS_INIT "-I ${WINE_INCLUDE}/windows")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "/nodefaultlib")
# No Visual Studio runtime to choose (/MD, /MT): the system msvcrt.dll is linked by name.
set(CMAKE_MSVC_RUNTIME_LIBRARY "")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "every library is named by the build")
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "every library is named by the build")

# The DLL is built against the system C runtime; the programs come from the mingw-w64 toolchain.
set(PLUGIN_SYSTEM_CRT ON)
set(PLUGIN_HOST_PROGRAMS_TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
