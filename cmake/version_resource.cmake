# A VERSIONINFO resource for a program or DLL that ships, from the project's one version number:
# add_version_resource(TARGET DLL|APP FILE_NAME DESCRIPTION). windres (mingw-w64), llvm-rc
# (clang-cl) and Visual Studio's rc all compile the same file.
function(add_version_resource target type file_name description)
  if(type STREQUAL "DLL")
    set(VERSION_FILE_TYPE VFT_DLL)
  else()
    set(VERSION_FILE_TYPE VFT_APP)
  endif()
  set(VERSION_FILE_NAME ${file_name})
  set(VERSION_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/src/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
