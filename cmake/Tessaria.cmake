# One static library per subsystem folder: the folder is the subsystem, and a headless
# folder can never pick up a display library by accident.

set(TESSARIA_WARNINGS -Wall -Wextra)
# A unity build compiles a target's sources as includes of a few generated files, so GCC takes every
# source for a header and warns of each type of a source's anonymous namespace that a class of it
# uses; in a real source that is no fault.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND TESSARIA_WARNINGS -Wno-subobject-linkage)
endif()

# Precompiled headers: the heavy headers most files include, compiled once per tree and shared.
# Four sets: `core` for every library (standard library, fmt, log, errors, JSON records), `scene`
# for the libraries above the scene graph (core and the stage, actors, sprite batch), `tests` for
# test executables (core and GoogleTest/gmock; `optimised_tests`, its copy for the executables
# that take no TESSARIA_TEST_OPTIONS), `smoke` for the smoke runs (scene, GoogleTest and
# the game's driver). A set lives in a library of its own,
# tessaria_pch_<set>, whose headers its users reuse; ccache caches both the headers and their users.
# A tree that cannot use them (clang's fuzz tree) sets CMAKE_DISABLE_PRECOMPILE_HEADERS.
set(TESSARIA_PCH_CORE
  <algorithm> <array> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set> <span>
  <string> <string_view> <unordered_map> <utility> <variant> <vector> <fmt/format.h>
  [["platform/core/Error.h"]] [["platform/core/Log.h"]] [["platform/core/json/Record.h"]])
set(TESSARIA_PCH_SCENE ${TESSARIA_PCH_CORE} [["platform/scene/Stage.h"]] [["platform/gfx/SpriteBatch.h"]])
set(TESSARIA_PCH_TESTS ${TESSARIA_PCH_CORE} <gtest/gtest.h> <gmock/gmock.h>)
set(TESSARIA_PCH_OPTIMISED_TESTS ${TESSARIA_PCH_TESTS})
# The smoke runs each include the whole game through their driver: parsed once, not once a run.
set(TESSARIA_PCH_SMOKE ${TESSARIA_PCH_SCENE} <gtest/gtest.h> [["tests/smoke/SmokeGame.h"]]
    [["framework/widgets/SuperLabel.h"]] [["game/scenes/ui/hud/BoardUI.h"]])

# tessaria_pch_target(<set> <libs that give its headers>...): the library holding a set, made once.
function(tessaria_pch_target set)
  if(TARGET tessaria_pch_${set})
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/pch/${set}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The ${set} precompiled headers are compiled with this library.\n")
  add_library(tessaria_pch_${set} STATIC ${source})
  target_include_directories(tessaria_pch_${set} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(tessaria_pch_${set} PRIVATE ${ARGN})
  target_compile_options(tessaria_pch_${set} PRIVATE ${TESSARIA_WARNINGS})
  if(set STREQUAL "tests")
    target_compile_options(tessaria_pch_${set} PRIVATE ${TESSARIA_TEST_OPTIONS})
  endif()
  string(TOUPPER ${set} upper)
  target_precompile_headers(tessaria_pch_${set} PRIVATE ${TESSARIA_PCH_${upper}})
  if(TESSARIA_PCH_LAUNCHER)
    set_target_properties(tessaria_pch_${set} PROPERTIES CXX_COMPILER_LAUNCHER "${TESSARIA_PCH_LAUNCHER}")
  endif()
endfunction()

# A library takes the scene set when it builds on the scene graph (platform_scene, or a library
# that does), the core set otherwise; the set is kept on the target for the libraries above it.
function(tessaria_pch_set_of target)
  set(set core)
  foreach(dep ${ARGN})
    if(dep STREQUAL "platform_scene")
      set(set scene)
    elseif(TARGET ${dep})
      get_target_property(dep_set ${dep} TESSARIA_PCH)
      if(dep_set STREQUAL "scene")
        set(set scene)
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES TESSARIA_PCH ${set})
endfunction()

