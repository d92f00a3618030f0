# The stored campaign ledger is the one the stored first-play solutions write today: a solution
# written again (or a rule changed) without the ledger remade leaves the walk and the progress
# playtest holding the profile against figures no game reaches.
#   cmake -DLEVELLAB=... -DTRACES=... -DSTORED=... -DWORK=... -P ledger_in_step.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${LEVELLAB} ledger ${TRACES} ${WORK}/profile-ledger.txt RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "levellab ledger failed: ${status}")
endif()
file(STRINGS ${STORED} stored)
file(STRINGS ${WORK}/profile-ledger.txt written)
list(LENGTH stored storedCount)
list(LENGTH written writtenCount)
if(NOT storedCount EQUAL writtenCount)
  message(FATAL_ERROR "the stored ledger has ${storedCount} lines, the solutions write ${writtenCount}; "
                      "remake it: levellab ledger ${TRACES} ${STORED}")
endif()
math(EXPR last "${storedCount} - 1")
foreach(i RANGE ${last})
  list(GET stored ${i} was)
  list(GET written ${i} now)
  if(NOT was STREQUAL now)
    message(FATAL_ERROR "the stored ledger is out of step with the solutions at line ${i}:\n"
                        "  stored:  ${was}\n  written: ${now}\n"
                        "remake it: levellab ledger ${TRACES} ${STORED}")
  endif()
endforeach()
