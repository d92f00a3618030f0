# What levellab refuses, or skips and names, one row a case: a trace that is the level file
# itself under any spelling, a puzzle search that reaches its bound, and the files of a verified
# folder that are not named as levels. No row changes the level file it was given.
#   cmake -DLEVELLAB=... -DLEVEL=... -DPUZZLE=... -DWORK=... -P refusals.cmake
# LEVEL: a level every game wins; PUZZLE: a fixed-feed puzzle the search proves in a few dozen
# positions.
file(REMOVE_RECURSE ${WORK})
# Each row runs in a folder of its own, named after the row, laid out as its set-up says:
#   level     1-1.json (LEVEL), its solution 1-1-sol.json, a hard link hard.json and a symbolic
#             link soft.json to it
#   puzzle    1-1.json (PUZZLE), the same links
#   misnamed  "level one.json" (LEVEL) alone
# name | set-up | the command's words after levellab | exit status | what its output says
set(rows
    "trace-same-spelling|level|solve 1-1.json 2 1 --full --trace 1-1.json|1|1-1.json: is the level file 1-1.json itself"
    "trace-other-spelling|level|solve ./1-1.json 2 1 --full --trace 1-1.json|1|1-1.json: is the level file ./1-1.json itself"
    "trace-through-folders|level|solve 1-1.json 2 1 --full --trace ../trace-through-folders/1-1.json|1|../trace-through-folders/1-1.json: is the level file 1-1.json itself"
    "trace-hard-link|level|solve 1-1.json 2 1 --full --trace hard.json|1|hard.json: is the level file 1-1.json itself"
    "trace-symbolic-link|level|solve 1-1.json 2 1 --full --trace soft.json|1|soft.json: is the level file 1-1.json itself"
    "trace-elsewhere|level|solve 1-1.json 2 1 --full --trace 1-1-trace.json|0|kept the shortest: seed [0-9]+, [0-9]+ turns, in 1-1-trace.json"
    "puzzle-trace-hard-link|puzzle|puzzle 1-1.json --trace hard.json|1|hard.json: is the level file 1-1.json itself"
    "puzzle-at-its-bound|puzzle|puzzle 1-1.json --max-positions 5|1|1-1.json: gave up at 5 positions \\(the bound --max-positions gives\\), [0-9]+ chains tried in [0-9.e-]+ s, with lines still to search: whether the level can be won is not known"
    "puzzle-within-its-bound|puzzle|puzzle 1-1.json --max-positions 1000|0|1-1.json: solvable, [0-9]+ positions searched"
    "puzzle-bound-below-one|puzzle|puzzle 1-1.json --max-positions 0|1|the puzzle search meets at least 1 position, not 0"
    "verify-skips|level|verify . 2|0|skipped as no level file \\(a level is named <number>-<number>.json\\): 1-1-sol.json, hard.json, soft.json\n.*1-1.json +2 +2 "
    "verify-full-skips|level|verify . 2 --full|0|skipped as no level file \\(a level is named <number>-<number>.json\\): 1-1-sol.json, hard.json, soft.json\n./1-1.json: 2 of 2 won"
    "verify-misnamed|misnamed|verify . 2|1|levellab: .: the folder holds no level file \\(a level is named <number>-<number>.json\\)[;] skipped: level one.json"
    "verify-full-misnamed|misnamed|verify . 2 --full|1|levellab: .: the folder holds no level file \\(a level is named <number>-<number>.json\\)[;] skipped: level one.json")
set(failures "")
foreach(row IN LISTS rows)
  # Split by matching: a list would keep the brackets of a pattern's classes together, and the
  # pattern may span lines.
  string(REGEX MATCH "^([^|]*)[|]([^|]*)[|]([^|]*)[|]([^|]*)[|]" head "${row}")
  set(name ${CMAKE_MATCH_1})
  set(setup ${CMAKE_MATCH_2})
  set(words ${CMAKE_MATCH_3})
  set(expected ${CMAKE_MATCH_4})
  string(LENGTH "${head}" length)
  string(SUBSTRING "${row}" ${length} -1 says)
  set(folder ${WORK}/${name})
  file(MAKE_DIRECTORY ${folder})
  if(setup STREQUAL "misnamed")
    set(level "${folder}/level one.json")
    file(COPY_FILE ${LEVEL} ${level})
    set(given ${LEVEL})
  else()
    set(level ${folder}/1-1.json)
    set(given ${LEVEL})
    if(setup STREQUAL "puzzle")
      set(given ${PUZZLE})
    endif()
    file(COPY_FILE ${given} ${level})
    file(WRITE ${folder}/1-1-sol.json "{}")
    file(CREATE_LINK ${level} ${folder}/hard.json)
    file(CREATE_LINK 1-1.json ${folder}/soft.json SYMBOLIC)
  endif()
  separate_arguments(words UNIX_COMMAND "${words}")
  # A run that hangs fails here rather than stopping the whole test.
  execute_process(COMMAND ${LEVELLAB} ${words} WORKING_DIRECTORY ${folder} TIMEOUT 120
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  string(STRIP "${said}" said)
  file(READ ${level} now)
  file(READ ${given} was)
  if(NOT status STREQUAL expected)
    string(APPEND failures "${name}: exit status '${status}', not ${expected} (said: '${said}')\n")
  elseif(NOT said MATCHES "${says}")
    string(APPEND failures "${name}: the output does not say '${says}': '${said}'\n")
  elseif(NOT now STREQUAL was)
    string(APPEND failures "${name}: the level file was changed\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "levellab refusals:\n${failures}")
endif()
