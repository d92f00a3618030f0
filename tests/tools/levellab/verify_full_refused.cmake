# levellab verify --full over a folder whose first level cannot be played on a board (it asks for
# a boss battle): that level is reported with its cause, the level after it is still played, and
# the check fails, a level that cannot be played being bad input.
#   cmake -DLEVELLAB=... -DREFUSED=... -DPLAYABLE=... -DWORK=... -P verify_full_refused.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Sorted, the refused level comes first.
file(COPY_FILE ${REFUSED} ${WORK}/0-1.json)
file(COPY_FILE ${PLAYABLE} ${WORK}/0-2.json)
execute_process(COMMAND ${LEVELLAB} verify ${WORK} 10 --full RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message("${out}${err}")
if(NOT out MATCHES "0-1.json: not played: [^\n]*boss")
  message(FATAL_ERROR "the refused level is not reported with its cause")
endif()
if(NOT out MATCHES "0-2.json: [1-9][0-9]* of 10 won")
  message(FATAL_ERROR "the level after the refused one was not played (or never won)")
endif()
if(NOT out MATCHES "1 of 2 levels could not be played here")
  message(FATAL_ERROR "the summary does not count the refused level")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "verify passed a folder with a level it could not play: ${status}")
endif()
