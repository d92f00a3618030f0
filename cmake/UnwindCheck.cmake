# tessaria_check_cold_parts_unwind()
# Fails the configure of a tree that g++ compiles and lld links when the code would still be split
# into hot and cold parts: the setting beside the linker choice in the top CMakeLists.txt must
# survive every build type of the tree, whatever a preset or CMAKE_CXX_FLAGS adds. The compiler is
# asked which optimisations the tree's flags leave on (`-Q --help=optimizers`), so -O3, -Os or a
# flag given twice count as they would in a build.
function(tessaria_check_cold_parts_unwind)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT TESSARIA_LINKS_WITH_LLD)
    return()
  endif()
  if(CMAKE_CONFIGURATION_TYPES)
    set(types ${CMAKE_CONFIGURATION_TYPES})
  elseif(CMAKE_BUILD_TYPE)
    set(types ${CMAKE_BUILD_TYPE})
  else()
    # No build type: CMAKE_CXX_FLAGS alone (nothing sets CMAKE_CXX_FLAGS_NONE).
    set(types None)
  endif()
  get_directory_property(options DIRECTORY ${PROJECT_SOURCE_DIR} COMPILE_OPTIONS)
  # A generator expression means nothing to the compiler here; the options it yields are not seen.
  list(FILTER options EXCLUDE REGEX "\\$<")
  foreach(type IN LISTS types)
    string(TOUPPER "${type}" upper)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    list(APPEND flags ${options})
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -Q --help=optimizers
                    OUTPUT_VARIABLE optimizers RESULT_VARIABLE status ERROR_QUIET)
    list(JOIN flags " " flags)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not list its optimisations for the flags "
                          "'${flags}' (build type '${type}')")
    endif()
    if(optimizers MATCHES "-freorder-blocks-and-partition[ \t]+\\[enabled\\]")
      message(FATAL_ERROR
        "Build type '${type}' compiles with -freorder-blocks-and-partition (flags: ${flags}) "
        "and links with lld: an exception thrown through a function's cold part can abort the "
        "program instead of being caught (lld keeps the empty cold part g++ sometimes emits and "
        "the unwinder finds it in place of the real one). Compile with "
        "-fno-reorder-blocks-and-partition, as the top CMakeLists.txt does for g++ with lld, or "
        "link with another linker.")
    endif()
  endforeach()
endfunction()