function(tessaria_precompile_module target)
  tessaria_pch_set_of(${target} ${ARGN})
  get_target_property(set ${target} TESSARIA_PCH)
  if(set STREQUAL "scene")
    tessaria_pch_target(scene platform_scene)
  else()
    tessaria_pch_target(core spdlog::spdlog fmt::fmt)
  endif()
  target_precompile_headers(${target} REUSE_FROM tessaria_pch_${set})
endfunction()

# tessaria_precompile_tests(<target> [OPTIMISED]): the tests set, compiled with the test options,
# or (OPTIMISED, where there are test options) a copy of it compiled without them.
function(tessaria_precompile_tests target)
  set(set tests)
  if(ARGV1 STREQUAL "OPTIMISED" AND TESSARIA_TEST_OPTIONS)
    set(set optimised_tests)
  endif()
  tessaria_pch_target(${set} platform_core GTest::gtest GTest::gmock)
  target_precompile_headers(${target} REUSE_FROM tessaria_pch_${set})
endfunction()

function(tessaria_precompile_smoke target)
  tessaria_pch_target(smoke game_desktop tessaria_test_paths GTest::gtest GTest::gmock)
  target_precompile_headers(${target} REUSE_FROM tessaria_pch_smoke)
endfunction()

# tessaria_module(<target> <folder> [RECURSE [BY_FOLDER [WHOLE <folder>...]]] [DEPS <libs>...]
#                  [EXCLUDE <files>...])
# Compiles every .cpp of <folder> (with RECURSE, of its subfolders too: a namespace nested in a
# subsystem lives in a subfolder); a folder with headers only becomes an interface library.
# EXCLUDE leaves out files (relative to the source root) that another module compiles.
# BY_FOLDER: one library that the include rules take folder by folder, each a library of its own
# named <target>/<path below its folder>, so that no two of its folders may include each other; a WHOLE folder
# (relative to the source root) is one such library with all below it.
function(tessaria_module target folder)
  cmake_parse_arguments(ARG "RECURSE;BY_FOLDER" "" "DEPS;EXCLUDE;WHOLE" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  endif()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${excluded})
  endforeach()
  # The include rules (cmake/IncludeRules.cmake) know a library by its folder.
  if(ARG_BY_FOLDER)
    file(GLOB_RECURSE held LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*)
    foreach(each IN ITEMS ${folder} ${held})
      if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${each})
        continue()
      endif()
      set(mode "")
      set(inside FALSE)
      foreach(whole IN LISTS ARG_WHOLE)
        string(FIND "${each}/" "${whole}/" at)
        if(each STREQUAL whole)
          set(mode /**)
        elseif(at EQUAL 0)
          set(inside TRUE)
        endif()
      endforeach()
      if(NOT inside)
        string(REPLACE "${folder}" "${target}" name ${each})
        set_property(GLOBAL APPEND PROPERTY TESSARIA_MODULE_FOLDERS ${name}=${each}${mode})
      endif()
    endforeach()
  elseif(ARG_RECURSE)
    set_property(GLOBAL APPEND PROPERTY TESSARIA_MODULE_FOLDERS ${target}=${folder}/**)
  else()
    set_property(GLOBAL APPEND PROPERTY TESSARIA_MODULE_FOLDERS ${target}=${folder})
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    target_compile_options(${target} PRIVATE ${TESSARIA_WARNINGS})
    tessaria_precompile_module(${target} ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    tessaria_pch_set_of(${target} ${ARG_DEPS})
  endif()
endfunction()

# The targets that build every test executable of a label: unit_tests, play_tests.
function(tessaria_test_aggregates)
  foreach(aggregate unit_tests play_tests)
    if(NOT TARGET ${aggregate})
      add_custom_target(${aggregate})
    endif()
  endforeach()
endfunction()

# tessaria_play_test(<name> [TARGETS <executables it runs>...] COMMAND <command>...
#                    [PROPERTIES <test property> <value>...])
# A game-playing test that is not a GoogleTest executable (a tool run from end to end) at its
# full count: label `play`, registered in the play tree only, which builds the executables it
# runs. Its small sample, if any, is an ordinary test of label `unit`.
function(tessaria_play_test name)
  cmake_parse_arguments(ARG "" "" "TARGETS;COMMAND;PROPERTIES" ${ARGN})
  tessaria_test_aggregates()
  if(NOT TESSARIA_PLAY)
    return()
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS play ${ARG_PROPERTIES})
  if(ARG_TARGETS)
    add_dependencies(play_tests ${ARG_TARGETS})
  endif()
endfunction()

# tessaria_tool_check(<name> TARGETS <executables it runs>... COMMAND <command>...)
# A check of how a tool behaves (not a game count), label `unit` in every tree. The play tree
# runs it as well (label `play`): its optimised link is where such behaviour can differ, as an
# exception that did not unwind there once showed.
function(tessaria_tool_check name)
  cmake_parse_arguments(ARG "" "" "TARGETS;COMMAND" ${ARGN})
  tessaria_test_aggregates()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS unit)
  if(TESSARIA_PLAY)
    set_tests_properties(${name} PROPERTIES LABELS "unit;play")
    add_dependencies(play_tests ${ARG_TARGETS})
  endif()
endfunction()

# tessaria_tests(<folder below tests/> [RECURSE] [DEPS <libs>...])
# *_test.cpp files make one unit-test executable, *_gltest.cpp files one that needs a display,
# *_playtest.cpp files one that plays the game (soaks, level runs: see tests/PlayCount.h). Play
# tests carry the label `play` in the play tree, which builds them alone (target play_tests) and
# runs their full counts; the other trees run a small sample of them among the unit tests.
# Target unit_tests builds every executable of label `unit`: the sanitizer tree builds it alone.
# OPTIMISED: its executables compile as the libraries do, without TESSARIA_TEST_OPTIONS, for tests
# that run long in the code they inline: a test object's copy of an inline function, such as the
# standard library's, is the one linked for the libraries too.
function(tessaria_tests folder)
  cmake_parse_arguments(ARG "RECURSE;OPTIMISED" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" name ${folder})
  set(glob GLOB)
  if(ARG_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  tessaria_test_aggregates()
  foreach(kind test gltest playtest)
    file(${glob} sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*_${kind}.cpp)
    if(NOT sources)
      continue()
    endif()
    set(target ${kind}_${name})
    if(kind STREQUAL "test")
      set(label unit)
    elseif(kind STREQUAL "gltest")
      set(label gl)
    elseif(TESSARIA_PLAY)
      set(label play)
    else()
      set(label unit)
    endif()
    add_executable(${target} ${sources})
    if(label STREQUAL "unit")
      add_dependencies(unit_tests ${target})
    elseif(label STREQUAL "play")
      add_dependencies(play_tests ${target})
      target_compile_definitions(${target} PRIVATE TESSARIA_PLAY_TREE)
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} tessaria_test_paths GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${target} PRIVATE ${TESSARIA_WARNINGS})
    if(ARG_OPTIMISED)
      tessaria_precompile_tests(${target} OPTIMISED)
    else()
      tessaria_precompile_tests(${target})
      target_compile_options(${target} PRIVATE ${TESSARIA_TEST_OPTIONS})
    endif()
    if(TESSARIA_TEST_SHARDS GREATER 0)
      math(EXPR last "${TESSARIA_TEST_SHARDS} - 1")
      foreach(shard RANGE ${last})
        add_test(NAME ${target}.shard${shard} COMMAND ${target} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
        set_tests_properties(${target}.shard${shard} PROPERTIES LABELS ${label} ENVIRONMENT
                             "GTEST_TOTAL_SHARDS=${TESSARIA_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
      endforeach()
    else()
      # A case is named as GoogleTest names it: a parameter printed as its raw bytes (padding,
      # pointers) would give it another name at every run.
      gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES LABELS ${label}
                           WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    endif()
  endforeach()
endfunction()
