# One static library per subsystem folder: the folder is the subsystem, and a headless
# folder can never pick up a display library by accident.

set(TESSARIA_WARNINGS -Wall -Wextra)

# tessaria_module(<target> <folder> [RECURSE] [DEPS <libs>...] [EXCLUDE <files>...])
# Compiles every .cpp of <folder> (with RECURSE, of its subfolders too: a namespace nested in a
# subsystem lives in a subfolder); a folder with headers only becomes an interface library.
# EXCLUDE leaves out files (relative to the source root) that another module compiles.
function(tessaria_module target folder)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;EXCLUDE" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  endif()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    target_compile_options(${target} PRIVATE ${TESSARIA_WARNINGS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tessaria_tests(<folder below tests/> [RECURSE] [DEPS <libs>...])
# *_test.cpp files make one unit-test executable, *_gltest.cpp files one that needs a display.
function(tessaria_tests folder)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" name ${folder})
  set(glob GLOB)
  if(ARG_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  foreach(kind test gltest)
    file(${glob} sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*_${kind}.cpp)
    if(NOT sources)
      continue()
    endif()
    if(kind STREQUAL "test")
      set(target test_${name})
      set(label unit)
    else()
      set(target gltest_${name})
      set(label gl)
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${target} PRIVATE ${TESSARIA_WARNINGS})
    target_compile_definitions(${target} PRIVATE
      TESSARIA_BUILD_DIR="${PROJECT_BINARY_DIR}"
      TESSARIA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${label}
                         WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  endforeach()
endfunction()
