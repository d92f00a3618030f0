# Where levellab solve --full keeps its trace: a bare file name is a file of the working folder,
# kept there and replayed from there; a trace that cannot be written fails naming the trace file.
#   cmake -DLEVELLAB=... -DLEVEL=... -DWORK=... -P trace_files.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${LEVELLAB} solve ${LEVEL} 10 1 --full --trace bare-trace.json WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/bare-trace.json)
  message(FATAL_ERROR "solve with a bare trace name: status ${status}, no ${WORK}/bare-trace.json")
endif()
execute_process(COMMAND ${LEVELLAB} replay bare-trace.json WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "as the trace says")
  message(FATAL_ERROR "the bare trace does not replay: ${status}: ${out}${err}")
endif()

# A file stands where the trace's folder should be made.
file(WRITE ${WORK}/not-a-folder "")
set(unwritable ${WORK}/not-a-folder/deeper/trace.json)
execute_process(COMMAND ${LEVELLAB} solve ${LEVEL} 10 1 --full --trace ${unwritable}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "${unwritable}: ")
  message(FATAL_ERROR "a trace that cannot be written: status ${status}, '${err}' does not name ${unwritable}")
endif()
