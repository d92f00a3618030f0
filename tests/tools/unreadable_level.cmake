# A level tool given a level file that does not parse, or that is no file at all: it exits 1 and
# its message names the file and the cause, for each way a level file can be unreadable. An abort
# here (no message, a signal for a status) is an exception that failed to unwind; a timeout, a
# tool that waits on what it was given.
#   cmake "-DRUN=<tool>|<argument>..." -DWORK=... -P unreadable_level.cmake
# RUN: the command, its words separated by '|'; @LEVEL@ stands for the level file, @FOLDER@ for
# the folder that holds it and nothing else.
string(REPLACE "|" ";" run "${RUN}")
file(REMOVE_RECURSE ${WORK})
# name | text | the cause the message gives. Two texts stand for what is not a file: @PIPE@ for a
# named pipe (no writer ever comes), @DIR@ for a folder.
set(cases
    [=[truncated|{
  rows: 7, cols: 7,
  playChainDescription: {type: PLAYCHA|line 3, column 39: expected ',' or '}', found end of text]=]
    [=[not-json|not a level at all|line 1, column 5: unexpected 'a' after the value]=]
    [=[empty||line 1, column 1: expected a value, found end of text]=]
    [=[wrong-type|{rows: "seven", cols: 7}|line 1, column 8: expected a whole number \(at rows\)]=]
    [=[unknown-constant|{rows: 7, cols: 7,
 goals: [{class: tessaria.boards.GoalCollect, kind: COLLECT, scaleKind: TURQUOISE, requiredCount: 12}]}|line 2, column 73: 'TURQUOISE' is no constant of tessaria.boards.ScaleKind \(at goals\[0\].scaleKind\)]=]
    [=[pipe|@PIPE@|is a named pipe, not a file]=]
    [=[folder|@DIR@|is a folder, not a file]=])
set(failures "")
foreach(entry IN LISTS cases)
  string(FIND "${entry}" "|" first)
  string(FIND "${entry}" "|" last REVERSE)
  string(SUBSTRING "${entry}" 0 ${first} name)
  math(EXPR start "${first} + 1")
  math(EXPR length "${last} - ${start}")
  string(SUBSTRING "${entry}" ${start} ${length} text)
  math(EXPR start "${last} + 1")
  string(SUBSTRING "${entry}" ${start} -1 cause)
  # The lab's verify reads only files named as campaign levels are.
  set(folder ${WORK}/${name})
  set(level ${folder}/1-1.json)
  if(text STREQUAL "@PIPE@")
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND mkfifo ${level} COMMAND_ERROR_IS_FATAL ANY)
  elseif(text STREQUAL "@DIR@")
    file(MAKE_DIRECTORY ${level})
  else()
    file(WRITE ${level} "${text}")
  endif()
  string(REPLACE "@LEVEL@" "${level}" command "${run}")
  string(REPLACE "@FOLDER@" "${folder}" command "${command}")
  execute_process(COMMAND ${command} TIMEOUT 60 RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  string(STRIP "${said}" said)
  if(NOT status STREQUAL "1")
    string(APPEND failures "${name}: exit status '${status}', not 1 (said: '${said}')\n")
  elseif(NOT said MATCHES "${level}: (not played: )?${cause}")
    string(APPEND failures "${name}: the message does not name ${level} and '${cause}': '${said}'\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${RUN} on a level file that cannot be read:\n${failures}")
endif()
