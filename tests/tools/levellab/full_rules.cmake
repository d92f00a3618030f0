# levellab's full-rules mode from end to end: solve a fixture level through the turn controller,
# then replay the trace it kept; the replay must end as the trace says.
#   cmake -DLEVELLAB=... -DLEVEL=... -DWORK=... [-DSTART="--keys;1" | -DSTART=--replayed] [-DEXPECT=text] -P full_rules.cmake
# START: how the level is entered (spare keys held, or replayed with its own tokens owned);
# EXPECT: a text the kept trace must hold.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${LEVEL} NAME_WE)
set(trace ${WORK}/${name}-trace.json)
execute_process(COMMAND ${LEVELLAB} solve ${LEVEL} 10 1 --full --trace ${trace} ${START}
                RESULT_VARIABLE solved OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT solved EQUAL 0 OR NOT EXISTS ${trace})
  message(FATAL_ERROR "solve kept no trace of ${LEVEL}")
endif()
if(DEFINED EXPECT)
  file(READ ${trace} kept)
  string(FIND "${kept}" "${EXPECT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the trace ${trace} does not hold ${EXPECT}: ${kept}")
  endif()
endif()
execute_process(COMMAND ${LEVELLAB} replay ${trace} RESULT_VARIABLE replayed OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT replayed EQUAL 0 OR NOT out MATCHES "as the trace says")
  message(FATAL_ERROR "the replay of ${trace} did not end as the trace says")
endif()
