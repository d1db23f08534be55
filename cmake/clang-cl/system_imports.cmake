# Import libraries of the system DLLs the clang-cl DLL may call, made by llvm-dlltool from the
# lists in imports/: by name, as Visual Studio's SDK libraries import, and in the short import
# form that lld-link accepts in a /safeseh image (mingw-w64's and Wine's import libraries are
# objects without the safe-exception-handler mark).
set(system_import_dir ${CMAKE_BINARY_DIR}/system-imports)
set(system_import_libs)
foreach(dll kernel32 msvcrt ole32 shell32)
  set(def ${CMAKE_CURRENT_LIST_DIR}/imports/${dll}.def)
  set(lib ${system_import_dir}/${dll}.lib)
  # -k: the stdcall names are imported without their @N, as the DLLs export them.
  add_custom_command(OUTPUT ${lib}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${system_import_dir}
    COMMAND ${PLUGIN_DLLTOOL} -m i386 -k -d ${def} -l ${lib}
    DEPENDS ${def} VERBATIM)
  list(APPEND system_import_libs ${lib})
endforeach()
add_custom_target(system_import_libraries DEPENDS ${system_import_libs})
add_library(system_imports INTERFACE)
target_link_libraries(system_imports INTERFACE ${system_import_libs})
add_dependencies(system_imports system_import_libraries)
