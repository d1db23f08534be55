# utf8cpp (Debian's libutfcpp-dev, header-only): the strict UTF-8 decoding of the files users hand
# in. Its headers lie in the build machine's /usr/include/utf8cpp, which a cross compiler does not
# search, so the folder is found outside any find root and given alone (never all of /usr/include);
# elsewhere (MSYS2, Visual Studio) -DUTF8CPP_INCLUDE_DIR names it.
include_guard(GLOBAL)
find_path(UTF8CPP_INCLUDE_DIR utf8.h PATHS /usr/include/utf8cpp NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT UTF8CPP_INCLUDE_DIR)
  message(FATAL_ERROR "utf8cpp not found: scripts/setup installs libutfcpp-dev (or set UTF8CPP_INCLUDE_DIR)")
endif()
add_library(utf8cpp INTERFACE)
target_include_directories(utf8cpp SYSTEM INTERFACE ${UTF8CPP_INCLUDE_DIR})
