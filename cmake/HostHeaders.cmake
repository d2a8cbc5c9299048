# Header-only libraries of the host for the Emscripten build.
#
#   include(${PROJECT_SOURCE_DIR}/cmake/HostHeaders.cmake)
#   drivecalc_link_host_headers(<folder> <header>...)
#   target_include_directories(<target> SYSTEM PRIVATE <folder>)
#
# Emscripten's sysroot does not see the host's include directories, and adding
# the whole host include directory would mix the host C library's headers into
# the sysroot's. So the folder of each <header> (fmt for fmt/format.h) is
# located on the host, not re-rooted into the sysroot, and linked into
# <folder> of the build tree, which holds nothing else. A header that is not
# installed stops the configuration with its name.

function(drivecalc_link_host_headers folder)
  foreach(header IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "DRIVECALC_HOST_${header}" variable)
    find_path(${variable} ${header} NO_CMAKE_FIND_ROOT_PATH REQUIRED
              PATHS /usr/include /usr/local/include)
    get_filename_component(directory ${header} DIRECTORY)
    if(NOT EXISTS ${folder}/${directory})
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${${variable}}/${directory} ${folder}/${directory} SYMBOLIC)
    endif()
  endforeach()
endfunction()
