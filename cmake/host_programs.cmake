# The programs that test this build's DLL (the mini host, libfolders, the PE tests), built with the
# mingw-w64 toolchain in build/<preset>/host-programs: their C++ standard library exists for it.
# The mini host's measuring thunk is this toolchain's own, its MSVC form, so every call into the
# DLL goes through MSVC-dialect code on both sides; so do the kit's sample components, compiled
# here by clang-cl (tests/kit). ctest here runs that tree's tests.
add_library(measured_call_msvc OBJECT ${CMAKE_SOURCE_DIR}/minihost/measured_call.cpp)
target_include_directories(measured_call_msvc PRIVATE ${CMAKE_SOURCE_DIR})

include(ExternalProject)
# One object per sample's entry, in the kit's order; | is the list separator below.
string(JOIN "|" KIT_ENTRY_ARGUMENT ${KIT_ENTRY_OBJECTS})
set(host_dir ${CMAKE_BINARY_DIR}/host-programs)
ExternalProject_Add(host_programs
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${host_dir}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PLUGIN_HOST_PROGRAMS_TOOLCHAIN}
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DPLUGIN_DLL_UNDER_TEST=$<TARGET_FILE:shell_libraries>
    -DMINIHOST_MEASURED_CALL_OBJECT=$<TARGET_OBJECTS:measured_call_msvc>
    -DKIT_SAMPLE_OBJECTS=$<JOIN:${KIT_SAMPLE_OBJECTS},|>
    -DKIT_ENTRY_OBJECTS=${KIT_ENTRY_ARGUMENT}
  LIST_SEPARATOR |
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  DEPENDS shell_libraries measured_call_msvc kit_samples kit_entry_lookup kit_entry_list kit_entry_every_library)

file(WRITE ${CMAKE_BINARY_DIR}/host_programs_tests.cmake "subdirs(\"${host_dir}\")\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/host_programs_tests.cmake)
