# fast_float (reading numbers) and {fmt} (writing them) for the numeric core.
# Both are used header-only, so the same sources build natively and with
# Emscripten, where there is no libfmt to link.
#
#   include(${PROJECT_SOURCE_DIR}/cmake/NumericLibraries.cmake)
#   drivecalc_use_numeric_libraries(<target>)
#
# Natively the packages' CMake configurations supply the headers (fmt's
# header-only target, or its include directory with FMT_HEADER_ONLY). The
# imported targets are made global, because a static library passes its
# private dependencies on to whatever links it.
#
# Emscripten's sysroot does not see the host's include directories, so there
# the two header folders are linked into a folder of the build tree that holds
# nothing else (cmake/HostHeaders.cmake), added as a SYSTEM include directory.

include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)

function(drivecalc_use_numeric_libraries target)
  if(EMSCRIPTEN)
    set(staged ${CMAKE_BINARY_DIR}/host-headers)
    drivecalc_link_host_headers(${staged} fast_float/fast_float.h fmt/format.h)
    target_include_directories(${target} SYSTEM PRIVATE ${staged})
    # The core never formats with a locale ("{:L}"); a fixed thousands
    # separator keeps std::locale, and the most of libc++'s locale code, out
    # of the WebAssembly module.
    target_compile_definitions(${target} PRIVATE FMT_HEADER_ONLY=1
                               FMT_STATIC_THOUSANDS_SEPARATOR=',')
    return()
  endif()

  find_package(FastFloat CONFIG REQUIRED GLOBAL)
  find_package(fmt 9 CONFIG REQUIRED GLOBAL)
  target_link_libraries(${target} PRIVATE FastFloat::fast_float)
  if(TARGET fmt::fmt-header-only)
    target_link_libraries(${target} PRIVATE fmt::fmt-header-only)
  else()
    get_target_property(fmt_include fmt::fmt INTERFACE_INCLUDE_DIRECTORIES)
    target_include_directories(${target} SYSTEM PRIVATE ${fmt_include})
    target_compile_definitions(${target} PRIVATE FMT_HEADER_ONLY=1)
  endif()
endfunction()
